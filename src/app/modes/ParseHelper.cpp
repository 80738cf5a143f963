#include "app/modes/ParseHelper.h"

#include "utils/core/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QStringList ParseHelper::getFilesPathFromBatchFile(const QString& batchFilePath)
{
    if (batchFilePath.isEmpty()) {
        LOG_ERROR("Path to batch file is empty string");
        return {};
    }
    QFile file(batchFilePath);
    if (!file.exists()) {
        LOG_ERROR("Batch file doesn't exist: ", batchFilePath);
        return {};
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LOG_ERROR("Cannot open batch file for reading: ", batchFilePath);
        return {};
    }

    QStringList paths;
    QTextStream stream(&file);
    for (QString line; stream.readLineInto(&line);) {
        if (QFileInfo::exists(line))
            paths.append(line);
    }
    ASSERT(file.remove());
    return paths;
}
