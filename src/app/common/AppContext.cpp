/*
 * Keeps two process-wide values, the application's kind and the crash test switch, in atomics that
 * can be read and set without a lock. The mode and the main window test are derived from the kind
 * on each call, so they follow a change at once.
 */
#include "app/common/AppContext.h"

#include <atomic>

namespace {

std::atomic<ApplicationKind> currentKind = ApplicationKind::Standalone;
std::atomic<bool> crashTestEnabled = false;

} // namespace

ApplicationKind applicationKind()
{
    return currentKind;
}

void setApplicationKind(ApplicationKind kind)
{
    currentKind = kind;
}

ApplicationMode currentApplicationMode()
{
    switch (applicationKind()) {
    case ApplicationKind::LightroomPreview:
    // The preview counts as Lightroom here although isMainWindowApplication() groups it with
    // Standalone.
    case ApplicationKind::LightroomPlugin:
        return ApplicationMode::Lightroom;
    case ApplicationKind::Preset:
        return ApplicationMode::Preset;
    case ApplicationKind::Standalone:
        break;
    }
    return ApplicationMode::Standalone;
}

bool isMainWindowApplication()
{
    return applicationKind() == ApplicationKind::Standalone || applicationKind() == ApplicationKind::LightroomPreview;
}

bool isCrashTestEnabled()
{
    return crashTestEnabled;
}

void setCrashTestEnabled(bool enabled)
{
    crashTestEnabled = enabled;
}
