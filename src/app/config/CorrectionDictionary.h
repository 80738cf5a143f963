#pragma once

#include <arvo/Dictionary.h>
#include <arvo/Formats.h>

struct ProcessingConfig;

// The parameters that reach the engine. Any thread.

/// The built-in preset; empty, after one error line, when it cannot be loaded.
const Arvo::Dictionary& predefinedCorrection();

/// The built-in preset with the configuration's values for one output laid over it.
Arvo::Dictionary makeCorrectionDictionary(const ProcessingConfig& config, Arvo::ExportType format,
                                          bool hasEmbeddedDigitalZoom, bool hasDigitalZoomValue);
