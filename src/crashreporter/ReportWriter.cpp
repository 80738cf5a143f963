#include "crashreporter/ReportWriter.h"

#include "utils/platform/FileSystem.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <string_view>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace crashreporter {
namespace {

constexpr int kMaxFrames = 128;

struct Number
{
    std::uintmax_t value;
    int base = 10;
};

void putPiece(int file, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written <= 0)
            return;
        text.remove_prefix(written);
    }
}

void putPiece(int file, Number number)
{
    std::array<char, 24> digits;
    putPiece(file, {digits.data(), std::to_chars(digits.begin(), digits.end(), number.value, number.base).ptr});
}

template <typename... Pieces>
void putLine(int file, const Pieces&... pieces)
{
    (putPiece(file, pieces), ...);
    putPiece(file, "\n");
}

void putSignal(int file, const siginfo_t& signal)
{
    putLine(file, "Time: ", Number{std::uintmax_t(::time(nullptr))});
    putLine(file, "Thread: ", Number{std::uintmax_t(::gettid())});
    putLine(file, "Signal: ", Number{std::uintmax_t(signal.si_signo)});
    const bool raisedByFault = signal.si_code > 0;
    if (raisedByFault)
        putLine(file, "Address: 0x", Number{reinterpret_cast<std::uintptr_t>(signal.si_addr), 16});
}

void putStackTrace(int file)
{
    putPiece(file, kStackTraceHeading);
    std::array<void*, kMaxFrames> frames;
    ::backtrace_symbols_fd(frames.data(), ::backtrace(frames.data(), kMaxFrames), file);
}

void putAttachment(int file, const std::string& path)
{
    // The report leaves the machine, and so must not take along what a link in the log folder leads to.
    const int attachment = Platform::openPrivateFileForReading(path.c_str());
    if (attachment < 0)
        return;
    putLine(file, "\n--- ", std::string_view(path).substr(path.rfind('/') + 1));
    std::array<char, 4096> block;
    for (ssize_t size = 0; (size = ::read(attachment, block.data(), block.size())) > 0;)
        putPiece(file, std::string_view(block.data(), size));
    ::close(attachment);
}

} // namespace

void prepareStackTraces()
{
    void* frame = nullptr;
    ::backtrace(&frame, 1);
}

void writeReport(const ReportLayout& layout, const siginfo_t& signal)
{
    const int file = ::open(layout.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
        return;
    // Held until the report is whole, and by nobody once its process has died.
    ::flock(file, LOCK_EX);
    putPiece(file, kReportStart);
    for (const auto& [key, value] : layout.tags)
        putLine(file, key, ": ", value);
    putSignal(file, signal);
    putStackTrace(file);
    for (const std::string& attachment : layout.attachments)
        putAttachment(file, attachment);
    putPiece(file, kReportEnd);
    ::close(file);
}

} // namespace crashreporter
