// Saves one photograph the way the save queue does, and nothing else, so that a test or a bench can kill it at any
// moment and look at what it left.
//
//   arvo_save_once INPUT OUTPUT
//
// The output's format follows its suffix (.jpg, .tif, else DNG); an existing output is overwritten. The exit code is 0
// when the output was written.

#include "support/Saving.h"
#include "utils/saving/ImageSave.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

Arvo::ExportType typeFor(const QString& output)
{
    if (output.endsWith(".jpg"))
        return Arvo::ExportType::Jpeg;
    if (output.endsWith(".tif"))
        return Arvo::ExportType::Tiff;
    return Arvo::ExportType::Dng;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: arvo_save_once INPUT OUTPUT\n", stderr);
        return 2;
    }
    BackgroundProcessing::ImageProcessingData request =
        TestSupport::saveRequest(arguments[1], arguments[2], typeFor(arguments[2]));
    request.namingConfig.behavior = NamingBehavior::Overwrite;

    BackgroundProcessing::ImageSave save(request);
    ImageSaveResult result = save.prepare();
    if (result == ImageSaveResult::eNoError)
        result = save.write();
    if (result == ImageSaveResult::eNoError)
        result = save.publish();
    return result == ImageSaveResult::eNoError ? 0 : 1;
}
