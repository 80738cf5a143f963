#pragma once

#include "utils/correction/ProcessingOptions.h"

#include <arvo/Formats.h>

#include <QSet>
#include <QString>

#include <optional>

using ExportTypes = QSet<Arvo::ExportType>;

/// "NeoKLAR QM2s" and so on, never translated: it goes into file names. Empty for a value that is no method.
QString processingOptionToString(ProcessingOptions method);
std::optional<ProcessingOptions> processingOptionFromString(const QString& name);

/// Only these methods offer a choice of lens softness.
bool isNeoKlarFamily(ProcessingOptions method);

namespace Utils {

/// "JPEG+TIFF+DNG", always in this order.
QString exportTypeToString(const ExportTypes& types);

} // namespace Utils
