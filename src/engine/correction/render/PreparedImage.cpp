#include "engine/correction/render/PreparedImage.h"

#include "engine/correction/decode/RawDecoder.h"

#include <arvo/Formats.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace Arvo::Render::PreparedImage {
namespace {

constexpr std::chrono::milliseconds kMonitorInterval{10};

/// One file's decoding, from the start of its thread until it is taken or let go of.
class Preparation
{
public:
    explicit Preparation(std::string path)
        : m_path(std::move(path))
        , m_thread([this] { decode(); })
    {}

    ~Preparation()
    {
        m_stop.request_stop();
        m_thread.join();
    }

    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

    std::optional<Decode::DecodedImage> take(const std::string& path, const Metadata::FileStamp& opened,
                                             const Imaging::Monitor& monitor)
    {
        // A load of another file need not wait for this one's decoding, which it lets go of.
        if (path != m_path)
            return std::nullopt;
        std::unique_lock lock(m_mutex);
        while (!m_ended.wait_for(lock, kMonitorInterval, [this] { return m_isDone; })) {
            if (monitor.isCancelled && monitor.isCancelled())
                throw Imaging::Cancelled();
        }
        if (m_stamp != opened)
            return std::nullopt;
        return std::move(m_image);
    }

    void waitUntilRead()
    {
        std::unique_lock lock(m_mutex);
        m_ended.wait(lock, [this] { return m_isDone; });
    }

private:
    void decode()
    {
        std::optional<Decode::DecodedImage> image;
        std::optional<Metadata::FileStamp> stamp;
        // The load reports what fails, when it decodes the file again.
        try {
            decodeOpened(image, stamp);
        } catch (...) {
            image.reset();
        }
        const std::lock_guard lock(m_mutex);
        if (image && stamp) {
            m_image = std::move(image);
            m_stamp = stamp;
        }
        m_isDone = true;
        m_ended.notify_all();
    }

    /// As the load decodes: through a descriptor of its own, which stays open until the pixels are read.
    void decodeOpened(std::optional<Decode::DecodedImage>& image, std::optional<Metadata::FileStamp>& stamp)
    {
        // Opening does not wait: a pipe under the photograph's name would hold the thread for ever.
        const int file = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            return;
        struct stat status = {};
        if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
            const std::optional<Metadata::FileStamp> before = Metadata::StampOpened(file);
            const std::stop_token stop = m_stop.get_token();
            image = Decode::decodeRawFile("/proc/self/fd/" + std::to_string(file),
                                          {[stop] { return stop.stop_requested(); }, {}});
            // A write while it was read may have left part of the old content in the pixels.
            if (before && before == Metadata::StampOpened(file))
                stamp = before;
        }
        ::close(file);
    }

    const std::string m_path;
    std::stop_source m_stop;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_isDone = false;
    std::optional<Decode::DecodedImage> m_image;
    std::optional<Metadata::FileStamp> m_stamp;
    std::thread m_thread; ///< Last, so that it starts once the rest is made.
};

std::mutex g_mutex;

/// Made with the first preparation, and so destroyed at the exit before what its thread uses: a program that did not
/// let go of it waits there for its thread to stop.
std::unique_ptr<Preparation>& current()
{
    static std::unique_ptr<Preparation> preparation;
    return preparation;
}

std::unique_ptr<Preparation> takeCurrent()
{
    const std::lock_guard lock(g_mutex);
    return std::move(current());
}

bool isRaw(const std::string& path)
{
    const FileFormat format = GetFileFormatFromPath(path);
    return format == FileFormat::Raw || format == FileFormat::Dng;
}

} // namespace

void prepare(const std::string& path)
{
    discard();
    if (!isRaw(path))
        return;
    std::unique_ptr<Preparation> preparation;
    // Without a thread of its own the load decodes as it would have.
    try {
        preparation = std::make_unique<Preparation>(path);
    } catch (const std::system_error&) {
        return;
    }
    const std::lock_guard lock(g_mutex);
    current() = std::move(preparation);
}

std::optional<Decode::DecodedImage> take(const std::string& path, const Metadata::FileStamp& opened,
                                         const Imaging::Monitor& monitor)
{
    const std::unique_ptr<Preparation> preparation = takeCurrent();
    return preparation ? preparation->take(path, opened, monitor) : std::nullopt;
}

void discard()
{
    takeCurrent().reset();
}

void waitUntilRead()
{
    const std::lock_guard lock(g_mutex);
    if (current())
        current()->waitUntilRead();
}

} // namespace Arvo::Render::PreparedImage
