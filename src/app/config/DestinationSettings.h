#pragma once

#include <QString>

// Where outputs go by default. Each call reads or writes the settings.
namespace OutputPath {

/// From the preferences file; "Arvo" unless it says otherwise.
QString defaultOutputSubFolder();

bool useCustomDestinationFolder();
void setUseCustomDestinationFolder(bool use);

/// The user's pictures folder until an absolute path is stored.
QString customDestinationFolder();
void setCustomDestinationFolder(const QString& folder);

/// The name of the folder that is made next to each source.
QString destinationSubfolderName();
void setDestinationSubfolderName(const QString& name);

} // namespace OutputPath
