// cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_user_files
// build-fuzz/bin/fuzz_user_files -dict=tests/fuzz/user_files/user_files.dict -max_total_time=600 CORPUS
// resources/processingPresets
//
// The bytes are a file that the user or another program leaves for the program to read: a preset file in the presets
// folder, which every preset launch reads, and a batch list, which names the photographs of a batch.

#include "app/config/PresetManager.h"
#include "app/modes/ParseHelper.h"
#include "utils/core/Log.h"
#include "utils/core/StorageLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString g_lists;

/// Without a logger, the lines would be kept for one that never comes, and fill the memory.
class DiscardedLog : public ARVO_Brisav4::ILoggerInterface
{
public:
    void log(int, const std::string&) override {}
    std::string loggerFileBaseName() const override { return {}; }
};

void writeFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A user of its own, with no presets but those of the input.
    static QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path()));
    static QCoreApplication application(*argc, *argv);
    ARVO_Brisav4::installLogger(std::make_unique<DiscardedLog>());
    QCoreApplication::setOrganizationName("Arvo");
    QCoreApplication::setApplicationName("Arvo Brisa 4");
    const QString preferences = home.filePath("Preferences.ini");
    QSettings(preferences, QSettings::IniFormat).sync();
    ARVO_Brisav4::CStorageLocation::initializeFromPreferencesFile(preferences);
    g_lists = home.filePath("lists");
    if (!QDir().mkpath(ARVO_Brisav4::CStorageLocation::presetsFilesPath()) || !QDir().mkpath(g_lists))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeFile(ARVO_Brisav4::CStorageLocation::presetsFilesPath() + "/presets.xml", data, size);
    const PresetManager presets("Studio Fine");
    presets.processingConfig();
    presets.isLastUsedPreset();

    // Reading a list deletes it.
    const QString list = g_lists + "/list.txt";
    writeFile(list, data, size);
    ParseHelper::isBatchList(list);
    QList<ParseHelper::RejectedBatchEntry> rejected;
    ParseHelper::getFilesPathFromBatchFile(list, &rejected);
    return 0;
}
