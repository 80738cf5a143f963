#include "utils/core/ResourceFile.h"

#include <QFile>
#include <QResource>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr char kMagic[] = "qres";
constexpr qint64 kHeaderSize = 20;
constexpr quint32 kDirectoryFlag = 0x02;

/// A bounds-checked view of the file's bytes: a number that does not lie wholly within them reads as none.
class Bytes
{
public:
    Bytes(const uchar* data, qint64 size)
        : m_data(data)
        , m_size(size)
    {}

    bool contains(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }

    /// A big-endian number of `width` bytes.
    std::optional<quint32> number(qint64 offset, int width) const
    {
        if (!contains(offset, width))
            return {};
        quint32 value = 0;
        for (int index = 0; index < width; ++index)
            value = value << 8 | m_data[offset + index];
        return value;
    }

    bool startsWith(const char* text) const
    {
        const auto length = qint64(std::strlen(text));
        return contains(0, length) && std::memcmp(m_data, text, size_t(length)) == 0;
    }

private:
    const uchar* m_data;
    qint64 m_size;
};

/// Walks the tree from its root as Qt's look-ups do, each entry once.
bool holdsTogether(const Bytes& bytes)
{
    const std::optional<quint32> version = bytes.number(4, 4);
    const std::optional<quint32> tree = bytes.number(8, 4);
    const std::optional<quint32> contents = bytes.number(12, 4);
    const std::optional<quint32> names = bytes.number(16, 4);
    if (!bytes.startsWith(kMagic) || !version || *version < 1 || *version > 3 || !tree || !contents || !names
        || !bytes.contains(0, kHeaderSize))
        return false;
    // From the second version on, an entry ends with the time of its last change.
    const qint64 entrySize = *version >= 2 ? 22 : 14;
    const auto entryAt = [&](quint32 node) { return qint64(*tree) + qint64(node) * entrySize; };

    std::vector<bool> seen;
    std::vector<quint32> pending{0};
    while (!pending.empty()) {
        const quint32 node = pending.back();
        pending.pop_back();
        const qint64 entry = entryAt(node);
        const std::optional<quint32> name = bytes.number(entry, 4);
        const std::optional<quint32> flags = bytes.number(entry + 4, 2);
        if (!bytes.contains(entry, entrySize) || !name || !flags)
            return false;
        // A name is its length in UTF-16 units, its hash and its units.
        const qint64 nameAt = qint64(*names) + *name;
        const std::optional<quint32> nameLength = bytes.number(nameAt, 2);
        if (!nameLength || !bytes.contains(nameAt + 6, 2 * qint64(*nameLength)))
            return false;

        if (*flags & kDirectoryFlag) {
            const std::optional<quint32> count = bytes.number(entry + 6, 4);
            const std::optional<quint32> first = bytes.number(entry + 10, 4);
            if (!count || !first || !bytes.contains(entryAt(*first), qint64(*count) * entrySize))
                return false;
            seen.resize(std::max(seen.size(), size_t(*first) + *count));
            for (quint32 child = *first; child < *first + *count; ++child) {
                if (child == 0 || seen[child])
                    return false;
                seen[child] = true;
                pending.push_back(child);
            }
        } else {
            // Contents are their length and their bytes, compressed or not.
            const qint64 contentAt = qint64(*contents) + *bytes.number(entry + 10, 4);
            const std::optional<quint32> length = bytes.number(contentAt, 4);
            if (!length || !bytes.contains(contentAt + 4, *length))
                return false;
        }
    }
    return true;
}

} // namespace

bool registerResourceFile(const QString& path, const QString& mapRoot)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Mapped where it can be, since the tree, the names and the lengths are all that is read of some megabytes.
    bool whole = false;
    if (uchar* const data = file.map(0, file.size())) {
        whole = holdsTogether(Bytes(data, file.size()));
        file.unmap(data);
    } else {
        const QByteArray all = file.readAll();
        whole = holdsTogether(Bytes(reinterpret_cast<const uchar*>(all.constData()), all.size()));
    }
    return whole && QResource::registerResource(path, mapRoot);
}
