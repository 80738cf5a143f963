/*
 * Builds web links from the build's site root, an abbreviation for the loaded language and a page
 * name looked up by link type.
 */
#include "utils/core/RedirectionLinks.h"

#include "utils/core/BuildInfo.h"
#include "utils/core/Constants.h"
#include "utils/core/LanguageManager.h"

#include <QHash>

QString CRedirectionLinks::get(arvoLinkType type, const CLanguageManager& manager)
{
    static const QHash<int, QString> pages = {
        {Home, "home"},        {Privacy, "privacy"},
        {Support, "support/"}, {Shop, "shop"},
        {Legal, "legal"},      {HelpWindows, "help-win"},
        {Modules, "modules"},  {Samples, "samples"},
        {UserGuide, "help"},   {KeyboardShortcuts, "shortcuts"},
    };
    const QString language = getCurrentLanguageAbbrvForLinks(manager.loadedLanguageID());
    // Shop with German loaded gives the root followed by /de/redirect/br/shop. A type that the
    // table lacks adds nothing after br/.
    return BuildInfo::webSiteRoot() + QString("/%1/redirect/br/").arg(language) + pages.value(type);
}

QString CRedirectionLinks::appendUrlEnding(const QString& url, UrlEnding ending)
{
    return ending == Tracking ? url + kUrlTrackingSuffix : url;
}

QString CRedirectionLinks::getCurrentLanguageAbbrvForLinks(uint languageId)
{
    static const QHash<uint, QString> abbreviations = {
        {LanguageId::French, "fr"},  {LanguageId::German, "de"},     {LanguageId::Japanese, "ja"},
        {LanguageId::Spanish, "es"}, {LanguageId::Chinese, "zh-cn"},
    };
    // A language that the table lacks falls back to the English pages.
    return abbreviations.value(languageId, "en");
}
