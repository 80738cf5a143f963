#include "app/modes/ActivateMessage.h"

#include <QCommandLineParser>
#include <QFileInfo>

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

} // namespace

QString activateMainUiMessage()
{
    return kWord;
}

QString joinActivateUiArguments(const QStringList& paths)
{
    QStringList parts;
    for (const QString& path : paths)
        parts.append(escaped(path));
    return kWord + ":\"" + parts.join(kPathSeparator) + '"';
}

QString buildActivateUiMessage(const QStringList& arguments, QCommandLineParser& parser)
{
    const QString first = arguments.value(1);
    if (first.startsWith("--") || !QFileInfo::exists(first))
        return kWord;

    // A second start reports no mistake in its options, and the parser finds the files in spite of one.
    parser.parse(arguments);
    const QStringList paths = existingPaths(parser.positionalArguments());
    return paths.isEmpty() ? kWord : joinActivateUiArguments(paths);
}

QList<QUrl> parseActivateUiMessage(const QString& message)
{
    const QString list = message.mid(kWord.size() + 1);
    if (message.mid(kWord.size(), 1) != ":" || list.size() < 2)
        return {};

    QList<QUrl> urls;
    for (const QString& part : list.sliced(1).chopped(1).split(kPathSeparator))
        urls.append(QUrl::fromLocalFile(unescaped(part)));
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
