#pragma once

#include <arvo/Dictionary.h>
#include <arvo/Metadata.h>

#include <QFlags>

#include <functional>
#include <optional>

enum class ArvoImageFeature { RawImage = 0x1, AutoNoiseAllowed = 0x2, EmbeddedDigitalZoom = 0x4, RawImageType = 0x8 };
Q_DECLARE_FLAGS(ArvoImageFeatures, ArvoImageFeature)
Q_DECLARE_OPERATORS_FOR_FLAGS(ArvoImageFeatures)

using DefaultCorrectionsProvider = std::function<Arvo::Dictionary(
    const Arvo::Dictionary& base, std::optional<Arvo::Metadata::ImageType> type, ArvoImageFeatures features)>;

/// There is one provider for the process, and none at first. It is called on the threads that render.
void setDefaultCorrectionsProvider(DefaultCorrectionsProvider provider);

/// What the provider makes of `base` for such an image; `base` itself without a provider.
Arvo::Dictionary defaultCorrectionsDictionary(const Arvo::Dictionary& base,
                                              std::optional<Arvo::Metadata::ImageType> type,
                                              ArvoImageFeatures features);
