#include "app/hosts/ExportToApplication.h"

#include "app/common/AppContext.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "utils/core/ShellUtils.h"

namespace ExportToApplication {
namespace {

/// Each file once: a photo may have an output in several formats, and outputs of several batches of one run.
QStringList pathsToHandOver(const FilesToExport& files, bool withSources)
{
    QStringList paths;
    for (const auto& [source, outputs] : files.asKeyValueRange()) {
        QStringList written = outputs;
        written.removeAll(QString());
        if (withSources || written.isEmpty())
            paths.append(source);
        paths.append(written);
    }
    paths.removeDuplicates();
    return paths;
}

} // namespace

bool exportProcessedFiles(const FilesToExport& files, const ExportData& data)
{
    if (!data.exportEnabled)
        return false;

    const bool started = openFilesInApplication(data.applicationPath, pathsToHandOver(files, data.exportOriginalRaw));

    auto* statistics = applicationService<TesmoMixpanelStatisticHandler>();
    if (statistics && isMainWindowApplication())
        statistics->sendImageExported(getApplicationName(data.applicationPath), files.size());
    return started;
}

} // namespace ExportToApplication
