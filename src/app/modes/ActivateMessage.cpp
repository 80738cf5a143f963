#include "app/modes/ActivateMessage.h"

#include "utils/core/FileUtils.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>

namespace {

const QString kWord = QStringLiteral("activate-main-ui");
const QString kPathSeparator = QStringLiteral("\" \"");

QString escaped(QString path)
{
    return path.replace('%', "%25").replace('"', "%22");
}

QString unescaped(QString path)
{
    return path.replace("%22", "\"").replace("%25", "%");
}

/// Of an argument that names an existing file or folder under a path that is not UTF-8.
std::optional<QUrl> undecodableFile(const QByteArray& argument)
{
    if (argument.isEmpty() || argument.startsWith('-') || decodedFileName(argument))
        return std::nullopt;
    const QByteArray path =
        argument.startsWith('/') ? argument : QFile::encodeName(QDir::currentPath()) + '/' + argument;
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

} // namespace

QString activateMainUiMessage()
{
    return kWord;
}

QString joinActivateUiArguments(const QStringList& paths, const QList<QUrl>& undecodable)
{
    QStringList parts;
    for (const QString& path : paths)
        parts.append(escaped(path));
    for (const QUrl& file : undecodable)
        parts.append(escaped(QString::fromLatin1(file.toEncoded())));
    return kWord + ":\"" + parts.join(kPathSeparator) + '"';
}

QString buildActivateUiMessage(const QStringList& arguments, QCommandLineParser& parser,
                               const QList<QByteArray>& encodedArguments)
{
    const QString first = arguments.value(1);
    if (first.startsWith("--") || !(QFileInfo::exists(first) || undecodableFile(encodedArguments.value(1))))
        return kWord;

    // A second start reports no mistake in its options, and the parser finds the files in spite of one. A file whose
    // name begins with a dash the parser would take for short options, so it is shown the file's path instead; one
    // that is the value of an option stays that value.
    QStringList parsed = arguments;
    for (qsizetype index = 1; index < parsed.size(); ++index) {
        if (QString& argument = parsed[index];
            argument.startsWith('-') && !argument.startsWith("--") && QFileInfo::exists(argument))
            argument.prepend("./");
    }
    parser.parse(parsed);
    const QStringList paths = existingPaths(parser.positionalArguments());
    const QList<QUrl> undecodable = undecodableFiles(encodedArguments);
    return paths.isEmpty() && undecodable.isEmpty() ? kWord : joinActivateUiArguments(paths, undecodable);
}

QList<QUrl> parseActivateUiMessage(const QString& message)
{
    const QString list = message.mid(kWord.size() + 1);
    if (message.mid(kWord.size(), 1) != ":" || list.size() < 2)
        return {};

    QList<QUrl> urls;
    for (const QString& part : list.sliced(1).chopped(1).split(kPathSeparator)) {
        // A path is absolute, so no path begins so.
        const QString path = unescaped(part);
        urls.append(path.startsWith("file:") ? QUrl::fromEncoded(path.toLatin1()) : QUrl::fromLocalFile(path));
    }
    return urls;
}

QStringList existingPaths(const QStringList& arguments)
{
    QStringList paths;
    for (const QString& argument : arguments) {
        if (QFileInfo::exists(argument))
            paths.append(QFileInfo(argument).absoluteFilePath());
    }
    return paths;
}

QList<QUrl> undecodableFiles(const QList<QByteArray>& encodedArguments)
{
    QList<QUrl> files;
    for (qsizetype index = 1; index < encodedArguments.size(); ++index) {
        if (const std::optional<QUrl> file = undecodableFile(encodedArguments[index]))
            files.append(*file);
    }
    return files;
}
