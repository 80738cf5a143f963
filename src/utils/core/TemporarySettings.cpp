/*
 * Keeps settings in an INI file inside a fresh temporary folder and guards one QSettings object
 * with a mutex. Each change is synced to the file under the same lock. The folder, the path and
 * the settings are built in that order and destroyed in reverse, so the settings can still write
 * before the folder is removed.
 */
#include "utils/core/TemporarySettings.h"

#include "utils/core/Log.h"

#include <QDir>
#include <QFile>
#include <QUuid>

// Outside the library's namespace, as the log has always named the function.
namespace {

constexpr qint64 kLargestLoggedFile = 100 * 1024;

void logTempSettingsFile(const QString& path)
{
    LOG_DEBUG("Temporary settings are located in file: ", path);
    QFile file(path);
    // QSettings creates the file when it first writes, so a new store normally stops here with
    // just its path logged.
    if (!file.exists())
        return;
    ASSERT_X_RETURN(file.open(QIODevice::ReadOnly), "Cannot open file for reading: ", path);
    const QByteArray content = file.readAll();
    ASSERT_X_RETURN(!content.isEmpty(), "Temporary settings are empty");
    // The limit is 102400 bytes, and a file of exactly that size still passes.
    ASSERT_X_RETURN(content.size() <= kLargestLoggedFile,
                    "Temporary settings file content cannot be logged due to its big size: ", content.size());
    LOG_DEBUG("Temporary settings file content: ", content);
}

} // namespace

namespace ARVO_Brisav4 {

CTemporarySettings::CTemporarySettings()
    : m_folder(QDir::temp().filePath(QUuid::createUuid().toString()))
    , m_filePath(m_folder.filePath("Brisav4.ini"))
    , m_settings(m_filePath, QSettings::IniFormat)
{
    ASSERT_X(m_folder.isValid(), "Temporary folder is not valid!");
    logTempSettingsFile(m_filePath);

    // After a change QSettings syncs again from its thread's event loop, where the mutex would not be held.
    m_settings.moveToThread(nullptr);
}

QVariant CTemporarySettings::value(const QString& key, const QVariant& defaultValue) const
{
    const std::lock_guard lock(m_mutex);
    return m_settings.value(key, defaultValue);
}

void CTemporarySettings::setValue(const QString& key, const QVariant& value)
{
    const std::lock_guard lock(m_mutex);
    m_settings.setValue(key, value);
    // The object belongs to no thread, so no event will write the change later; sync() has to
    // follow each change.
    m_settings.sync();
}

void CTemporarySettings::remove(const QString& key)
{
    const std::lock_guard lock(m_mutex);
    // QSettings removes the keys below this one too: removing "a" takes "a/b" with it.
    m_settings.remove(key);
    m_settings.sync();
}

bool CTemporarySettings::contains(const QString& key) const
{
    const std::lock_guard lock(m_mutex);
    return m_settings.contains(key);
}

void CTemporarySettings::clear()
{
    const std::lock_guard lock(m_mutex);
    m_settings.clear();
    m_settings.sync();
}

void CTemporarySettings::sync()
{
    const std::lock_guard lock(m_mutex);
    m_settings.sync();
}

// Needs no lock, since it reads only the path, which is constant.
std::unique_ptr<QSettings> CTemporarySettings::qSettings() const
{
    return std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
}

} // namespace ARVO_Brisav4
