/*
 * Shows one list of candidate modules per group of images and closes with acceptance once each
 * checked module is on disk or "none" is checked. A click on Save either accepts at once or starts
 * the missing downloads. Each item then reports back through its signals, and
 * checkDownloadsFinished accepts as soon as no checked item still needs a file. All items share
 * one download manager, which is stopped whenever the dialog ends. Remembered choices are only
 * read here: the caller takes the new ones from decisions() and stores them.
 */
#include "app/optics/CafDialog.h"

#include "app/optics/CAFModulesManager.h"
#include "app/optics/CAFUserDecisionsStorage.h"
#include "app/optics/CafItem.h"
#include "app/optics/CafListWidget.h"
#include "utils/core/Log.h"
#include "utils/widgets/MessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr QColor kWaitingColor(0xb1, 0xb0, 0xb0);
constexpr QColor kOfflineColor(0xe0, 0xa1, 0x1a);

// True also for eOutdated, eDownloading and the failed states eNoInternet and eNotFound, so a
// failed module keeps the dialog open until it is fetched or another choice is checked.
bool needsDownload(const CCafItem& item)
{
    return item.state() != CCafItem::eDownloaded && item.state() != CCafItem::eNoModule;
}

// A changed choice always counts, and the remembered one only while its file is missing. A
// remembered module in state eToBeDownloaded enables Save, but one in state eOutdated does not,
// since the older file still serves. The "none" item is never marked as currently used, so
// checking it always counts.
bool isWorthSaving(const CCafItem& item)
{
    return !item.isCurrentlyUsed() || (needsDownload(item) && item.state() != CCafItem::eOutdated);
}

auto isInState(CCafItem::ModuleState state)
{
    return [state](const CCafItem& item) { return item.state() == state; };
}

} // namespace

CCafDialog::CCafDialog(const CafGroups& groups, const CafDescriptions& descriptions, QWidget* parent)
    : CKTBaseDialog(parent, {}, true)
    , m_downloadManager(new CDownloadManager)
{
    // The form comes first: it creates the label and the button that the calls at the end of this
    // constructor use.
    QVBoxLayout* layout = createForm();
    for (const auto& [key, files] : groups.asKeyValueRange())
        m_lists.insert(key, createList(key, files, descriptions));
    // A second loop, because the hash yields its groups in no fixed order while the map is sorted
    // by key.
    for (CafListWidget* list : std::as_const(m_lists))
        layout->addWidget(list);
    layout->addStretch(1);

    setRetryMode(false);
    onSelectedModuleChanged();
}

CCafDialog::~CCafDialog()
{
    // Cancelling may emit signals, and the items, still alive as children at this point, would
    // pass them on to a dialog that is being destroyed.
    const QSignalBlocker nobodyListens(m_downloadManager.get());
    m_downloadManager->cancelAllDownloads();
}

CafListWidget* CCafDialog::createList(const QStringList& key, const QList<QFileInfo>& files,
                                      const CafDescriptions& descriptions)
{
    const QString remembered = CAFUserDecisionsStorage::instance().decisionFor(key);
    QList<CCafItem*> items;
    for (const QString& id : key) {
        CCafItem::ItemOptions options;
        // An unset decision reads as an empty id, so without the first test a candidate with an
        // empty id would pass for the remembered one.
        options.setFlag(CCafItem::CurrentlyUsed, !id.isEmpty() && id == remembered);
        auto* item =
            new CCafItem(id, descriptions.value(id), CCafItem::eToBeDownloaded, options, m_downloadManager.get(), this);
        connect(item, &CCafItem::downloadError, this, &CCafDialog::onDownloadError);
        connect(item, &CCafItem::downloaded, this, [this, id] {
            // The item is already in state eDownloaded when this runs, so it no longer counts as
            // waiting. The check may accept the dialog before the store announces the module.
            checkDownloadsFinished();
            CAFModulesManager& store = CAFModulesManager::instance();
            emit store.moduleDownloaded(store.getModuleData(id));
        });
        items.append(item);
    }
    // Its empty id is what decisions() returns for "none". The state is fixed because there is no
    // module to look up.
    items.append(new CCafItem({}, tr("None of the above (correction won't be applied)"), CCafItem::eNoModule,
                              CCafItem::FixedState, m_downloadManager.get(), this));

    auto* list = new CafListWidget(items, files, this);
    connect(list, &CafListWidget::checkedCafChanged, this, &CCafDialog::onSelectedModuleChanged);
    return list;
}

QHash<QStringList, QString> CCafDialog::decisions() const
{
    QHash<QStringList, QString> chosen;
    for (const auto& [key, list] : m_lists.asKeyValueRange())
        chosen.insert(key, list->checkedCaf()->id());
    return chosen;
}

// Reads the store, so new choices count only after they are stored there. With three lists and two
// remembered modules the result is eModulesForSome. A remembered module counts even if its file is
// missing.
CafEnums::CafModuleUsingState CCafDialog::moduleUsingState() const
{
    const auto decided = std::count_if(m_lists.keyBegin(), m_lists.keyEnd(), [](const QStringList& key) {
        return !CAFUserDecisionsStorage::instance().decisionFor(key).isEmpty();
    });
    if (decided == m_lists.size())
        return CafEnums::eModulesForAll;
    return decided > 0 ? CafEnums::eModulesForSome : CafEnums::eModulesForNone;
}

void CCafDialog::done(int result)
{
    // Accepting and rejecting both pass through here, so no download outlives the open dialog, not
    // even that of an item that is no longer checked.
    m_downloadManager->cancelAllDownloads();
    CKTBaseDialog::done(result);
}

bool CCafDialog::anyCheckedItem(const std::function<bool(const CCafItem&)>& test) const
{
    // Each list must have a checked item, since the pointer is dereferenced untested.
    return std::any_of(m_lists.begin(), m_lists.end(), [&](CafListWidget* list) { return test(*list->checkedCaf()); });
}

void CCafDialog::onSelectedModuleChanged()
{
    m_saveButton->setEnabled(anyCheckedItem(isWorthSaving));
}

void CCafDialog::onSaveButtonCLicked()
{
    if (anyCheckedItem(needsDownload))
        startDownloads();
    else
        accept();
}

void CCafDialog::startDownloads()
{
    // Button and status are set before the loop because an item can fail within onDownloadStarted,
    // and its error text and Retry caption must not be overwritten.
    setRetryMode(false);
    setDownloadStatus(tr("Please wait a moment, the modules are downloading..."), kWaitingColor);
    for (const CafListWidget* list : std::as_const(m_lists)) {
        if (needsDownload(*list->checkedCaf()))
            list->checkedCaf()->onDownloadStarted();
    }
}

void CCafDialog::checkDownloadsFinished()
{
    // One success does not end retry mode: if group A has finished while group B is in state
    // eNoInternet, the button still reads Retry and the dialog stays open.
    setRetryMode(anyCheckedItem(isInState(CCafItem::eNoInternet)));
    if (!anyCheckedItem(needsDownload))
        accept();
    else
        clearIdleStatus();
}

void CCafDialog::onDownloadError(CDownloadManager::DownloadStatus error)
{
    if (error == CDownloadManager::eNetworkError) {
        LOG_ERROR("Failed to download CAF file");
        setDownloadStatus(tr("No internet connection"), kOfflineColor);
        setRetryMode(true);
        // Leaves before clearIdleStatus, which could erase the message just set: a download that
        // fails to start reports its error without changing the item's state.
        return;
    }

    clearIdleStatus();
    if (error == CDownloadManager::eSaveError) {
        LOG_ERROR("Cannot write CAF file to disk");
        CMessageBox::warning(this, tr("The download failed because the file cannot be written on disk."));
    } else {
        LOG_DEBUG("Unknown download error occurred in CAF dialog: ", int(error));
    }
}

/// The user is not asked to wait once there is nothing left to wait for.
void CCafDialog::clearIdleStatus()
{
    if (!anyCheckedItem(isInState(CCafItem::eDownloading)) && !anyCheckedItem(isInState(CCafItem::eNoInternet)))
        m_statusLabel->clear();
}

void CCafDialog::setDownloadStatus(const QString& text, const QColor& color)
{
    // QColor::name() gives the #rrggbb form, so the waiting colour becomes "color: #b1b0b0;".
    m_statusLabel->setStyleSheet(QStringLiteral("color: %1;\n").arg(color.name()));
    m_statusLabel->setText(text);
}

// Only the caption changes. A click runs onSaveButtonCLicked either way, which starts again those
// checked items that still need a file.
void CCafDialog::setRetryMode(bool retry)
{
    m_saveButton->setText(retry ? tr("Retry") : tr("Save"));
}
