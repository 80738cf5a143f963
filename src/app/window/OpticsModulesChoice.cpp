#include "app/window/OpticsModulesChoice.h"

#include "app/browser/LocalDriveController.h"
#include "app/optics/CafDialog.h"
#include "app/panels/ModulesStateMapping.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileItem.h"
#include "app/photos/FilesCollectionList.h"

#include <utility>

OpticsModulesChoice::OpticsModulesChoice(QWidget& window, CLocalDriveController& lightbox)
    : m_window(window)
    , m_lightbox(lightbox)
{
    connect(&lightbox, &CLocalDriveController::galleryIsCleared, this, [this] { setModulesState(ModulesState::None); });
    // A photograph that another file replaced is read again into an item of its own, which has no module yet: it
    // would be developed without the corrections of its lens while the settings name them. It gets the module of its
    // lens as an added one does, once the lightbox has taken it in.
    connect(
        lightbox.fileModel(), &CFileDataModel::entriesReplaced, this, [this] { displayCAFModulesPopUp(false); },
        Qt::QueuedConnection);
}

void OpticsModulesChoice::displayCAFModulesPopUp(bool askAgain)
{
    // A dialog on top of the open one would put its questions again, and whichever was answered last would decide
    // the choice that is kept, while each gave its own answer to its photographs.
    if (m_choosing) {
        m_askAgainAfterwards = m_askAgainAfterwards.value_or(false) || askAgain;
        return;
    }
    m_choosing = true;
    choose(askAgain);
    m_choosing = false;
    if (const std::optional<bool> again = std::exchange(m_askAgainAfterwards, std::nullopt); again.has_value())
        displayCAFModulesPopUp(*again);
}

void OpticsModulesChoice::choose(bool askAgain)
{
    const CFilesCollectionList& photos = m_lightbox.getFileList();
    QList<CafCandidates> raws;
    for (const CFileItemPtr& item : photos.items()) {
        if (item->isRawSource())
            raws.append({QFileInfo(item->sourcePath()), item->opticalModules()});
    }

    const auto apply = [&photos](const QFileInfo& file, const QString& moduleId) {
        if (const CFileItemPtr item = photos.itemBySourcePath(file))
            item->setOpticalModulePath(moduleId);
    };
    CCafDialog::DialogOptions options;
    options.setFlag(CCafDialog::AskAboutDecidedCafsAgain, askAgain);
    setModulesState(modulesStateFor(CCafDialog::selectAndApplyCafs(&m_window, raws, apply, options)));
}

void OpticsModulesChoice::setModulesState(int state)
{
    m_modulesState = state;
    emit modulesStateChanged(state);
}
