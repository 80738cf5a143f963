#pragma once

#include "utils/core/TiffQuality.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <optional>

// Files, folders and their names. Any thread.

enum FileCompareCondition {
    eCompareFullPath = 0,
    /// The path without its last extension.
    eCompareFolderAndBaseName = 1,
    eCompareFileName = 2,
    /// The name without its last extension.
    eCompareBaseName = 3,
};

/// Compares the cleaned texts, so a relative and an absolute spelling of one file differ. Letter case counts where
/// the file system makes it count; the disk is asked only about texts that differ in nothing else.
bool isEqualFileOrDirNames(const QFileInfo& first, const QFileInfo& second, FileCompareCondition condition);

/// Whether names in the folder, which need not exist yet, tell upper from lower case. False when it cannot be tested.
bool isCaseSensitiveDir(const QDir& folder);

/// Removes the files that probes of isCaseSensitiveDir() left in `folder` when their process died, and returns their
/// paths. A file of that name that is not empty, or that a living probe holds, stays.
QStringList clearAbandonedProbes(const QString& folder);

/// The folder itself or its nearest existing ancestor.
std::optional<QDir> getNearestExistingDir(const QDir& folder);

/// Empties the folder, stopping at the first failure. A link is removed, never followed.
bool removeDirectoryContent(const QDir& folder, bool removeSubFolders);

/// Whether a name, or with `isPath` a whole path, is valid on every file system that photographs travel on.
bool validateFileName(const QString& text, bool isPath);

/// A name or path as the file system holds it, when it is UTF-8, the only encoding that Qt gives file names. Qt leaves
/// a file whose name is not out of the folder's listing, and cannot open it.
std::optional<QString> decodedFileName(const QByteArray& encoded);
/// What a person can read of a name or path that is not UTF-8: its bytes beyond ASCII as \xNN.
QString shownFileName(const QByteArray& encoded);

/// 0 for what is no readable file.
qint64 calculateFileSize(const QFileInfo& file);

/// "512B", "1.5KB" or "24.0MB", with translated units.
QString convertFileSizeToString(qint64 bytes);

QString tiffQualityToString(TiffQuality quality);
