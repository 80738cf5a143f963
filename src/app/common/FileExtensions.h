#pragma once

#include <arvo/Formats.h>

#include <QStringList>

#include <set>
#include <string>

class QFileInfo;

// Which files the program opens and writes, as the engine tells. Extensions are lower case and have no dot unless
// a name says so. Any thread.

/// The raw formats and "tif".
const std::set<std::string>& supportedLoadingExtensions();
const std::set<std::string>& supportedExportExtensions();

/// The same two as lists.
const QStringList& supportedExtensions();
const QStringList& exportExtensions();

const QStringList& supportedExtensionsWithDot();

/// "*.jpg" and so on, for each export extension.
const QStringList& extensionFilterPatterns();

std::string extensionForExportType(Arvo::ExportType type);

/// The type whose extension ends the lower-case name; JPEG when none does.
Arvo::ExportType exportTypeForExtension(const std::string& fileName);

// These three ignore the letter case.
bool isSupportedExtension(const QFileInfo& file);
bool isExportExtension(const QFileInfo& file);
bool hasSupportedExtension(const QString& path);

/// The names of the visible supported files in the folder that are not UTF-8, which Qt leaves out of its listings, as
/// shownFileName() has them; at most `limit` of them.
QStringList undecodableSupportedNames(const QString& folder, qsizetype limit);

/// "*.cr2;*.nef", leaving out empty extensions.
QString fileDialogFilter(const QStringList& extensions);

QStringList extensionsToStringList(const std::set<std::string>& extensions);
