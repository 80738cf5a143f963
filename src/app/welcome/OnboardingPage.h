#pragma once

#include <QString>
#include <QUrl>

// Where the onboarding page comes from. GUI thread only.

/// "en", "fr", "de", "ja", "es" or "zh", after the language of the user interface.
QString onboardingPageLanguage();

/// Empty unless the preferences file names the onboarding server.
QUrl remoteOnboardingUrl(const QString& language);

/// The page in the resources; the English one for a language that has none.
QUrl localOnboardingUrl(const QString& language);

/// The remote page when there is one and the network answers, which may take three seconds; else the local page.
QUrl chooseOnboardingUrl();
