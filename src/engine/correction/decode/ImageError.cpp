/*
 * Turns failures into values: statusOf maps whatever the work throws to a code and a message, and
 * the stream operator prints a code as words.
 */
#include "engine/correction/decode/ImageError.h"

#include "engine/correction/imaging/Parallel.h"

#include <array>
#include <new>
#include <ostream>

namespace Arvo {

std::ostream& operator<<(std::ostream& stream, ImageStatusCode code)
{
    constexpr std::array names{"ok",         "unreadable", "unsupported", "damaged",      "too large",
                               "no preview", "cancelled",  "disk full",   "write failed", "processing failed"};
    // The names are looked up by the code's number, so they must keep the order of the
    // enumeration, with ProcessingFailed last.
    static_assert(names.size() == std::size_t(ImageStatusCode::ProcessingFailed) + 1);
    return std::size_t(code) < names.size() ? stream << names[std::size_t(code)] : stream << int(code);
}

ImageStatus statusOf(const std::function<void()>& work)
{
    try {
        work();
        return {};
    } catch (const ImageError& error) {
        return {error.code(), error.what()};
    } catch (const Imaging::Cancelled& cancelled) {
        return {ImageStatusCode::Cancelled, cancelled.what()};
    } catch (const std::bad_alloc&) {
        // The first handler that matches wins, so this one has to precede std::exception, which
        // would report a lack of memory as ProcessingFailed.
        return {ImageStatusCode::TooLarge, "There is not enough memory for the image"};
    } catch (const std::exception& error) {
        return {ImageStatusCode::ProcessingFailed, error.what()};
    } catch (...) {
        return {ImageStatusCode::ProcessingFailed, "Unknown error"};
    }
}

} // namespace Arvo
