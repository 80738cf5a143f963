#include "app/hosts/ExportToLightroomHelperFunctions.h"

#include "utils/core/Log.h"
#include "utils/core/ShellUtils.h"
#include "utils/core/SystemUtils.h"
#include "utils/platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace ExportToLightroomHelperFunctions {
namespace {

const QString kListFileName = QStringLiteral("arvo-imported-files-Brisav4");
const QString kTriggerFileName = QStringLiteral("arvo-trigger-Brisav4");

/// A path with a line break would be read as several.
bool fitsOnOneLine(const QString& path)
{
    const bool fits = !path.contains('\n') && !path.contains('\r');
    if (!fits)
        LOG_WARNING("Skipping a name with a line break: ", path);
    return fits;
}

QString header(const QStringList& collectionSetPath, const QString& collectionName)
{
    QString text;
    for (const QString& set : collectionSetPath)
        text += set + '\n';
    return text + "END_OF_COLLECTION_SET_SECTION\n" + collectionName + "END_OF_COLLECTION_NAME_SECTION\n";
}

QString block(const Results& results)
{
    QString sources = "+ selectCollection\n";
    QString outputs;
    int number = 0;
    for (const auto& [source, written] : results.asKeyValueRange()) {
        if (!fitsOnOneLine(source))
            continue;
        sources += "- " + source + '\n';
        for (const QString& output : written) {
            if (fitsOnOneLine(output))
                outputs += QString::number(number) + ' ' + output + '\n';
        }
        ++number;
    }
    return sources + outputs;
}

/// Opened and held against the other hand-offs, which may end at the same moment: only one of them finds the list
/// empty and writes its header. One that the plug-in took meanwhile is left to it, and a new one opened.
bool openHeldList(QFile& list)
{
    constexpr int kAttempts = 10;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!Platform::openPrivateFile(list, QIODevice::Append | QIODevice::Unbuffered))
            return false;
        if (Platform::lockWhileNamed(list))
            return true;
        list.close();
    }
    return false;
}

bool fillExportFile(const QString& path, const QStringList& collectionSetPath, const QString& collectionName,
                    const Results& results)
{
    QFile list(path);
    ASSERT_X_RETURN_VALUE(openHeldList(list), false, "Cannot open file ", path);

    // In one write, since the plug-in may take the list at any moment.
    const qint64 sizeBefore = list.size();
    QByteArray bytes = ((sizeBefore == 0 ? header(collectionSetPath, collectionName) : "") + block(results)).toUtf8();
    // A list whose last line was cut off, as a crash in the middle of a write leaves it, would join that line to the
    // first of this block, and the plug-in would stack this block's outputs with the sources of the one before.
    char last = '\n';
    if (sizeBefore > 0 && ::pread(list.handle(), &last, 1, sizeBefore - 1) == 1 && last != '\n')
        bytes.prepend('\n');
    if (list.write(bytes) == bytes.size())
        return true;
    LOG_ERROR("Cannot write file ", path, ": ", list.errorString());
    list.resize(sizeBefore);
    return false;
}

bool triggerPlugin()
{
    QFile trigger(QDir::temp().filePath(kTriggerFileName));
    ASSERT_X_RETURN_VALUE(Platform::openPrivateFile(trigger, QIODevice::WriteOnly), false, "Cannot create file ",
                          trigger.fileName());
    LOG_DEBUG("Lightroom import plugin trigger file is created: ", trigger.fileName());
    return true;
}

} // namespace

void createAuxiliaryExportFiles(const QStringList& collectionSetPath, const QString& collectionName,
                                const Results& results)
{
    if (results.isEmpty())
        return;
    const bool listed =
        fillExportFile(QDir::temp().filePath(kListFileName), collectionSetPath, collectionName, results);
    ASSERT_X_RETURN(listed, "export file was not created");
    triggerPlugin();
}

void ensureLightroomIsRunning(const QFileInfo& lightroomExec)
{
    if (!lightroomExec.exists()) {
        LOG_ERROR("lightroomExec is absent, but expected to be present");
        return;
    }
    if (!ARVO_Brisav4::isProcessExists(lightroomExec.absoluteFilePath()))
        openFilesInApplication(lightroomExec.absoluteFilePath(), {});
}

} // namespace ExportToLightroomHelperFunctions
