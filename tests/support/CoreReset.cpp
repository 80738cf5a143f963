// What utils_core keeps for the whole process, put back after each test case as a new process would find it.

#include "support/Sandbox.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"
#include "utils/core/TemporarySettings.h"

namespace {

using ARVO_Brisav4::CSettings;

[[maybe_unused]] const bool g_registered = [] {
    TestSupport::addCaseReset({}, [] {
        if (CSettings::storageMode() == CSettings::TemporaryStore) {
            ARVO_Brisav4::CTemporarySettings::instance().clear();
            CSettings::setStorageMode(CSettings::UserStore);
        }
        if (CLanguageManager::instance().loadedLanguageID() != LanguageId::NotLoaded)
            CLanguageManager::instance().unloadLanguage();
        ARVO_Brisav4::CStorageLocation::reset();
        // Lines logged before a logger is installed wait for it; those of this case are not the next one's.
        ARVO_Brisav4::installLogger(nullptr);
        ARVO_Brisav4::drainPendingLines([](int, const std::string&) {});
    });
    return true;
}();

} // namespace
