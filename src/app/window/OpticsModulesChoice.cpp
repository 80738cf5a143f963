#include "app/window/OpticsModulesChoice.h"

#include "app/browser/LocalDriveController.h"
#include "app/optics/CafDialog.h"
#include "app/panels/ModulesStateMapping.h"
#include "app/photos/FileItem.h"
#include "app/photos/FilesCollectionList.h"

OpticsModulesChoice::OpticsModulesChoice(QWidget& window, CLocalDriveController& lightbox)
    : m_window(window)
    , m_lightbox(lightbox)
{
    connect(&lightbox, &CLocalDriveController::galleryIsCleared, this, [this] { setModulesState(ModulesState::None); });
}

void OpticsModulesChoice::displayCAFModulesPopUp(bool askAgain)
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
