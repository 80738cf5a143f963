#pragma once

#include "utils/core/Singleton.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

namespace ARVO_Brisav4 {

/// The store behind CSettings in test mode: an INI file in a folder that is removed at exit. Any thread.
class CTemporarySettings : public Singleton<CTemporarySettings>
{
public:
    QVariant value(const QString& key, const QVariant& defaultValue) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    bool contains(const QString& key) const;
    void clear();
    void sync();

    /// The caller's own QSettings on the store: they share their contents, but one object serves one thread.
    std::unique_ptr<QSettings> qSettings() const;

private:
    friend class Singleton<CTemporarySettings>;
    CTemporarySettings();

    QTemporaryDir m_folder;
    const QString m_filePath;
    mutable std::mutex m_mutex;
    QSettings m_settings;
};

} // namespace ARVO_Brisav4
