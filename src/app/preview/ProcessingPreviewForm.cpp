// The widgets of the processing preview page and their places.

#include "app/preview/ProcessingPreview.h"

#include "app/common/AppContext.h"
#include "app/controls/FormParts.h"
#include "app/controls/WarningWidget.h"
#include "app/panels/CollectionWidget.h"
#include "app/panels/DestinationWidget.h"
#include "app/panels/ImportConfigExport.h"
#include "app/panels/ImportConfigFileRenaming.h"
#include "app/panels/ImportConfigOpticalCorrections.h"
#include "app/panels/ImportConfigOutputFormat.h"
#include "app/panels/PanelParts.h"
#include "app/panels/ProcessingGroup.h"
#include "app/panels/SettingsPanels.h"
#include "app/preview/ProcessingPreviewBottomBar.h"
#include "app/preview/ProcessingPreviewWidget.h"
#include "app/processing/ProcessManager.h"
#include "app/viewer/FilmStripToggle.h"
#include "app/viewer/FilmStripWidget.h"
#include "utils/widgets/IconTextButton.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QScrollArea>
#include <QShowEvent>

#include <algorithm>
#include <utility>

using namespace ARVO_Brisav4;

namespace {

// Builds the page's picture column, settings column and button row, and lays the close button, the
// film strip's tab and the hints over the picture. The floating parts are in no layout: an event
// filter on the preview moves the buttons whenever the picture is resized, and each hint is
// adjusted when it reports its move to the corner. createPictureColumn has to run before
// createFloatingButtons, which needs m_preview. Lightroom preview mode shows the collection panel
// and hides the Add to Queue button.
constexpr QMargins kPanelMargins(22, 0, 20, 0);
constexpr QMargins kButtonMargins(22, 3, 20, 3);
constexpr int kGapBetweenButtons = 8;
constexpr QSize kCloseButtonSize(28, 28);
/// From the top of the film strip's tab to the bottom of the picture.
constexpr int kToggleRise = 22;
/// Between a hint and the film strip's tab above which it stands.
constexpr int kHintGap = 10;

// Settings keys: whether a hint was dismissed.
constexpr char kAutoUpdateHintKey[] = "autoUpdateProcessingPreview";
constexpr char kLumivoHintKey[] = "lumivoWarningWidgetSetting";

bool isLightroomPreview()
{
    return applicationKind() == ApplicationKind::LightroomPreview;
}

} // namespace

QWidget* ProcessingPreview::createPictureColumn()
{
    auto* widget = createNamed<QWidget>("horizontalWidget", this);
    m_preview = createNamed<ProcessingPreviewWidget>("preview", widget);
    m_filmStrip = createNamed<CFilmStripWidget>("filmStrip", widget);
    m_filmStrip->setFixedHeight(CFilmStripWidget::kHeight);
    m_bottomBar = createNamed<ProcessingPreviewBottomBar>("bottomBar", widget);

    QVBoxLayout* column = createColumn(widget);
    // Only the preview stretches, so it takes up the height that the film strip gives up when
    // folded.
    column->addWidget(m_preview, 1);
    column->addWidget(m_filmStrip);
    column->addWidget(m_bottomBar);
    return widget;
}

QWidget* ProcessingPreview::createSettingsArea()
{
    m_panels = std::make_unique<SettingsPanels>(this);
    // The order here is the order on the page, with a line after each panel.
    const std::pair<QWidget*, const char*> panelsAndLines[] = {
        {m_panels->method, "line"},        {m_panels->optics, "line_2"},   {m_panels->format, "line_3"},
        {m_panels->destination, "line_4"}, {m_panels->renaming, "line_5"}, {m_panels->exporting, "lineAfterExport"}};
    QWidgetList widgets;
    for (const auto& [panel, lineName] : panelsAndLines)
        widgets << panel << createLine(lineName, this);
    // Taken before the collection panel is appended, while the last widget is still the line after
    // the export panel.
    QWidget* lineAfterExport = widgets.last();
    widgets << m_panels->collection;

    QScrollArea* area = createScrolledColumn("processSettingsScrollArea", widgets, this);
    area->widget()->layout()->setContentsMargins(kPanelMargins);
    // This line and the collection panel depend on the same condition in opposite ways, so one of
    // the two shows at a time.
    lineAfterExport->setHidden(isLightroomPreview());
    m_panels->collection->setVisible(isLightroomPreview());
    return area;
}

QWidget* ProcessingPreview::createButtons()
{
    auto* frame = createNamed<QFrame>("buttonFrame", this);
    m_addToQueue = createDialogButton("pbAddToQueue", {}, ButtonRank::Alternative, frame);
    m_processNow = createDialogButton("pbProcessNow", {}, ButtonRank::Main, frame);
    m_processNow->setDefault(true);

    QHBoxLayout* row = createRow(frame, kButtonMargins, kGapBetweenButtons);
    if (isLightroomPreview()) {
        // A hidden button takes no room in the row, so this stretch fills its share and Process
        // Now keeps to the right half.
        row->addStretch(1);
        m_addToQueue->hide();
    }
    row->addWidget(m_addToQueue, 1);
    row->addWidget(m_processNow, 1);
    connect(m_addToQueue, &QPushButton::clicked, this, &ProcessingPreview::onAddToQueue);
    connect(m_processNow, &QPushButton::clicked, this, &ProcessingPreview::onProcessNow);

    const CProcessManager& manager = CProcessManager::instance();
    // A run already under way has sent its start signal before this connection exists, so the
    // first state is asked for; the signals keep it up to date afterwards.
    m_processNow->setHidden(manager.isProcessingInprogress());
    connect(&manager, &CProcessManager::processingStarted, m_processNow, &QWidget::hide);
    connect(&manager, &CProcessManager::processingFinished, m_processNow, &QWidget::show);
    // A batch that has ended has taught the estimates what it cost.
    connect(&manager, &CProcessManager::processingFinished, this, &ProcessingPreview::updateEstimates);
    return frame;
}

// Both buttons are children of the page and not of the picture column. Qt stacks a new child above
// its older siblings, so they have to be created after the column to lie over it.
void ProcessingPreview::createFloatingButtons()
{
    auto* close = createNamed<CIconTextButton>("closeButton", this);
    close->setIconTextStyle(CIconTextButton::Filling);
    close->changeIcons(":/icons/FilePreview/close_out.svg", ":/icons/FilePreview/close_hover.svg", {},
                       ":/icons/FilePreview/close_down.svg");
    close->setFixedSize(kCloseButtonSize);
    close->setIconSize(kCloseButtonSize);
    connect(close, &QPushButton::clicked, this, &ProcessingPreview::onCloseRequested);
    m_closeButton = close;

    m_filmStripToggle = new FilmStripToggle(this);
    connect(m_filmStripToggle, &QPushButton::clicked, this, &ProcessingPreview::toggleFilmStrip);
    m_preview->installEventFilter(this);
}

bool ProcessingPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has set the new size by the time the resize event is delivered, so the buttons can be
    // placed from it here. The event is not consumed and still reaches the preview.
    if (watched == m_preview && event->type() == QEvent::Resize)
        positionFloatingButtons();
    return QWidget::eventFilter(watched, event);
}

// A hint goes to the picture's corner, which on a narrow picture lies under the film strip's tab: the tab would
// cover its buttons, so the hint stands above it. On a low picture, as at twice the size, it would reach up under the
// close button: there it leaves out its picture so as to be read whole.
void ProcessingPreview::keepClearOfFloatingButtons(WarningWidget& hint) const
{
    const QWidget* host = hint.parentWidget();
    // The tab is placed in the page's coordinates and the hint in its parent's, so the tab is
    // mapped before they are compared.
    const QRect tab(host->mapFrom(this, m_filmStripToggle->pos()), m_filmStripToggle->size());
    const bool overTab = hint.x() <= tab.right() && hint.geometry().right() >= tab.left();
    // The bottom is exclusive, hence the + 1: QRect::bottom() is 399 for a hint at y 300 with
    // height 100. Clear of the tab, bottom is 400 and the hint stays at 300. Over a tab whose top
    // is at 378, bottom is 368 and the hint moves up to 268.
    const int bottom = overTab ? tab.top() - kHintGap : hint.geometry().bottom() + 1;
    const int top = host->mapFrom(this, m_closeButton->geometry().bottomLeft()).y() + kHintGap;
    if (hint.height() > bottom - top)
        hint.setCompact(true);
    // The height is read again, as the compact form may be lower. If the hint still does not fit,
    // top wins: it stays clear of the close button and may reach down over the tab.
    hint.move(hint.x(), std::max(top, bottom - hint.height()));
}

// The picture's size is used directly as page coordinates, which relies on the picture starting at
// the page's top left corner. For a picture of 1000 by 600, the close button goes to x 972 and the
// tab to y 578, centred across.
void ProcessingPreview::positionFloatingButtons()
{
    const QSize picture = m_preview->size();
    m_closeButton->move(picture.width() - m_closeButton->width(), 0);
    m_filmStripToggle->move((picture.width() - m_filmStripToggle->width()) / 2, picture.height() - kToggleRise);
}

void ProcessingPreview::toggleFilmStrip()
{
    // isHidden() tells whether the strip itself was hidden, whereas isVisible() would also be
    // false while the page is not shown. Folding resizes the preview, and that moves the floating
    // buttons through the event filter.
    const bool folded = !m_filmStrip->isHidden();
    m_filmStrip->setHidden(folded);
    m_filmStripToggle->setFolded(folded);
}

void ProcessingPreview::showHints()
{
    // Hints from an earlier call go first, so repeated calls do not pile them up. They are deleted
    // at once, so this must not be called from a hint's own signal.
    qDeleteAll(m_preview->findChildren<WarningWidget*>());

    if (!WarningWidget::isDismissed(kAutoUpdateHintKey)) {
        WarningWidget* hint = WarningWidget::create(
            WarningWidget::Offer, ":/icons/FilePreview/auto_preview_message_icon.png", tr("Auto update preview"),
            tr("Enable Auto Preview mode to automatically update your preview as you adjust parameters.\nActivate "
               "this option now or later in the application preferences."),
            kAutoUpdateHintKey, m_preview);
        connect(hint, &WarningWidget::enableClicked, this, &ProcessingPreview::enableAutoPreviewClicked);
        // Connected before show(), so that a move made while showing is not missed. The connection
        // ends with the hint, so the captured pointer is not used after it.
        connect(hint, &WarningWidget::movedToCorner, this, [this, hint] { keepClearOfFloatingButtons(*hint); });
        hint->show();
    }
    if (!WarningWidget::isDismissed(kLumivoHintKey)) {
        WarningWidget* hint = WarningWidget::create(
            WarningWidget::Notification, ":/icons/FilePreview/lumivo_message_icon.png",
            tr("Lumivo Preview (only for JPEG)"),
            tr("Toggle Lumivo Preview to get visual feedback on how this feature balances the overall exposure of "
               "your image, and adjust the settings according to your needs.\nNote: Lumivo can only be applied to "
               "JPEG output"),
            kLumivoHintKey, m_preview);
        connect(hint, &WarningWidget::movedToCorner, this, [this, hint] { keepClearOfFloatingButtons(*hint); });
        hint->show();
    }
}

void ProcessingPreview::showEvent(QShowEvent* event)
{
    // A spontaneous event comes from the window system, as when a minimized window is restored;
    // the hints are still there then and are not rebuilt.
    if (!event->spontaneous())
        showHints();
    // Outside the condition because hideEvent switches the menu off for spontaneous events too, so
    // a restored window has to get it back.
    m_filmStrip->setIsShowContextMenu(true);
}

void ProcessingPreview::hideEvent(QHideEvent*)
{
    m_filmStrip->setIsShowContextMenu(false);
}

void ProcessingPreview::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Needed once after createButtons as well, since the buttons are created without text. A hidden
// page leaves its hints alone, because showEvent builds them anew in the language of that moment.
void ProcessingPreview::retranslate()
{
    m_addToQueue->setText(tr("Add to Queue"));
    m_processNow->setText(tr("Process Now"));
    if (isVisible())
        showHints();
}
