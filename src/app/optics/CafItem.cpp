/*
 * Holds the state of one choice in the dialog and carries out its download. Starting a download
 * stores the id that the manager returns, and the manager's signals, which reach every item
 * sharing it, are matched against that id. A finished or failed download passes through
 * endDownload, which first settles the new state and then tells the listeners. Views follow along
 * through the signals of setState, setChecked and onProgressChanged.
 */
#include "app/optics/CafItem.h"

#include "app/optics/CAFModulesManager.h"
#include "utils/core/FileUtils.h"
#include "utils/core/Log.h"

#include <utility>

using namespace ARVO_Brisav4;

CCafItem::CCafItem(QString id, QString description, ModuleState state, ItemOptions options,
                   QPointer<CDownloadManager> downloadManager, QObject* parent)
    : QObject(parent)
    , m_id(std::move(id))
    , m_description(std::move(description))
    , m_state(state)
    , m_previousState(state)
    , m_currentlyUsed(options.testFlag(CurrentlyUsed))
    , m_downloadManager(std::move(downloadManager))
{
    setObjectName("cafItem");
    if (m_downloadManager) {
        connect(m_downloadManager, &CDownloadManager::progressChanged, this, &CCafItem::onProgressChanged);
        connect(m_downloadManager, &CDownloadManager::downloaded, this, &CCafItem::onDownloaded);
        connect(m_downloadManager, &CDownloadManager::error, this, &CCafItem::onDownloadError);
    }
    // Without FixedState the given state is only a starting value, which stays if the store lacks
    // the module.
    if (!options.testFlag(FixedState))
        detectState();
}

void CCafItem::detectState()
{
    // A damaged file differs from the catalogue too, but is no older module that still serves.
    const CAFModulesManager& store = CAFModulesManager::instance();
    if (store.isModuleAvailable(m_id))
        setState(store.isProfileOutOfDate(m_id) ? eOutdated : eDownloaded);
}

QString CCafItem::progressText() const
{
    // Holds from the start of a download until the first bytes are reported.
    if (m_downloadedBytes == 0)
        return tr("Waiting...");
    return tr("%1 / %2 ").arg(convertFileSizeToString(m_downloadedBytes), convertFileSizeToString(m_totalBytes));
}

void CCafItem::setChecked(bool checked)
{
    // Stored before the signals, so listeners read the new value. Unchecking emits only
    // itemStateChanged.
    m_checked = checked;
    if (checked)
        emit itemChecked(this);
    emit itemStateChanged();
}

void CCafItem::setState(ModuleState state)
{
    // The new state is in place before anyone is told, and setting the same state again emits
    // nothing.
    if (std::exchange(m_state, state) == state)
        return;
    emit moduleStateChanged(state);
    emit itemStateChanged();
}

void CCafItem::onDownloadStarted()
{
    ASSERT_X_RETURN(m_downloadManager, "Download manager is null");
    // A repeated start would replace the stored id, and the signals of the running download would
    // no longer match.
    if (m_state == eDownloading)
        return;

    CAFModulesManager& store = CAFModulesManager::instance();
    const QUrl url = store.moduleDownloadUrl(m_id);
    if (url.isEmpty()) {
        // Finishes within this call, so listeners may have handled the result, and even closed the
        // dialog, before it returns.
        endDownload(store.restoreBuiltInModule(m_id) ? CDownloadManager::eNoError : CDownloadManager::eContentNotFound);
        return;
    }

    auto status = CDownloadManager::eNoError;
    m_downloadId = m_downloadManager->downloadFromUrl(url, store.moduleFilePath(m_id), status);
    // A download that did not start leaves the state as it was; only the error is reported.
    if (status != CDownloadManager::eNoError) {
        emit downloadError(status);
        return;
    }
    // An outdated module whose new file cannot be saved goes back to eOutdated by this, not to
    // eToBeDownloaded.
    m_previousState = m_state;
    // Reset before setState, whose listeners may ask for the progress text and would get the
    // numbers of an earlier attempt.
    m_downloadedBytes = m_totalBytes = 0;
    setState(eDownloading);
}

void CCafItem::onProgressChanged(const QString& downloadID, qint64 downloaded, qint64 total)
{
    if (downloadID != m_downloadId)
        return;
    m_downloadedBytes = downloaded;
    m_totalBytes = total;
    emit itemProgressChanged();
}

void CCafItem::onDownloadCanceled()
{
    // With the id gone, late signals of that download no longer match this item.
    m_downloadId.clear();
    setState(m_previousState);
}

void CCafItem::onDownloadError(const QString& downloadID, CDownloadManager::DownloadStatus error)
{
    if (downloadID == m_downloadId)
        endDownload(error);
}

void CCafItem::onDownloaded(const QString& downloadID)
{
    if (downloadID == m_downloadId)
        endDownload(CDownloadManager::eNoError);
}

// The state is set before the closing signal because the dialog's handlers judge by the states of
// the checked items. Success returns early, so exactly one of downloaded and downloadError is
// emitted.
void CCafItem::endDownload(CDownloadManager::DownloadStatus status)
{
    m_downloadId.clear();
    switch (status) {
    case CDownloadManager::eNoError:
        setState(eDownloaded);
        emit downloaded();
        return;
    case CDownloadManager::eNetworkError:
        setState(eNoInternet);
        break;
    case CDownloadManager::eContentNotFound:
        setState(eNotFound);
        break;
    case CDownloadManager::eOperationCancelled:
    case CDownloadManager::eSaveError:
        setState(m_previousState);
        break;
    }
    emit downloadError(status);
}
