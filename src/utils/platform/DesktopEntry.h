#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

/// An application as its ".desktop" file describes it. Any thread.
class DesktopEntry
{
public:
    /// No value unless the file is a readable entry of an application.
    static std::optional<DesktopEntry> read(const QString& path);

    /// Every installed application. A user's entry replaces the system's of the same name.
    static QList<DesktopEntry> installed();

    QString path() const { return m_path; }
    /// In the language of the default locale, where the entry has it.
    QString name() const;
    /// Any key of the main group, such as "Icon" or "MimeType".
    QString value(const QString& key) const { return m_values.value(key); }

    /// What to start so that the application opens these absolute paths: each list is a program and its arguments.
    /// There are several when the application takes one file at a time.
    QList<QStringList> commandsFor(const QStringList& files) const;

private:
    DesktopEntry() = default;

    QStringList command(const QStringList& files) const;

    QString m_path;
    QHash<QString, QString> m_values;
};

} // namespace Platform
