#pragma once

#include <QString>

/// How often the onboarding page opens by itself. The numbers are stored, and are the rows of the page's combo box.
enum class OnboardingFrequency { EveryTime = 0, OnceAWeek = 1, ForUpdatesOnly = 2, Never = 3 };

/// The stored number, which may be none of the four.
OnboardingFrequency onboardingShowFrequency();
void setOnboardingShowFrequency(OnboardingFrequency frequency);

/// The untranslated name; "Unknown" for a number that is none of the four.
QString onboardingShowFrequencyName(OnboardingFrequency frequency);

bool isOnboardingShowNeeded();

/// Whether this version of the program has shown the page.
bool wasOnboardingShown();
void markOnboardingShown();
