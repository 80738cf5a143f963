#pragma once

#include "support/DngMaker.h"
#include "support/Files.h"
#include "utils/saving/ImageProcessingData.h"

#include <arvo/Image.h>

#include <QDir>
#include <QSize>
#include <QTest>

namespace TestSupport {

/// Runs the event loop until the condition holds. The limit is there only to end a test that has failed.
template <typename Condition>
[[nodiscard]] bool eventually(Condition condition)
{
    return QTest::qWaitFor(condition, 120'000);
}

inline QString makeRaw(const QString& path, const DngSpec& spec = {})
{
    makeDng(path.toStdString(), spec);
    return path;
}

inline BackgroundProcessing::ImageProcessingData saveRequest(const QString& input, const QString& output,
                                                             Arvo::ExportType type = Arvo::ExportType::Jpeg)
{
    BackgroundProcessing::ImageProcessingData request;
    request.input = QFileInfo(input);
    request.outputPath = output;
    request.megapixels = 0.025;
    request.parameters = {{"NoiseActive", true}, {"NoiseRemovalMethod", "standard"}};
    request.exportType = type;
    return request;
}

/// The size of all the file's pixels, decoded by the engine; invalid when the file is missing or damaged.
inline QSize decodedSize(const QString& path)
{
    Arvo::ImageStatus status;
    const auto image = Arvo::Ref<Arvo::Image>::Adopt(Arvo::LoadFullImage(path.toStdString(), {}, status));
    return image ? QSize(image->Width(), image->Height()) : QSize();
}

/// Hidden files too.
inline QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace TestSupport
