#include "utils/core/AdministratorActions.h"

#include "utils/core/Log.h"
#include "utils/platform/FileSystem.h"
#include "utils/platform/Process.h"

#include <QFile>
#include <QFileInfo>

namespace {

int permissionBits(const std::string& permissions)
{
    return std::stoi(permissions, nullptr, 8) & 0777;
}

} // namespace

bool AdministratorActions::writeFile(const QString& path, const std::string& permissions, const QByteArray& data) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LOG_ERROR("Cannot create file for writing: ", path);
        return false;
    }
    return setPathPermissions(path, permissions) && file.write(data) == data.size() && file.flush();
}

bool AdministratorActions::createFolder(const QString& path, const std::string& permissions) const
{
    if (path.isEmpty() || path.contains('"') || path.contains('%'))
        return false;
    const bool created =
        Platform::createFolderElevated(QFileInfo(path).absoluteFilePath(), permissionBits(permissions));
    if (!created)
        LOG_ERROR("Cannot run executable with elevated privileges: ", "mkdir \"", path, '"');
    return created;
}

bool AdministratorActions::setPathPermissions(const QString& path, const std::string& permissions) const
{
    const std::error_code error = Platform::setPermissionBits(path, permissionBits(permissions));
    if (error)
        LOG_ERROR("Cannot set permissions to folder ", path, " error: ", error.message());
    return !error;
}
