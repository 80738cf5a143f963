/*
 * Builds the widget tree of the main window and keeps pointers to its parts for other classes. The
 * constructor makes the pages, then the menus, and sets the texts last, since retranslateUi
 * reaches into both. An outer stack switches between browser, file preview and processing preview;
 * the browser page holds an inner stack for lightbox and queue above one shared bottom bar. Menu
 * texts are stored untranslated in m_captions, so that retranslateUi can apply them again after a
 * change of language.
 */
#include "app/window/QueueBrowserForm.h"

#include "app/queue/ProcessingQueueView.h"
#include "app/window/BottomToolBar.h"
#include "app/window/LightboxToolBar.h"
#include "app/window/ProcessingQueuePage.h"
#include "app/window/QueueBrowserWindow.h"
#include "utils/core/Constants.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>

using namespace ARVO_Brisav4;

namespace {

constexpr int kLightboxToolBarHeight = 35;
constexpr int kToolBarGap = 15;
constexpr int kBottomToolBarHeight = 52;

// The column made here is what addTo relies on when it later fills the page. The stack numbers its
// pages in the order of these calls.
QWidget* addPage(QStackedWidget* stack, const QString& objectName, const QMargins& margins = {})
{
    auto* page = createNamed<QWidget>(objectName, stack);
    createColumn(page, margins);
    stack->addWidget(page);
    return page;
}

// The parent must already have a layout, as the widget is placed by it. Widgets therefore appear
// in the order of the calls.
template <typename Widget>
Widget* addTo(QWidget* parent, const QString& objectName)
{
    auto* widget = createNamed<Widget>(objectName, parent);
    parent->layout()->addWidget(widget);
    return widget;
}

} // namespace

QueueBrowserForm::QueueBrowserForm(QMainWindow& window)
    : m_window(window)
{
    window.setObjectName("CQueueBrowserWindow");
    createPages();
    createMenus();
    retranslateUi();
}

void QueueBrowserForm::createPages()
{
    auto* mainWidget = createNamed<QWidget>("mainWidget", &m_window);
    createColumn(mainWidget);
    m_window.setCentralWidget(mainWidget);

    mainStackedWidget = addTo<QStackedWidget>(mainWidget, "mainStackedWidget");
    // Comes before the other two pages, so that the browser gets index 0 and is the page shown at
    // the start.
    createBrowserPage();
    wFilePreviewPage = addPage(mainStackedWidget, "wFilePreviewPage");
    wProcessingPreviewPage = addPage(mainStackedWidget, "wProcessingPreviewPage");

    // A stack is as wide as its widest page, shown or not. Where the window's least size gives way to a small screen,
    // as at twice the size on one 1600 pixels wide, the processing preview's settings and bar kept the browser, with
    // its Process button, beyond the screen's edge.
    const auto sizeByShownPage = [stack = mainStackedWidget](int shown) {
        // With page 1 of three shown, page 1 gets Preferred while 0 and 2 get Ignored, which takes
        // their size hints out of the stack's own. The loop reaches only pages already added, so
        // it has to run after all three are in.
        for (int page = 0; page < stack->count(); ++page) {
            const auto policy = page == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            stack->widget(page)->setSizePolicy(policy, policy);
        }
    };
    // The first page became current when it was added, before the connection below existed, so the
    // policies are set once by hand.
    sizeByShownPage(mainStackedWidget->currentIndex());
    QObject::connect(mainStackedWidget, &QStackedWidget::currentChanged, mainStackedWidget, sizeByShownPage);
}

// Stack and bar share the page's column. The bar's height is fixed, so the stack takes the rest,
// and the bar stays put when the stack changes between lightbox and queue.
void QueueBrowserForm::createBrowserPage()
{
    wQBrowserPage = addPage(mainStackedWidget, "wQBrowserPage");
    swFileModeStackedWidget = addTo<QStackedWidget>(wQBrowserPage, "swFileModeStackedWidget");
    bottomToolBar = addTo<BottomToolBar>(wQBrowserPage, "bottomToolBar");
    bottomToolBar->setFixedHeight(kBottomToolBarHeight);

    wLocalDrivePage = addPage(swFileModeStackedWidget, "wLocalDrivePage");
    // wLocalDrivePage has to be set by now, because createLightboxToolBar uses it as the parent of
    // the bar.
    wLocalDrivePage->layout()->addWidget(createLightboxToolBar());
    localDriveWidget = addTo<QWidget>(wLocalDrivePage, "localDriveWidget");
    localDriveWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    createColumn(localDriveWidget);

    // Not made with addPage, because this page creates its own column in its constructor and fits
    // the margins to its width.
    wProcessingQueuePage = createNamed<ProcessingQueuePage>("wProcessingQueuePage", swFileModeStackedWidget);
    swFileModeStackedWidget->addWidget(wProcessingQueuePage);
    vProcessingQueueView = addTo<ProcessingQueueView>(wProcessingQueuePage, "vProcessingQueueView");
}

// Fills the bar from left to right. The loop at the end finds the buttons through their parent, so
// a new button must be created before it.
QWidget* QueueBrowserForm::createLightboxToolBar()
{
    auto* bar = lightboxToolBar = createNamed<LightboxToolBar>("wLocalDriveToolBar", wLocalDrivePage);
    bar->setFixedHeight(kLightboxToolBarHeight);
    QHBoxLayout* row = createRow(bar, {kToolBarGap, 0, kToolBarGap, 0}, kToolBarGap);

    pbBrowseLocalDisk = addTo<QPushButton>(bar, "pbBrowseLocalDisk");
    bar->setAddButton(pbBrowseLocalDisk);
    pbClearTumbnails = addTo<QPushButton>(bar, "pbClearTumbnails");
    // This stretch and the one after the label share the spare width equally, which keeps the
    // label midway between the two groups of buttons.
    row->addStretch();
    lbActualSelection = addTo<QLabel>(bar, "lbActualSelection");
    row->addStretch();
    pbSelectAll = addTo<QPushButton>(bar, "pbSelectAll");
    sortingButton = addTo<QPushButton>(bar, "sortingButton");
    pbFilter = addTo<QPushButton>(bar, "pbFilter");

    // A click leaves the keyboard with the photographs.
    for (QPushButton* button : bar->findChildren<QPushButton*>())
        button->setFocusPolicy(Qt::TabFocus);
    return bar;
}

// QT_TRANSLATE_NOOP marks a text for the translation tools and returns it unchanged. The actions
// stay without text until retranslateUi looks up each source under the same context.
void QueueBrowserForm::createMenus()
{
    menuBar = m_window.menuBar();
    menuBar->setObjectName("menuBar");

    // clang-format off
    QMenu* file = addMenu("menu_File", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "&File"));
    actionInstall_LrC_plug_in = addAction(file, "actionInstall_LrC_plug_in",
        QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Install plug-in for Adobe Lightroom Classic"));
    actionShow_LrC_dialog = addAction(file, "actionShow_LrC_dialog",
        QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Show Adobe Lightroom Classic dialog"));
    actionAddPhotos = addAction(file, "actionAddPhotos",
        QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Add photos to Lightbox"));
    actionAddFolderWitPhotos = addAction(file, "actionAddFolderWitPhotos",
        QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Add all photos from folder"));
    file->addSeparator();
    actionPreferences = addAction(file, "actionPreferences", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Preferences"));
    file->addSeparator();
    actionQuit = addAction(file, "actionQuit", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Exit"));

    QMenu* edit = addMenu("menuEdit", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "&Edit"));
    actionSelectAll = addAction(edit, "actionSelectAll", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Select All"));

    QMenu* optics = addMenu("menuOpticsModules", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Arvo Optics Modules"));
    actionOpticalModules = addAction(optics, "actionOpticalModules",
        QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Arvo Optics Modules"));

    QMenu* help = addMenu("menuHelp", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "&Help"));
    actionOnlineUserGuide = addAction(help, "actionOnlineUserGuide",
        QT_TRANSLATE_NOOP("CQueueBrowserWindow", "%1 Online User Guide"));
    actionKeyboardShortcuts = addAction(help, "actionKeyboardShortcuts",
        QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Keyboard Shortcuts"));
    actionHelp = addAction(help, "actionHelp", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Help"));
    actionCheck_for_updates = addAction(help, "actionCheck_for_updates",
        QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Check for updates"));
    // The doubled ampersand shows as a single one; a lone one would mark an access key.
    actionSupportedCameraAndLenses = addAction(help, "actionSupportedCameraAndLenses",
        QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Supported Cameras && Lenses"));
    help->addSeparator();
    actionAbout = addAction(help, "actionAbout", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "About %1"));
    actionOnboarding = addAction(help, "actionOnboarding", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Arvo Hub"));
    // clang-format on

    edit->menuAction()->setVisible(false);
    actionSelectAll->setShortcut(QKeySequence::SelectAll);
    actionPreferences->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    actionPreferences->setMenuRole(QAction::PreferencesRole);
    actionAbout->setMenuRole(QAction::AboutRole);
    actionQuit->setMenuRole(QAction::QuitRole);
    // The queue page hides the menu bar, and with it the shortcuts that only its menus carry.
    m_window.addActions({actionPreferences, actionOpticalModules});
}

// menuBar->addMenu returns the action that stands for the menu, and setting its text sets the
// title. Titles and entries can thus share one list of captions.
QMenu* QueueBrowserForm::addMenu(const char* objectName, const char* title)
{
    auto* menu = createNamed<QMenu>(objectName, menuBar);
    m_captions.append({menuBar->addMenu(menu), title});
    return menu;
}

// The window is the parent and so owns the action; the menu only lists it. The text is stored
// here, not set.
QAction* QueueBrowserForm::addAction(QMenu* menu, const char* objectName, const char* text)
{
    auto* action = new QAction(&m_window);
    action->setObjectName(objectName);
    menu->addAction(action);
    m_captions.append({action, text});
    return action;
}

void QueueBrowserForm::retranslateUi()
{
    m_window.setWindowTitle(kApplicationName);
    // The name goes in after the translation, because the lookup needs the source as it was
    // marked: "About %1" is translated first, then %1 is replaced. Texts without %1 pass through
    // unchanged.
    for (const auto& [action, sourceText] : m_captions)
        action->setText(CQueueBrowserWindow::tr(sourceText).replace("%1", kApplicationName));

    // The shortcuts go through tr as well, so a translation can choose other keys.
    actionAddPhotos->setShortcut(CQueueBrowserWindow::tr("Ctrl+O"));
    actionAddFolderWitPhotos->setShortcut(CQueueBrowserWindow::tr("Ctrl+Shift+O"));
    actionQuit->setShortcut(CQueueBrowserWindow::tr("Alt+F4"));

    lightboxToolBar->setAddButtonText(CQueueBrowserWindow::tr("Add photos to Lightbox"));
    pbClearTumbnails->setText(CQueueBrowserWindow::tr("Clear Lightbox"));
    // These two show only an icon.
    for (const auto& [button, name] : {std::pair(sortingButton, CQueueBrowserWindow::tr("Sort")),
                                       std::pair(pbFilter, CQueueBrowserWindow::tr("Filter"))}) {
        button->setToolTip(name);
        button->setAccessibleName(name);
    }
    bottomToolBar->retranslate();
}
