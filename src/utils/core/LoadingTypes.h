#pragma once

#include <arvo/Formats.h>

#include <set>

/// What a source photograph may be.
inline const std::set<Arvo::LoadingType> kRawLoadingTypes = {Arvo::LoadingType::Raw};

/// What an output of this program may be.
inline const std::set<Arvo::LoadingType> kProcessedImageLoadingTypes = {Arvo::LoadingType::Rgb,
                                                                        Arvo::LoadingType::ProcessedDng};

inline const std::set<Arvo::LoadingType> kAllLoadingTypes = {Arvo::LoadingType::Raw, Arvo::LoadingType::Rgb,
                                                             Arvo::LoadingType::ProcessedDng};
