#include "app/hosts/ExportToApplication.h"

#include "app/common/AppContext.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "utils/core/ShellUtils.h"

namespace ExportToApplication {
namespace {

QStringList pathsToHandOver(const FilesToExport& files, bool withSources)
{
    QStringList paths;
    for (const auto& [source, outputs] : files.asKeyValueRange()) {
        for (const QString& output : outputs) {
            if (withSources || output.isEmpty())
                paths.append(source);
            if (!output.isEmpty())
                paths.append(output);
        }
    }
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
