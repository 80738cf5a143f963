#include "app/window/BatchRenaming.h"

#include "app/config/FileRenamingTagConvertor.h"
#include "app/config/RenamingPresetsModel.h"
#include "app/panels/EditRenamingPresetWindow.h"
#include "app/photos/AbstractFileItem.h"
#include "app/photos/FileDataModel.h"
#include "app/processing/ProcessManager.h"
#include "app/window/QueueBrowserWindow.h"
#include "utils/core/Log.h"
#include "utils/platform/FileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QMessageBox>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>

namespace {

constexpr char kMethodText[] = "NotProcessed";

struct Move
{
    QString from;
    QString to;
};

bool checkWritable(QWidget* parent, const QDir& folder)
{
    QTemporaryFile probe(folder.filePath("temp_file_for_write_check.XXXXXX"));
    if (probe.open())
        return true;
    QMessageBox::warning(parent, CQueueBrowserWindow::tr("Cannot Write"),
                         CQueueBrowserWindow::tr("Cannot write to current location."));
    LOG_ERROR("Cannot write to the selected location: ", probe.fileTemplate());
    return false;
}

/// Alike for paths that name one file: behind a link to its folder, and in either letter case, as some volumes take it.
QString sameFileKey(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + '/' + file.fileName().toCaseFolded();
}

bool exists(const QString& path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

/// The sidecars that are read for an image, as the engine looks for them: "name.xmp" and "name.ext.xmp", in either
/// letter case.
QStringList sidecarsOf(const QFileInfo& image)
{
    const QDir folder = image.absoluteDir();
    QStringList paths;
    for (const QString& stem : {image.completeBaseName(), image.fileName()}) {
        for (const char* extension : {".xmp", ".XMP"})
            paths.append(folder.filePath(stem + extension));
    }
    return paths;
}

/// The base names of the entries in the folders of one run, each folder listed once and kept up to date with the
/// run's moves: an entry of a base name is an image that reads "baseName.xmp".
class BaseNames
{
public:
    bool areUsed(const QDir& folder, const QString& baseName)
    {
        return countsIn(folder.absolutePath()).contains(baseName);
    }

    void moved(const Move& move)
    {
        // A folder that has not been listed yet will be as it is then.
        const auto counts = m_folders.find(QFileInfo(move.from).absolutePath());
        if (counts == m_folders.end())
            return;
        if (const auto from = counts->find(baseNameOf(move.from)); from != counts->end() && --*from <= 0)
            counts->erase(from);
        ++(*counts)[baseNameOf(move.to)];
    }

private:
    static QString baseNameOf(const QString& name) { return QFileInfo(name).completeBaseName(); }

    QHash<QString, int>& countsIn(const QString& folder)
    {
        auto counts = m_folders.find(folder);
        if (counts != m_folders.end())
            return *counts;
        counts = m_folders.insert(folder, {});
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            ++(*counts)[baseNameOf(entries.fileName())];
        }
        return *counts;
    }

    QHash<QString, QHash<QString, int>> m_folders;
};

/// A name is taken by a file of that name or an output that a queued photo will write there, and also where the file
/// would read a sidecar that is not its own, or lend its "name.xmp" to another image of the same name: a photograph's
/// edits stay with it.
bool isTaken(const QFileInfo& file, const QString& path, const QSet<QString>& reserved, BaseNames& baseNames)
{
    const QFileInfo renamed(path);
    if (reserved.contains(sameFileKey(path)) || exists(path) || std::ranges::any_of(sidecarsOf(renamed), exists))
        return true;
    const QStringList own = sidecarsOf(file);
    const bool lendsPlainSidecar = exists(own[0]) || exists(own[1]);
    return lendsPlainSidecar && baseNames.areUsed(renamed.absoluteDir(), renamed.completeBaseName());
}

/// The file's own path is free for it. `conflictNumber` grows over the whole run.
QString freePath(const QFileInfo& file, const QString& baseName, int& conflictNumber, const QSet<QString>& reserved,
                 BaseNames& baseNames)
{
    const QDir folder = file.absoluteDir();
    QString path = folder.filePath(baseName + '.' + file.suffix());
    while (path != file.absoluteFilePath() && isTaken(file, path, reserved, baseNames))
        path = folder.filePath(
            QStringLiteral("%1_(%2).%3").arg(baseName, QString::number(conflictNumber++), file.suffix()));
    return path;
}

/// The sidecars that the image has, each once. A volume that takes two spellings for one name has one sidecar under
/// both, and one served in user space may still answer to the second for a moment after the first has been renamed.
QList<Move> sidecarMoves(const QFileInfo& from, const QFileInfo& to)
{
    const QStringList sources = sidecarsOf(from);
    const QStringList targets = sidecarsOf(to);
    QList<Move> moves;
    for (qsizetype index = 0; index < sources.size(); ++index) {
        const auto isThisOne = [&](const Move& move) { return Platform::isSameFile(move.from, sources[index]); };
        if (QFileInfo::exists(sources[index]) && std::ranges::none_of(moves, isThisOne))
            moves.append({sources[index], targets[index]});
    }
    return moves;
}

/// All or nothing.
bool renameWithSidecars(const Move& raw, BaseNames& baseNames)
{
    const QList<Move> sidecars = sidecarMoves(QFileInfo(raw.from), QFileInfo(raw.to));
    if (!QFile::rename(raw.from, raw.to)) {
        LOG_ERROR("Could not rename ", raw.from, " to ", raw.to);
        return false;
    }
    LOG_DEBUG("Renamed ", raw.from, " to ", raw.to);

    QList<Move> done{raw};
    for (const Move& sidecar : sidecars) {
        if (!QFile::rename(sidecar.from, sidecar.to)) {
            for (const Move& move : done)
                QFile::rename(move.to, move.from);
            LOG_ERROR("Could not rename XMP ", sidecar.from, " to ", sidecar.to);
            return false;
        }
        LOG_DEBUG("Renamed XMP ", sidecar.from, " to ", sidecar.to);
        done.prepend(sidecar);
    }
    for (const Move& move : done)
        baseNames.moved(move);
    return true;
}

} // namespace

void batchRenaming(QWidget* parent, const FileItemList& raws, CFileDataModel& model)
{
    if (raws.isEmpty())
        return LOG_ERROR("No selected images for batch renaming");
    FileItemList candidates = raws;
    candidates.removeIf([](const CAbstractFileItemPtr& item) { return item->processingStatus() != psNone; });
    if (candidates.isEmpty())
        return LOG_ERROR("No unprocessed RAW items for batch renaming");

    RenamingPresetsModel presets;
    EditRenamingPresetWindow editor(QFileInfo(candidates.first()->sourcePath()), kMethodText, parent);
    editor.setupPresetModel(&presets, 0);
    if (editor.exec() == QDialog::Accepted)
        doRenaming(parent, editor.compositionPattern(), candidates, model,
                   CProcessManager::instance().queuedOutputPaths());
}

bool doRenaming(QWidget* parent, const QString& pattern, const FileItemList& candidates, CFileDataModel& model,
                const QStringList& reservedPaths)
{
    if (pattern.isEmpty()) {
        LOG_ERROR("Empty naming pattern for batch renaming");
        return false;
    }

    int sequenceNumber = 0;
    int conflictNumber = 1;
    BaseNames baseNames;
    QSet<QString> reserved;
    for (const QString& path : reservedPaths)
        reserved.insert(sameFileKey(path));
    for (const CAbstractFileItemPtr& item : candidates) {
        const QFileInfo file(item->sourcePath());
        if (!checkWritable(parent, file.absoluteDir()))
            return false;

        const QString baseName = FileRenamingTagConvertor::convert(file, pattern, kMethodText, ++sequenceNumber);
        const Move move{file.absoluteFilePath(), freePath(file, baseName, conflictNumber, reserved, baseNames)};
        if (move.from == move.to)
            continue;
        if (!renameWithSidecars(move, baseNames))
            return false;
        model.renameEntryBySourcePath(move.from, move.to);
    }
    return true;
}
