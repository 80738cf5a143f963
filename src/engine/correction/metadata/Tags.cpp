#include "engine/correction/metadata/Tags.h"

#include "engine/correction/metadata/PagedCopy.h"
#include "engine/correction/metadata/SourceStamp.h"

#include <arvo/Logging.h>

#include <exiv2/basicio.hpp>
#include <exiv2/bmffimage.hpp>
#include <exiv2/convert.hpp>
#include <exiv2/error.hpp>
#include <exiv2/image.hpp>
#include <exiv2/properties.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>

namespace Arvo::Metadata {

namespace {

constexpr std::uintmax_t kMaxSidecarBytes = 16 << 20;

/// Each run reads what the last one reached, a directory or a value further on: a few for a raw file. Files that
/// take more are read whole.
constexpr int kRunsBeforeReadingAll = 16;

void setUpExiv2()
{
    // It remarks on nearly every camera's maker notes, and what matters reaches the caller as a status.
    Exiv2::LogMsg::setHandler([](int, const char* message) { ARVO_LOG(Debug, "Exiv2: %s", message); });
    Exiv2::XmpParser::initialize();
    Exiv2::XmpProperties::registerNs("urn:arvo:engine:1.0/", "arvo");
#ifdef EXV_ENABLE_BMFF
    Exiv2::enableBMFF();
#endif
}

template <typename Visit>
void forEachWithKey(const Tags& tags, std::string_view key, Visit visit)
{
    const auto search = [&](const auto& data) {
        for (const auto& datum : data) {
            if (datum.key() == key && datum.count() > 0)
                visit(datum);
        }
    };
    if (key.starts_with("Exif."))
        search(tags.exif);
    else if (key.starts_with("Iptc."))
        search(tags.iptc);
    else
        search(tags.xmp);
}

/// Cameras pad their fixed-length fields with blanks and zeros.
std::string withoutPadding(std::string text)
{
    text.erase(std::min(text.find('\0'), text.size()));
    text.erase(text.find_last_not_of(' ') + 1);
    return text.erase(0, text.find_first_not_of(' '));
}

std::vector<std::string> textsOf(const Exiv2::Metadatum& datum)
{
    switch (datum.typeId()) {
    case Exiv2::xmpText:
        return {datum.toString()};
    case Exiv2::xmpAlt:
    case Exiv2::xmpBag:
    case Exiv2::xmpSeq: {
        std::vector<std::string> texts;
        for (long i = 0; i < datum.count(); ++i)
            texts.push_back(datum.toString(i));
        return texts;
    }
    case Exiv2::langAlt: {
        const auto& byLanguage = static_cast<const Exiv2::LangAltValue&>(datum.value()).value_;
        const auto preferred = byLanguage.find("x-default");
        return {(preferred != byLanguage.end() ? preferred : byLanguage.begin())->second};
    }
    default:
        return {ToUtf8(withoutPadding(datum.toString()))};
    }
}

/// The first of the image's sidecars that is there, whatever it is: one that cannot be read is no reason to take the
/// plain name's, which may be another image's. A link that leads to no file is there too.
std::optional<std::string> findSidecar(const std::string& image)
{
    for (const std::string& path : SidecarPaths(image)) {
        struct stat status = {};
        if (::lstat(path.c_str(), &status) == 0)
            return path;
    }
    return std::nullopt;
}

struct OpenedFile
{
    explicit OpenedFile(const std::string& path)
        : descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))
    {}
    ~OpenedFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    const int descriptor;
};

/// The whole of the sidecar; else nothing, and `failure` says why. A pipe that nobody writes to would hold the read up
/// for ever, and a device or a file that grows after a look at its size would fill memory: it is opened without
/// waiting, and read so far only.
std::optional<std::string> readSidecar(const std::string& path, std::string& failure)
{
    const OpenedFile file(path);
    const int descriptor = file.descriptor;
    if (descriptor < 0) {
        failure = std::strerror(errno);
        return std::nullopt;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0) {
        failure = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        failure = "it is no regular file";
        return std::nullopt;
    }
    const std::string tooLarge = "it holds more than " + std::to_string(kMaxSidecarBytes >> 20) + " MiB";
    if (std::uintmax_t(status.st_size) > kMaxSidecarBytes) {
        failure = tooLarge;
        return std::nullopt;
    }
    std::string bytes;
    char block[64 << 10];
    for (;;) {
        const ssize_t count = ::read(descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            failure = std::strerror(errno);
            return std::nullopt;
        }
        if (count == 0)
            return bytes;
        if (bytes.size() + std::size_t(count) > kMaxSidecarBytes) {
            failure = tooLarge;
            return std::nullopt;
        }
        bytes.append(block, std::size_t(count));
    }
}

/// The key of the array or structure that a field belongs to.
std::string propertyOf(const Exiv2::Xmpdatum& datum)
{
    const std::string key = datum.key();
    return key.substr(0, key.find_first_of("[/"));
}

/// The copy's bytes under the file's name, which Exiv2 records among the tags of some formats.
class CopyIo : public Exiv2::MemIo
{
public:
    CopyIo(const std::string& path, const PagedCopy& copy)
        : MemIo(copy.data(), static_cast<long>(copy.size()))
        , m_path(path)
        , m_copy(copy)
    {}

    std::string path() const override { return m_path; }

    /// A byte not read yet ends the file for this run, touched all the same for the next: Exiv2 looks for a JPEG's
    /// markers byte by byte, and would walk on through the zeros to the end of the file, for hours in a sparse one.
    int getb() override
    {
        const long at = tell();
        const int byte = MemIo::getb();
        return byte != EOF && !m_copy.isRead(std::size_t(at)) ? EOF : byte;
    }

private:
    std::string m_path;
    const PagedCopy& m_copy;
};

std::optional<TaggedFile> parseTags(const std::string& path, const PagedCopy& copy, std::string& failure)
{
    try {
        const auto image = Exiv2::ImageFactory::open(Exiv2::BasicIo::AutoPtr(new CopyIo(path, copy)));
        if (!image.get()) {
            failure = "it is of no format that Exiv2 knows";
            return std::nullopt;
        }
        image->readMetadata();
        return TaggedFile{{image->exifData(), image->iptcData(), image->xmpData()},
                          {image->pixelWidth(), image->pixelHeight()}};
    } catch (const std::exception& exception) {
        failure = exception.what();
        return std::nullopt;
    }
}

} // namespace

std::unique_lock<std::mutex> LockExiv2()
{
    static std::once_flag once;
    static std::mutex mutex;
    std::call_once(once, setUpExiv2);
    return std::unique_lock(mutex);
}

const Exiv2::Metadatum* Tags::Find(std::string_view key) const
{
    const Exiv2::Metadatum* first = nullptr;
    forEachWithKey(*this, key, [&](const Exiv2::Metadatum& datum) { first = first ? first : &datum; });
    return first;
}

std::string Tags::Text(std::string_view key) const
{
    const std::vector<std::string> texts = Texts(key);
    return texts.empty() ? std::string() : texts.front();
}

std::vector<std::string> Tags::Texts(std::string_view key) const
{
    std::vector<std::string> texts;
    forEachWithKey(*this, key, [&](const Exiv2::Metadatum& datum) {
        std::ranges::remove_copy(textsOf(datum), std::back_inserter(texts), std::string());
    });
    return texts;
}

std::optional<double> Tags::Number(std::string_view key, long index) const
{
    const Exiv2::Metadatum* datum = Find(key);
    if (!datum || index >= datum->count())
        return std::nullopt;

    const auto [numerator, denominator] = datum->toRational(index);
    if (!datum->value().ok() || denominator == 0)
        return std::nullopt;
    // Exiv2 hands unsigned fractions over in signed integers.
    if (datum->typeId() == Exiv2::unsignedRational)
        return static_cast<double>(static_cast<std::uint32_t>(numerator)) / static_cast<std::uint32_t>(denominator);
    return static_cast<double>(numerator) / denominator;
}

std::optional<TaggedFile> ReadTags(const std::string& path)
{
    PagedCopy copy(path);
    for (int run = 1;; ++run) {
        std::string failure;
        std::optional<TaggedFile> file = parseTags(path, copy, failure);
        if (!copy.readTouched()) {
            if (!file)
                ARVO_LOG(Debug, "Cannot read the tags of %s: %s", path.c_str(), failure.c_str());
            return file;
        }
        if (run == kRunsBeforeReadingAll)
            copy.readAll();
    }
}

Exiv2::XmpData MergeSidecar(const std::string& imagePath, Exiv2::XmpData& xmp)
{
    const std::optional<std::string> path = findSidecar(imagePath);
    if (!path)
        return {};

    std::string failure;
    const std::optional<std::string> packet = readSidecar(*path, failure);
    if (!packet) {
        ARVO_LOG(Error, "Cannot read the sidecar %s: %s; the photo is read without it", path->c_str(), failure.c_str());
        return {};
    }
    Exiv2::XmpData merged;
    try {
        if (Exiv2::XmpParser::decode(merged, *packet) != 0)
            throw std::runtime_error("it is not XMP");
    } catch (const std::exception& exception) {
        ARVO_LOG(Warning, "Ignoring the sidecar %s: %s", path->c_str(), exception.what());
        return {};
    }

    Exiv2::XmpData sidecar = merged;
    std::set<std::string> replaced;
    std::ranges::transform(merged, std::inserter(replaced, replaced.end()), propertyOf);
    for (const Exiv2::Xmpdatum& datum : xmp) {
        if (!replaced.contains(propertyOf(datum)))
            merged.add(datum);
    }
    xmp = merged;
    return sidecar;
}

std::string ToUtf8(std::string text)
{
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; }))
        return text;
    if (std::string copy = text; !Exiv2::convertStringCharset(copy, "UTF-8", "UTF-16LE"))
        Exiv2::convertStringCharset(text, "ISO-8859-1", "UTF-8");
    return text;
}

} // namespace Arvo::Metadata
