/*
 * Gives the classes around the main window direct access to its widgets and actions through public
 * pointers. The constructor sets them all, and they are not replaced afterwards. Texts are
 * separate from structure: retranslateUi can be called again at any time after construction.
 */
#pragma once

#include <QList>

class BottomToolBar;
class LightboxToolBar;
class ProcessingQueueView;
class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QWidget;

/// The widgets, menus and actions of the main window, which owns them, with their texts and no behaviour.
class QueueBrowserForm
{
public:
    // The form deletes nothing itself: the widgets and actions hang below the window, so the
    // pointers are good only as long as the window lives.
    explicit QueueBrowserForm(QMainWindow& window);

    void retranslateUi();

    QStackedWidget* mainStackedWidget = nullptr;
    QWidget* wQBrowserPage = nullptr;
    // These two are empty, each with a layout.
    QWidget* wFilePreviewPage = nullptr;
    QWidget* wProcessingPreviewPage = nullptr;

    // The browser page.
    QStackedWidget* swFileModeStackedWidget = nullptr;
    QWidget* wLocalDrivePage = nullptr;
    QWidget* localDriveWidget = nullptr;
    // The object is a ProcessingQueuePage, held here as a plain widget.
    QWidget* wProcessingQueuePage = nullptr;
    ProcessingQueueView* vProcessingQueueView = nullptr;
    BottomToolBar* bottomToolBar = nullptr;

    // The tool bar of the lightbox.
    LightboxToolBar* lightboxToolBar = nullptr;
    QPushButton* pbBrowseLocalDisk = nullptr;
    QPushButton* pbClearTumbnails = nullptr;
    QLabel* lbActualSelection = nullptr;
    QPushButton* pbSelectAll = nullptr;
    QPushButton* sortingButton = nullptr;
    QPushButton* pbFilter = nullptr;

    QMenuBar* menuBar = nullptr;
    QAction* actionInstall_LrC_plug_in = nullptr;
    QAction* actionShow_LrC_dialog = nullptr;
    QAction* actionAddPhotos = nullptr;
    QAction* actionAddFolderWitPhotos = nullptr;
    QAction* actionPreferences = nullptr;
    QAction* actionQuit = nullptr;
    QAction* actionSelectAll = nullptr;
    QAction* actionOpticalModules = nullptr;
    QAction* actionOnlineUserGuide = nullptr;
    QAction* actionKeyboardShortcuts = nullptr;
    QAction* actionHelp = nullptr;
    QAction* actionCheck_for_updates = nullptr;
    QAction* actionSupportedCameraAndLenses = nullptr;
    QAction* actionAbout = nullptr;
    QAction* actionOnboarding = nullptr;

private:
    void createPages();
    void createBrowserPage();
    QWidget* createLightboxToolBar();
    void createMenus();
    QMenu* addMenu(const char* objectName, const char* title);
    QAction* addAction(QMenu* menu, const char* objectName, const char* text);

    // A text waiting for translation, with the action that shows it. Only the pointer is kept, so
    // the text must outlive the form, as a string literal does.
    struct Caption
    {
        QAction* action;
        const char* sourceText;
    };

    QMainWindow& m_window;
    // Filled by addMenu and addAction, read by retranslateUi; an action missing here gets no text
    // from it.
    QList<Caption> m_captions;
};
