/*
 * Decides whether the onboarding page is due, from the chosen frequency, the date it was last
 * shown and one flag per program version. markOnboardingShown() writes the flag and the date
 * together, and isOnboardingShowNeeded() reads whichever of them the frequency calls for.
 */
#include "app/common/OnboardingSettings.h"

#include "utils/core/BuildInfo.h"
#include "utils/core/Settings.h"

#include <QDate>

using ARVO_Brisav4::CSettings;

namespace {

constexpr char kFrequencyKey[] = "kWebViewOnboardingShowFrequencyKey";
constexpr char kLastShownDateKey[] = "kWebViewOnboardingLastShownDateKey";
constexpr int kDaysInWeek = 7;

// The version is part of the key, so after a change of version the lookup misses and the page
// counts as not yet shown.
QString wasShownKey()
{
    return "WebViewOnboardingWasShown" + BuildInfo::version();
}

qint64 daysSinceLastShown()
{
    // Today is also the default, so without a stored date the count is 0.
    const QDate today = QDate::currentDate();
    return CSettings().value(kLastShownDateKey, today).toDate().daysTo(today);
}

} // namespace

OnboardingFrequency onboardingShowFrequency()
{
    return static_cast<OnboardingFrequency>(CSettings().value(kFrequencyKey, 0).toInt());
}

void setOnboardingShowFrequency(OnboardingFrequency frequency)
{
    CSettings().setValue(kFrequencyKey, static_cast<int>(frequency));
}

QString onboardingShowFrequencyName(OnboardingFrequency frequency)
{
    switch (frequency) {
    case OnboardingFrequency::EveryTime:
        return QT_TRANSLATE_NOOP("WebViewOnboardingDialog", "Every time");
    case OnboardingFrequency::OnceAWeek:
        return QT_TRANSLATE_NOOP("WebViewOnboardingDialog", "Once a week");
    case OnboardingFrequency::ForUpdatesOnly:
        return QT_TRANSLATE_NOOP("WebViewOnboardingDialog", "For updates only");
    case OnboardingFrequency::Never:
        return QT_TRANSLATE_NOOP("WebViewOnboardingDialog", "Never");
    }
    return "Unknown";
}

bool isOnboardingShowNeeded()
{
    switch (onboardingShowFrequency()) {
    case OnboardingFrequency::EveryTime:
        return true;
    case OnboardingFrequency::OnceAWeek:
        // Shown on 1 March, the page is due again on 8 March, when the count reaches 7.
        return daysSinceLastShown() >= kDaysInWeek;
    case OnboardingFrequency::ForUpdatesOnly:
        return !wasOnboardingShown();
    case OnboardingFrequency::Never:
        break;
    }
    // Reached for Never and for a stored number outside the four, which keeps the page closed too.
    return false;
}

bool wasOnboardingShown()
{
    return CSettings().value(wasShownKey(), false).toBool();
}

void markOnboardingShown()
{
    CSettings settings;
    settings.setValue(wasShownKey(), true);
    settings.setValue(kLastShownDateKey, QDate::currentDate());
}
