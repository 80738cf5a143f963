/*
 * Turns a metadata item into readable text on a stream. The output operator visits the variant
 * with a Printer, and the type held picks the call operator. Lists go through join, which hands
 * each element back to the Printer, so nested lists need no code of their own.
 */
#include <arvo/MetadataTags.h>

#include <array>
#include <cstdio>
#include <ostream>

namespace Arvo::Metadata {

namespace {

struct Printer
{
    std::ostream& stream;

    void operator()(int number) const { stream << number; }
    void operator()(double number) const { stream << number; }
    void operator()(const std::string& text) const { stream << text; }
    void operator()(const StringList& list) const { join(list, ", "); }
    void operator()(const StringListSet& lists) const { join(lists, "; "); }
    void operator()(const GPSLatitudeAndLongitude& place) const { stream << place.latitude << ", " << place.longitude; }
    void operator()(const GPSAltitudeItem& altitude) const { stream << altitude.metresAboveSeaLevel << " m"; }

    void operator()(const DateTime& date) const
    {
        std::array<char, 128> text{};
        std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d.%03d", date.year, date.month, date.day,
                      date.hour, date.minute, date.second, date.millisecond);
        stream << text.data();
        // The date is already on the stream, so the buffer can be used again. The sign is a field
        // of its own, which lets an offset of minus 30 minutes print as -00:30 although its hours
        // are 0.
        if (date.zone.isSet) {
            std::snprintf(text.data(), text.size(), "%02d:%02d", date.zone.hours, date.zone.minutes);
            stream << (date.zone.sign == TimeZoneOffset::kMinus ? '-' : '+') << text.data();
        }
    }

    void operator()(ExposureProgram program) const
    {
        constexpr std::array kNames{"Undefined", "Manual", "Program",  "Aperture priority", "Shutter priority",
                                    "Creative",  "Action", "Portrait", "Landscape"};
        const auto index = static_cast<std::size_t>(program);
        // Nine names cover the values 0 to 8; a file's value of 9 or more prints as Undefined
        // instead of reading past the array.
        stream << kNames[index < kNames.size() ? index : 0];
    }

    void operator()(LRPickRejectFlag flag) const
    {
        if (flag == LRPickRejectFlag::Unflagged)
            stream << "Unflagged";
        else
            stream << (flag == LRPickRejectFlag::Picked ? "Picked" : "Rejected");
    }

    template <typename Range>
    void join(const Range& elements, const char* separator) const
    {
        // Empty before the first element only, so a, b has no separator at either end and an empty
        // range prints nothing.
        const char* before = "";
        for (const auto& element : elements) {
            stream << before;
            (*this)(element);
            before = separator;
        }
    }
};

} // namespace

std::ostream& operator<<(std::ostream& stream, const TagItem& item)
{
    std::visit(Printer{stream}, item);
    return stream;
}

} // namespace Arvo::Metadata
