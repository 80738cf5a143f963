#pragma once

#include <QByteArray>
#include <QString>

#include <string>

/// Creates files and folders with given permissions. Any thread; failures are logged.
///
/// Permissions are an octal mode such as "644". Other text throws std::invalid_argument or std::out_of_range.
class AdministratorActions
{
public:
    /// The permissions are set before any data is written.
    bool writeFile(const QString& path, const std::string& permissions, const QByteArray& data) const;

    /// Asks the user for administrator rights and waits for the answer.
    bool createFolder(const QString& path, const std::string& permissions) const;

    bool setPathPermissions(const QString& path, const std::string& permissions) const;
};
