#include "app/modes/ParseHelper.h"

#include "utils/core/FileUtils.h"
#include "utils/core/Log.h"
#include "utils/platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

namespace ParseHelper {
namespace {

constexpr char kMissing[] = "there is no such file";
constexpr char kLinkLoop[] = "it is a link that leads round in a circle";
constexpr char kLineBreak[] = "its name holds a line break, which a list of files cannot carry";
constexpr char kUndecodable[] = "its name is not UTF-8; rename the file to process it";
constexpr char kNoAccess[] = "the folder that holds it cannot be read";
constexpr char kFolder[] = "it is a folder";
constexpr char kNotRegular[] = "it is not a regular file";

/// Far beyond the paths of a million photographs.
constexpr qint64 kLargestList = qint64(256) * 1024 * 1024;

/// errno after stat(), or 0 when the path names something. stat() opens nothing, so a pipe cannot hold it.
int statusOf(const QByteArray& path, mode_t* type = nullptr)
{
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0)
        return errno;
    if (type)
        *type = status.st_mode & S_IFMT;
    return 0;
}

/// Why an existing entry cannot be processed, or null when it can.
const char* reasonForType(mode_t type)
{
    if (type == S_IFDIR)
        return kFolder;
    return type == S_IFREG ? nullptr : kNotRegular;
}

const char* reasonFor(int error)
{
    switch (error) {
    case ELOOP:
        return kLinkLoop;
    case EACCES:
        return kNoAccess;
    default:
        return kMissing;
    }
}

/// Takes a batch file's lines one entry at a time: an entry is one line, or several that a name's line breaks made.
class Reader
{
public:
    explicit Reader(QByteArray content)
    {
        // Editors of some systems mark UTF-8 so.
        if (content.startsWith("\xEF\xBB\xBF"))
            content.remove(0, 3);
        m_lines = content.split('\n');
        // The line end of the last line leaves an empty piece.
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
        for (QByteArray& line : m_lines) {
            if (line.endsWith('\r'))
                line.chop(1);
        }
    }

    QStringList read(QList<RejectedBatchEntry>& rejected)
    {
        for (m_next = 0; m_next < m_lines.size();)
            readEntry();
        rejected = std::move(m_rejected);
        return std::move(m_paths);
    }

private:
    void readEntry()
    {
        const QByteArray line = m_lines.at(m_next++);
        if (line.isEmpty())
            return;

        const std::optional<QString> text = decodedFileName(line);
        const QString path = text ? *text : QString::fromLatin1(line);
        mode_t type = 0;
        const int error = statusOf(QFile::encodeName(path), &type);
        // The line's own bytes lie in a folder that may not be searched, and so would every name that it begins:
        // joining it with the lines after it would find nothing, at the cost of a look for each.
        const bool isUnsearchable = text && error == EACCES;
        if (error == 0) {
            if (const char* reason = reasonForType(type))
                reject(path, reason);
            else
                m_paths.append(path);
        } else if (!text && statusOf(line) == 0) {
            reject(shownFileName(line), kUndecodable);
        } else if (const std::optional<QString> broken = isUnsearchable ? std::nullopt : nameWithLineBreaks(line)) {
            reject(*broken, kLineBreak);
        } else {
            reject(text ? path : shownFileName(line), reasonFor(error));
        }
    }

    /// The file whose name the line and those after it spell once joined again, which they then stand for.
    std::optional<QString> nameWithLineBreaks(const QByteArray& line)
    {
        if (!mayBeBrokenName(line))
            return std::nullopt;
        QByteArray joined = line;
        for (qsizetype next = m_next; next < m_lines.size() && joined.size() < PATH_MAX; ++next) {
            joined += '\n' + m_lines.at(next);
            if (statusOf(joined) == 0) {
                m_next = next + 1;
                return QString(decodedFileName(joined).value_or(shownFileName(joined))).replace('\n', "\\n");
            }
        }
        return std::nullopt;
    }

    /// Whether the line could begin a name that a line break cut: its folder holds an entry whose name begins with the
    /// line's last part and a line break. Only such lines are joined with those after them, or a long list of missing
    /// files would cost a look for every pair of lines.
    bool mayBeBrokenName(const QByteArray& line)
    {
        const qsizetype slash = line.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : line.left(slash);
        const QByteArray start = line.mid(slash + 1) + '\n';
        const std::optional<QList<QByteArray>>& names = brokenNamesIn(folder);
        return !names || std::ranges::any_of(*names, [&](const QByteArray& name) { return name.startsWith(start); });
    }

    /// The names in a folder that hold a line break, read once for each folder; none for a folder that does not
    /// exist, and no value for one that cannot be listed.
    const std::optional<QList<QByteArray>>& brokenNamesIn(const QByteArray& folder)
    {
        if (const auto found = m_brokenNames.constFind(folder); found != m_brokenNames.cend())
            return *found;
        std::optional<QList<QByteArray>> names;
        if (DIR* const entries = ::opendir(folder.constData())) {
            names.emplace();
            while (const dirent* entry = ::readdir(entries)) {
                if (std::strchr(entry->d_name, '\n'))
                    names->append(entry->d_name);
            }
            ::closedir(entries);
        } else if (errno == ENOENT || errno == ENOTDIR) {
            names.emplace();
        }
        return *m_brokenNames.insert(folder, names);
    }

    void reject(const QString& entry, const char* reason) { m_rejected.append({entry, reason}); }

    QList<QByteArray> m_lines;
    qsizetype m_next = 0;
    QStringList m_paths;
    QList<RejectedBatchEntry> m_rejected;
    QHash<QByteArray, std::optional<QList<QByteArray>>> m_brokenNames;
};

/// The content of a regular file no larger than any list. Opening does not wait, and anything else is refused: a pipe
/// or a device under the list's name would hold the call for ever, or give no end, and a video or a disk image named
/// by mistake would not fit in memory. `tooLarge` tells a file that was refused for its size.
std::optional<QByteArray> readRegularFile(const QString& path, bool* tooLarge = nullptr)
{
    QFile file(path);
    const bool isOpen = Platform::openRegularFile(file);
    const bool isTooLarge = isOpen && file.size() > kLargestList;
    if (tooLarge)
        *tooLarge = isTooLarge;
    if (!isOpen || isTooLarge)
        return std::nullopt;
    return file.readAll();
}

/// Why the content is no list of names, or null when it may be one. A list holds no NUL byte, which every photograph
/// does near its start, and does not begin with markup, as an XMP sidecar, which keeps a photograph's edits, or a
/// preset does.
const char* whyNoList(const QByteArray& content)
{
    if (content.contains('\0'))
        return "it holds binary data, as a photograph does";
    qsizetype first = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (first < content.size() && std::isspace(static_cast<unsigned char>(content[first])))
        ++first;
    return first < content.size() && content[first] == '<' ? "it holds markup, as a sidecar or a preset does" : nullptr;
}

} // namespace

bool isBatchList(const QString& path)
{
    const std::optional<QByteArray> content = readRegularFile(path);
    return content && !whyNoList(*content);
}

QStringList getFilesPathFromBatchFile(const QString& batchFilePath, QList<RejectedBatchEntry>* rejected)
{
    if (batchFilePath.isEmpty()) {
        LOG_ERROR("Path to batch file is empty string");
        return {};
    }
    if (!QFileInfo::exists(batchFilePath)) {
        LOG_ERROR("Batch file doesn't exist: ", batchFilePath);
        return {};
    }
    bool tooLarge = false;
    std::optional<QByteArray> content = readRegularFile(batchFilePath, &tooLarge);
    if (tooLarge) {
        LOG_ERROR("The batch file ", batchFilePath, " is no list of files: it is larger than ", kLargestList,
                  " bytes, which no list is");
        return {};
    }
    if (!content) {
        LOG_ERROR("Cannot open batch file for reading: ", batchFilePath);
        return {};
    }
    if (const char* reason = whyNoList(*content)) {
        LOG_ERROR("The batch file ", batchFilePath, " is no list of files: ", reason);
        return {};
    }

    QList<RejectedBatchEntry> entries;
    const QStringList paths = Reader(std::move(*content)).read(entries);
    for (const RejectedBatchEntry& entry : std::as_const(entries))
        LOG_ERROR("Cannot process ", entry.entry, ": ", entry.reason);
    if (rejected)
        *rejected = entries;
    ASSERT(QFile::remove(batchFilePath));
    return paths;
}

} // namespace ParseHelper
