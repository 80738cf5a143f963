/*
 * Sends each access either to a QSettings of the object's own or to the temporary store that the
 * whole process shares, as the static storage mode says at the moment of the call. In temporary
 * mode the group is kept in the object, and localKey() puts it in front of the key. The readers of
 * the preferences file take neither way: they open that INI file themselves, so the storage mode
 * does not affect them.
 */
#include "utils/core/Settings.h"

#include "utils/core/Constants.h"
#include "utils/core/StorageLocation.h"
#include "utils/core/TemporarySettings.h"

#include <QCommandLineParser>

namespace ARVO_Brisav4 {
namespace {

QVariant preference(const QString& key, const QVariant& defaultValue)
{
    return QSettings(CStorageLocation::getCurrentPreferencesFilePath(), QSettings::IniFormat).value(key, defaultValue);
}

} // namespace

// Read at each access without a lock, which is why it has to be set before other threads run.
CSettings::StorageMode CSettings::m_storageMode = CSettings::UserStore;

CSettings::CSettings(QObject* parent)
    : CSettings(QSettings::UserScope, parent)
{}

CSettings::CSettings(QSettings::Scope scope, QObject* parent)
    : m_settings(scope, kOrganizationName, kApplicationName, parent)
{}

CSettings::CSettings(const QString& fileName, QSettings::Format format, QObject* parent)
    : m_settings(fileName, format, parent)
{}

QSettings& CSettings::qSettings()
{
    if (!usingTemporarySettings())
        return m_settings;
    // Made on first demand and then kept, so repeated calls return the same object.
    if (!m_temporaryView)
        m_temporaryView = CTemporarySettings::instance().qSettings();
    return *m_temporaryView;
}

QVariant CSettings::value(const QString& key, const QVariant& defaultValue) const
{
    return usingTemporarySettings() ? CTemporarySettings::instance().value(localKey(key), defaultValue)
                                    : m_settings.value(key, defaultValue);
}

void CSettings::setValue(const QString& key, const QVariant& value)
{
    if (usingTemporarySettings())
        CTemporarySettings::instance().setValue(localKey(key), value);
    else
        m_settings.setValue(key, value);
}

void CSettings::remove(const QString& key)
{
    if (usingTemporarySettings())
        CTemporarySettings::instance().remove(localKey(key));
    else
        m_settings.remove(key);
}

bool CSettings::contains(const QString& key) const
{
    return usingTemporarySettings() ? CTemporarySettings::instance().contains(localKey(key)) : m_settings.contains(key);
}

void CSettings::clear()
{
    if (usingTemporarySettings())
        CTemporarySettings::instance().clear();
    else
        m_settings.clear();
}

void CSettings::sync()
{
    if (usingTemporarySettings())
        CTemporarySettings::instance().sync();
    else
        m_settings.sync();
}

void CSettings::beginGroup(const QString& prefix)
{
    // The prefix replaces the earlier one: after "a" and then "b", the key "k" is stored as "b/k",
    // where QSettings would make it "a/b/k". One endGroup() therefore leads back to the root.
    if (usingTemporarySettings())
        m_temporaryGroup = prefix;
    else
        m_settings.beginGroup(prefix);
}

void CSettings::endGroup()
{
    if (usingTemporarySettings())
        m_temporaryGroup.clear();
    else
        m_settings.endGroup();
}

QString CSettings::group() const
{
    return usingTemporarySettings() ? m_temporaryGroup : m_settings.group();
}

QString CSettings::localKey(const QString& key) const
{
    return m_temporaryGroup.isEmpty() ? key : QString("%1/%2").arg(m_temporaryGroup, key);
}

void CSettings::addPreferencesFileOption(QCommandLineParser& parser)
{
    // The third argument names the option's value. It must not be empty, or the parser would treat
    // the option as a plain flag and take no path after it.
    parser.addOption(QCommandLineOption(kPreferencesFileOption, QString(), kPreferencesFileOption));
}

QString CSettings::preferencesFilePathCommandLineOption()
{
    return kPreferencesFileOption;
}

QString CSettings::getPreferencesFilePathFromCommandLine(const QCommandLineParser& parser, const QString& defaultPath)
{
    // Not isSet(), which prints a warning in the modes that lack the option.
    return parser.optionNames().contains(kPreferencesFileOption) ? parser.value(kPreferencesFileOption) : defaultPath;
}

QString CSettings::getStringFromPreferencesFile(const QString& key, const QString& defaultValue)
{
    // The default is applied twice: here for a key that is absent, and below for one that is
    // present but empty. An unquoted value with a comma is read as a list, whose toString() is
    // empty, so it gives the default too.
    const QString text = preference(key, defaultValue).toString();
    return text.isEmpty() ? defaultValue : text;
}

bool CSettings::getBoolFromPreferencesFile(const QString& key, bool defaultValue)
{
    // The default serves only for an absent key. QVariant reads an empty text, "0" and "false" as
    // false, and other texts as true.
    return preference(key, defaultValue).toBool();
}

} // namespace ARVO_Brisav4
