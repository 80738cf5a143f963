#pragma once

#include <QString>

// Where outputs go by default. Each call reads or writes the settings.
namespace OutputPath {

/// Whether the outputs may go into a folder of that name next to each source; empty stands for the source's own folder.
/// A path, or "." and "..", which the file-name rules let through, would send them elsewhere: out of the photos'
/// folder, or into any folder at all.
bool isSubfolderName(const QString& name);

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
