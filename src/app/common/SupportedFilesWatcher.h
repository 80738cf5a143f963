#pragma once

#include "utils/platform/MountWatcher.h"

#include <QObject>
#include <QString>

#include <list>
#include <stop_token>
#include <thread>

/// Searches each volume that arrives, on a thread of its own, until it meets a file that the program can open.
/// GUI thread only. Destruction ends the searches at their next file and waits for them.
class SupportedFilesWatcher : public QObject
{
    Q_OBJECT

public:
    SupportedFilesWatcher();

    void onAddNewSearchingThread(const QString& path);
    /// A search of that root that is still walking finds nothing worth reporting: the volume is gone.
    void onVolumeRemoved(const QString& path);

signals:
    /// Both name the root of the volume, and are emitted on the GUI thread.
    void directoryWithSupportedFilesFound(const QString& path);
    void threadFinished(const QString& path);
    /// The volume of that root was taken away.
    void volumeRemoved(const QString& path);

private:
    struct Search
    {
        QString root;
        std::jthread thread;
        bool volumeRemoved = false;
    };
    using Searches = std::list<Search>;

    static bool checkDirectoryForSupportedFiles(const QString& path, const std::stop_token& stop);
    void onThreadFinished(Searches::iterator search, const QString& path, bool found);

    Platform::MountWatcher m_volumes;
    Searches m_searches;
};
