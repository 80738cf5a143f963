#pragma once

#include <QString>

/// What the build system knows about this build.
namespace BuildInfo {

/// Four numbers, as in "4.8.1.1".
QString version();
bool isBeta();
QString frameworkVersion();
QString branch();
QString revision();
/// "Release", "Debug" and the like.
QString configuration();
/// The maker's web site, without a trailing slash.
QString webSiteRoot();

} // namespace BuildInfo
