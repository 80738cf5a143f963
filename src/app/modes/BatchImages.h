#pragma once

#include "app/config/BatchImage.h"

#include <QFileInfoList>
#include <QList>
#include <QSharedPointer>

class CArvoImageWrapper;

/// The photographs of a batch mode, in the order of the batch file. Only their headers are loaded.
using ImageList = QList<QSharedPointer<CArvoImageWrapper>>;

// GUI thread only.
namespace BatchImages {

/// The raw photographs among the files, each once. Shows the names of the other files in a modal box, followed by the
/// `unlisted`: entries of the batch's list that name no file that could be read, which count among the files offered.
ImageList filterSupportedFiles(const QFileInfoList& files, const QFileInfoList& unlisted = {});

double megapixelsOf(const CArvoImageWrapper& image);

Batch toBatch(const ImageList& images, const ProcessingConfig& config);

bool allSupportNeoKlarQM(const ImageList& images);

/// Tells the user which images will get another method than KLAR or NeoKLAR QM2s. False when the user then cancels.
bool confirmMethod(const ImageList& images, ProcessingOptions method);

} // namespace BatchImages
