#pragma once

#include "app/photos/FileItem.h"
#include "support/DngMaker.h"

#include <QStringList>

class CFileDataModel;

// Real file items from small raw files. Link support_photos.
namespace TestSupport {

/// Starts what file items need, as the program does: storage locations, the engine and the store of optics modules.
/// The functions below call it. The engine and the optics modules start once for the process; the storage locations
/// once for each test case. Call usePreferences() first if the test needs its own.
void startPhotoServices();

/// Writes a small DNG and answers its absolute path. A relative name lands in a folder of the test case.
QString makeRawFile(const QString& name, const DngSpec& spec = {});

/// Develops the raw as the saver would, into the subfolder where outputs are looked for unless a path is given.
QString makeOutputFile(const QString& rawPath, Arvo::ExportType type, const QString& outputPath = {});

/// An item that belongs to no collection.
CFileItemPtr makeRawItem(const QString& name, const DngSpec& spec = {});

/// Scans the files into the model and waits for the end. Answers the items of those that it took, in the same order.
FileItemList addToModel(CFileDataModel& model, const QStringList& paths);

/// Does to a raw what processing does when an output has been written.
void markProcessed(CAbstractFileItem& raw, const QString& outputPath);

} // namespace TestSupport
