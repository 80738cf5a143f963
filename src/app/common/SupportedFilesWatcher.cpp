#include "app/common/SupportedFilesWatcher.h"

#include "app/common/FileExtensions.h"
#include "utils/core/Log.h"

#include <QDirIterator>

#include <system_error>

SupportedFilesWatcher::SupportedFilesWatcher()
{
    connect(&m_volumes, &Platform::MountWatcher::deviceMounted, this, &SupportedFilesWatcher::onAddNewSearchingThread);
    connect(&m_volumes, &Platform::MountWatcher::deviceUnmounted, this, &SupportedFilesWatcher::onVolumeRemoved);
}

void SupportedFilesWatcher::onAddNewSearchingThread(const QString& path)
{
    LOG_INFO("New device is mounted: ", path);
    const auto search = m_searches.insert(m_searches.end(), Search{path, {}});
    try {
        search->thread = std::jthread([this, search, path](const std::stop_token& stop) {
            const bool found = checkDirectoryForSupportedFiles(path, stop);
            QMetaObject::invokeMethod(
                this, [this, search, path, found] { onThreadFinished(search, path, found); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        LOG_ERROR("Cannot search ", path, ": ", error.what());
        m_searches.erase(search);
    }
}

void SupportedFilesWatcher::onVolumeRemoved(const QString& path)
{
    for (Search& search : m_searches)
        search.volumeRemoved |= search.root == path;
    emit volumeRemoved(path);
}

bool SupportedFilesWatcher::checkDirectoryForSupportedFiles(const QString& path, const std::stop_token& stop)
{
    // Qt's listing leaves out names that are not UTF-8, which the import then names to the user; so each folder is
    // asked for those too.
    const auto holdsUndecodable = [&path](const QString& folder) {
        if (undecodableSupportedNames(folder, 1).isEmpty())
            return false;
        LOG_INFO("There are supported files whose names are not UTF-8 in ", folder, " of ", path);
        return true;
    };
    if (holdsUndecodable(path))
        return true;
    QDirIterator entries(path, QDir::Files | QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (!stop.stop_requested() && entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (entry.isDir() ? holdsUndecodable(entry.filePath()) : hasSupportedExtension(entry.filePath())) {
            LOG_INFO("There are supported files in ", path);
            return true;
        }
    }
    return false;
}

void SupportedFilesWatcher::onThreadFinished(Searches::iterator search, const QString& path, bool found)
{
    // A card pulled during its walk is not there to be opened, whatever the walk met in what the system still held.
    const bool isThere = !search->volumeRemoved;
    // Only this search is joined: another of the same volume, inserted again, may still be walking.
    m_searches.erase(search);
    if (found && isThere)
        emit directoryWithSupportedFilesFound(path);
    emit threadFinished(path);
}
