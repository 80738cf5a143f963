#pragma once

#include <QString>

class CLanguageManager;

/// Addresses of the maker's web pages in the loaded language. The site redirects each to its final page.
class CRedirectionLinks
{
public:
    enum arvoLinkType : int {
        Home = 0,
        Privacy,
        Support,
        Shop,
        Legal,
        HelpWindows,
        Modules,
        Samples,
        UserGuide,
        KeyboardShortcuts
    };
    enum UrlEnding : int { NoEnding = 0, Tracking = 1 };

    static QString get(arvoLinkType type, const CLanguageManager& manager);
    static QString getSupportPage(const CLanguageManager& manager) { return get(Support, manager); }
    static QString getOnlineUserGuidePage(const CLanguageManager& manager) { return get(UserGuide, manager); }
    static QString getKeyboardShortcutsPage(const CLanguageManager& manager) { return get(KeyboardShortcuts, manager); }
    static QString getSupportedCamerasAndLens(const CLanguageManager& manager) { return get(Modules, manager); }

    static QString appendUrlEnding(const QString& url, UrlEnding ending);

    /// "en" for a language that the site does not have.
    static QString getCurrentLanguageAbbrvForLinks(uint languageId);
};
