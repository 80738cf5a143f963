#include "app/panels/CollectionFile.h"

#include "app/common/AppContext.h"
#include "utils/core/Log.h"
#include "utils/platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

constexpr char kFileName[] = "tmpCollectionFile";
constexpr char kNotInCollection[] = "UserIsNotInCollection";

QString readFileAndDeleteIt(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        LOG_ERROR("Temporary collection names file doesn't exist: ", path);
        return {};
    }
    if (!Platform::openPrivateFile(file, QIODevice::ReadOnly | QIODevice::Text)) {
        LOG_ERROR("Cannot open collection names file for reading: ", path);
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll());
    if (!QFile::remove(path))
        LOG_WARNING("Cannot remove file after its reading: ", path);
    return text;
}

/// An empty line continues the one before it, since a name may end with line feeds.
QStringList splitCollectionFileLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split('\n')) {
        if (line.isEmpty() && !lines.isEmpty())
            lines.last() += '\n';
        else
            lines.append(line);
    }
    return lines;
}

} // namespace

CollectionFile CollectionFile::take()
{
    // The plug-in writes it for the process that it starts. Another of ours, whose settings dialog has the same panel,
    // took it away from that one, which then offered none of the catalogue's collections.
    const ApplicationKind kind = applicationKind();
    if (kind != ApplicationKind::LightroomPlugin && kind != ApplicationKind::LightroomPreview)
        return parse({});

    // The settings dialog is made anew each time it comes back, and the file is gone by then.
    static QString text;
    if (const QString path = QDir::temp().filePath(kFileName); text.isEmpty() || QFile::exists(path))
        text = readFileAndDeleteIt(path);
    return parse(text);
}

CollectionFile CollectionFile::parse(const QString& text)
{
    QStringList lines = splitCollectionFileLines(text);
    CollectionFile file;
    file.hasCurrentCollection = lines.removeAll(kNotInCollection) == 0;

    for (const QString& line : std::as_const(lines)) {
        if (line.isEmpty())
            continue;
        const qsizetype blank = line.indexOf(' ');
        ASSERT_X_CONTINUE(blank > 0, "Ivalid line: ", line);

        const CatalogueEntry entry{line.first(blank - 1).toInt(), line[blank - 1] == 'S', line.sliced(blank + 1)};
        const int deepest = file.entries.isEmpty() ? 0 : file.entries.last().depth + 1;
        if (entry.depth < 0 || entry.depth > deepest)
            LOG_ERROR("Invalid item level ", entry.depth, " with name ", entry.name);
        else
            file.entries.append(entry);
    }
    return file;
}
