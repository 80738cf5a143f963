#pragma once

#include <QFile>
#include <QObject>
#include <QSet>
#include <QSocketNotifier>
#include <QString>

namespace Platform {

/// Reports volumes that come and go, each arrival once. Those mounted at construction do not arrive.
/// It lives on one thread, which runs an event loop.
class MountWatcher : public QObject
{
    Q_OBJECT

public:
    /// `mountTable` has the format of the kernel's own, which is the only one that is watched for changes.
    explicit MountWatcher(const QString& mountTable = QStringLiteral("/proc/self/mountinfo"));

    /// Reads the table and reports what has changed since the last time.
    void refresh();

signals:
    void deviceMounted(const QString& root);
    void deviceUnmounted(const QString& root);

private:
    QSet<QString> readVolumeRoots();

    QFile m_table;
    QSocketNotifier m_notifier{QSocketNotifier::Exception};
    QSet<QString> m_roots;
};

} // namespace Platform
