#include "app/window/BatchRenaming.h"

#include "app/config/FileRenamingTagConvertor.h"
#include "app/config/RenamingPresetsModel.h"
#include "app/panels/EditRenamingPresetWindow.h"
#include "app/photos/AbstractFileItem.h"
#include "app/photos/FileDataModel.h"
#include "app/window/QueueBrowserWindow.h"
#include "utils/core/Log.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryFile>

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

bool isTaken(const QString& path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

/// The file's own path is free for it. `conflictNumber` grows over the whole run.
QString freePath(const QFileInfo& file, const QString& baseName, int& conflictNumber)
{
    const QDir folder = file.absoluteDir();
    QString path = folder.filePath(baseName + '.' + file.suffix());
    while (path != file.absoluteFilePath() && isTaken(path))
        path = folder.filePath(
            QStringLiteral("%1_(%2).%3").arg(baseName, QString::number(conflictNumber++), file.suffix()));
    return path;
}

/// "name.xmp" and "name.ext.xmp", in either letter case, as the engine looks for them.
QList<Move> sidecarMoves(const QFileInfo& from, const QFileInfo& to)
{
    const QDir folder = from.absoluteDir();
    QList<Move> moves;
    for (const auto stemOf : {&QFileInfo::completeBaseName, &QFileInfo::fileName}) {
        for (const char* extension : {".xmp", ".XMP"})
            moves.append({folder.filePath((from.*stemOf)() + extension), folder.filePath((to.*stemOf)() + extension)});
    }
    return moves;
}

/// All or nothing.
bool renameWithSidecars(const Move& raw)
{
    if (!QFile::rename(raw.from, raw.to)) {
        LOG_ERROR("Could not rename ", raw.from, " to ", raw.to);
        return false;
    }
    LOG_DEBUG("Renamed ", raw.from, " to ", raw.to);

    QList<Move> done{raw};
    for (const Move& sidecar : sidecarMoves(QFileInfo(raw.from), QFileInfo(raw.to))) {
        if (!QFileInfo::exists(sidecar.from))
            continue;
        if (!QFile::rename(sidecar.from, sidecar.to)) {
            for (const Move& move : done)
                QFile::rename(move.to, move.from);
            LOG_ERROR("Could not rename XMP ", sidecar.from, " to ", sidecar.to);
            return false;
        }
        LOG_DEBUG("Renamed XMP ", sidecar.from, " to ", sidecar.to);
        done.prepend(sidecar);
    }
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
        doRenaming(parent, editor.compositionPattern(), candidates, model);
}

bool doRenaming(QWidget* parent, const QString& pattern, const FileItemList& candidates, CFileDataModel& model)
{
    if (pattern.isEmpty()) {
        LOG_ERROR("Empty naming pattern for batch renaming");
        return false;
    }

    int sequenceNumber = 0;
    int conflictNumber = 1;
    for (const CAbstractFileItemPtr& item : candidates) {
        const QFileInfo file(item->sourcePath());
        if (!checkWritable(parent, file.absoluteDir()))
            return false;

        const QString baseName = FileRenamingTagConvertor::convert(file, pattern, kMethodText, ++sequenceNumber);
        const Move move{file.absoluteFilePath(), freePath(file, baseName, conflictNumber)};
        if (move.from == move.to)
            continue;
        if (!renameWithSidecars(move))
            return false;
        model.renameEntryBySourcePath(move.from, move.to);
    }
    return true;
}
