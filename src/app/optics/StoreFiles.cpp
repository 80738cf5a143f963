/*
 * Asks the engine whether a catalogue or a module can be used, and copies files in two ways that
 * share writeCopy(): through a QSaveFile, which swaps the target in whole, or straight into the
 * target.
 */
#include "app/optics/StoreFiles.h"

#include "utils/core/Log.h"
#include "utils/platform/FileSystem.h"

#include <arvo/CAFList.h>
#include <arvo/CalibrationModule.h>
#include <arvo/Exception.h>

#include <QFile>
#include <QSaveFile>

namespace StoreFiles {

namespace {

constexpr int kVersionSegments = 4;

// Expects a target that is not open yet and leaves finishing it to the caller. A short read fails
// like a short write, since the count is compared with the source's size.
bool writeCopy(const QString& source, QFileDevice& target)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    return target.write(file.readAll()) == file.size() && target.flush();
}

} // namespace

QVersionNumber catalogueVersion(const QString& path)
{
    Arvo::CAFList catalogue("");
    catalogue.LoadDB(path.toStdString());
    const QVersionNumber version = QVersionNumber::fromString(QString::fromStdString(catalogue.GetVersion()));
    return version.segmentCount() == kVersionSegments ? version : QVersionNumber();
}

bool isUsableModule(const QString& path)
{
    try {
        return Arvo::Ref<Arvo::CalibrationModule>::Adopt(new Arvo::CalibrationModule(path.toStdString()))->Load();
    } catch (const Arvo::Exception& error) {
        LOG_WARNING(error.what());
        return false;
    }
}

bool replaceWithCopy(const QString& source, const QString& target)
{
    Platform::clearReadOnly(target);
    QSaveFile file(target);
    // Without commit(), QSaveFile drops what was written and the old target stays.
    return writeCopy(source, file) && file.commit();
}

bool copyQuickly(const QString& source, const QString& target)
{
    QFile file(target);
    if (writeCopy(source, file))
        return true;
    // What a full disk refused stays in the buffer, so closing fails too, and QFile::remove() keeps a file whose
    // closing failed.
    file.close();
    QFile::remove(target);
    return false;
}

} // namespace StoreFiles
