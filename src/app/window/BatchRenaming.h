#pragma once

#include "app/photos/FileItemTypes.h"

#include <QStringList>

class CFileDataModel;
class QWidget;

// Renaming the user's original files. No file is ever replaced. GUI thread only.

/// Asks for a pattern and renames those of the raw files that were never queued or processed.
void batchRenaming(QWidget* parent, const FileItemList& raws, CFileDataModel& model);

/// Renames each file together with its sidecars, and tells the model. Stops at the first that fails, which keeps its
/// name while those before it keep their new ones. `reservedPaths` are taken as if their files existed.
bool doRenaming(QWidget* parent, const QString& pattern, const FileItemList& candidates, CFileDataModel& model,
                const QStringList& reservedPaths = {});
