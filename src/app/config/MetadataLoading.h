#pragma once

#include <arvo/Formats.h>
#include <arvo/Metadata.h>

#include <functional>
#include <set>
#include <string>

class QFileInfo;

// Each gives null for a file that it does not take. Any thread.

/// Logs why when the metadata cannot be read. The path is UTF-8.
Arvo::MetadataPtr loadMetadata(const std::string& path);
Arvo::MetadataPtr loadMetadata(const QFileInfo& file);

/// Takes a file that is not hidden, that the engine loads as one of the types, and whose image type is accepted.
Arvo::MetadataPtr loadMetadataIfSupported(const QFileInfo& file, const std::set<Arvo::LoadingType>& types,
                                          const std::function<bool(Arvo::Metadata::ImageType)>& accepts);

/// Takes a source photograph.
Arvo::MetadataPtr loadRawMetadataIfSupported(const QFileInfo& file);
/// The same judgement of the file's metadata read before, which spares reading it again. False for null.
bool isSupportedRawMetadata(const QFileInfo& file, const Arvo::MetadataPtr& metadata);

/// Takes a JPEG, a TIFF or a DNG that the engine wrote.
Arvo::MetadataPtr loadOutputMetadataIfSupported(const QFileInfo& file);
