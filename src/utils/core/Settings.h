#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

class QCommandLineParser;

namespace ARVO_Brisav4 {

/// The user's settings, and the readers of the preferences file. Make one on the stack for each access, on any thread.
class CSettings
{
public:
    enum StorageMode {
        UserStore = 0,
        /// Every access of the process goes to a file that disappears with it. Groups do not nest there.
        TemporaryStore = 1,
    };

    explicit CSettings(QObject* parent = nullptr);
    explicit CSettings(QSettings::Scope scope, QObject* parent = nullptr);
    CSettings(const QString& fileName, QSettings::Format format, QObject* parent = nullptr);

    /// The store in use, for what this class does not offer. Valid as long as this object.
    QSettings& qSettings();

    QVariant value(const QString& key, const QVariant& defaultValue = {}) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    void clear();
    void sync();

    void beginGroup(const QString& prefix);
    void endGroup();
    QString group() const;

    /// To be called at start-up, before any access and before other threads run.
    static void setStorageMode(StorageMode mode) { m_storageMode = mode; }
    static StorageMode storageMode() { return m_storageMode; }

    static void addPreferencesFileOption(QCommandLineParser& parser);
    static QString preferencesFilePathCommandLineOption();
    static QString getPreferencesFilePathFromCommandLine(const QCommandLineParser& parser, const QString& defaultPath);

    /// An empty value reads as the default. Both readers throw std::runtime_error until CStorageLocation knows the
    /// file.
    static QString getStringFromPreferencesFile(const QString& key, const QString& defaultValue = {});
    static bool getBoolFromPreferencesFile(const QString& key, bool defaultValue);

private:
    static bool usingTemporarySettings() { return m_storageMode == TemporaryStore; }
    QString localKey(const QString& key) const;

    static StorageMode m_storageMode;

    QSettings m_settings;
    std::unique_ptr<QSettings> m_temporaryView;
    QString m_temporaryGroup;
};

} // namespace ARVO_Brisav4
