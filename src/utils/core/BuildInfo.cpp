#include "utils/core/BuildInfo.h"

#include "BuildRevision.h"
#include "BuildSettings.h"

#include <arvo/Version.h>

namespace BuildInfo {

QString version()
{
    return BRISA_VERSION;
}

bool isBeta()
{
    return BRISA_BETA;
}

QString frameworkVersion()
{
    return Arvo::kFrameworkVersion;
}

QString branch()
{
    return BRISA_BRANCH;
}

QString revision()
{
    return BRISA_REVISION;
}

QString configuration()
{
    return BRISA_CONFIGURATION;
}

QString webSiteRoot()
{
    return BRISA_WEB_SITE;
}

} // namespace BuildInfo
