#include "app/modes/ParseHelper.h"

#include "utils/core/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace ParseHelper {
namespace {

constexpr char kMissing[] = "there is no such file";
constexpr char kLinkLoop[] = "it is a link that leads round in a circle";
constexpr char kLineBreak[] = "its name holds a line break, which a list of files cannot carry";
constexpr char kUndecodable[] = "its name is not UTF-8; rename the file to process it";
constexpr char kNoAccess[] = "the folder that holds it cannot be read";

/// errno after stat(), or 0 when the path names something.
int statusOf(const QByteArray& path)
{
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 ? 0 : errno;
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

std::optional<QString> utf8(const QByteArray& line)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(line);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

/// What a person can read of a line that is no UTF-8: its other bytes as \xNN.
QString shown(const QByteArray& line)
{
    QString text;
    for (const char byte : line) {
        if (static_cast<unsigned char>(byte) < 0x80)
            text += QLatin1Char(byte);
        else
            text += QString("\\x%1").arg(static_cast<unsigned char>(byte), 2, 16, QChar('0'));
    }
    return text;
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

        const std::optional<QString> text = utf8(line);
        const QString path = text ? *text : QString::fromLatin1(line);
        const int error = statusOf(QFile::encodeName(path));
        if (error == 0) {
            m_paths.append(path);
        } else if (!text && statusOf(line) == 0) {
            reject(shown(line), kUndecodable);
        } else if (const std::optional<QString> broken = nameWithLineBreaks(line)) {
            reject(*broken, kLineBreak);
        } else {
            reject(text ? path : shown(line), reasonFor(error));
        }
    }

    /// The file whose name the line and those after it spell once joined again, which they then stand for.
    std::optional<QString> nameWithLineBreaks(const QByteArray& line)
    {
        QByteArray joined = line;
        for (qsizetype next = m_next; next < m_lines.size(); ++next) {
            joined += '\n' + m_lines.at(next);
            if (statusOf(joined) == 0) {
                m_next = next + 1;
                return QString(utf8(joined).value_or(shown(joined))).replace('\n', "\\n");
            }
        }
        return std::nullopt;
    }

    void reject(const QString& entry, const char* reason) { m_rejected.append({entry, reason}); }

    QList<QByteArray> m_lines;
    qsizetype m_next = 0;
    QStringList m_paths;
    QList<RejectedBatchEntry> m_rejected;
};

} // namespace

QStringList getFilesPathFromBatchFile(const QString& batchFilePath, QList<RejectedBatchEntry>* rejected)
{
    if (batchFilePath.isEmpty()) {
        LOG_ERROR("Path to batch file is empty string");
        return {};
    }
    QFile file(batchFilePath);
    if (!file.exists()) {
        LOG_ERROR("Batch file doesn't exist: ", batchFilePath);
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR("Cannot open batch file for reading: ", batchFilePath);
        return {};
    }

    QList<RejectedBatchEntry> entries;
    const QStringList paths = Reader(file.readAll()).read(entries);
    for (const RejectedBatchEntry& entry : std::as_const(entries))
        LOG_ERROR("Cannot process ", entry.entry, ": ", entry.reason);
    if (rejected)
        *rejected = entries;
    file.close();
    ASSERT(file.remove());
    return paths;
}

} // namespace ParseHelper
