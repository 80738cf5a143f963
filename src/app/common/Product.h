#pragma once

#include <QString>

// How the product presents itself. Its full name, with the generation, is kApplicationName.

inline const QString kProductFamilyName = QStringLiteral("Arvo Brisa");

/// "4.8.1": the version without its build number.
QString shortVersion();

/// "Version 4.8.1 / Build 1", translated.
QString versionLine();

/// The one-line rights notice, translated.
QString getCopyrightStr();
