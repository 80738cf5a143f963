#pragma once

#include <QList>
#include <QStringList>

namespace ParseHelper {

/// A line of a batch file that names nothing that can be processed, and why, in words for the log.
struct RejectedBatchEntry
{
    QString entry;
    const char* reason = nullptr;
};

/// The paths that a batch file names, one a line, in file order with duplicates; reading deletes the file. Each line
/// is decoded as the file system shows names: UTF-8, or Latin-1 for a line that is no UTF-8, the encoding of writers
/// that use one byte a letter. Empty lines are skipped; every other line that names no regular file (nothing, a
/// folder, a pipe, a device) is logged and goes to `rejected` with its reason. Empty, after an error line, when the
/// list cannot be read, is itself no regular file, is larger than any list, holds binary data, as a photograph named
/// by mistake does, or begins with markup, as an XMP sidecar or a preset does; such a list is left in place.
QStringList getFilesPathFromBatchFile(const QString& batchFilePath, QList<RejectedBatchEntry>* rejected = nullptr);

/// Whether the file can be a batch file: a regular file no larger than any list, that holds no binary data and does
/// not begin with markup.
bool isBatchList(const QString& path);

} // namespace ParseHelper
