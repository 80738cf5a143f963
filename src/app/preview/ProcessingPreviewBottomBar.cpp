#include "app/preview/ProcessingPreviewBottomBar.h"

#include "app/common/TextFormat.h"
#include "app/common/ViewerConstants.h"
#include "app/controls/ElidedWidgets.h"
#include "app/controls/FormParts.h"
#include "app/panels/PanelParts.h"
#include "app/photos/AbstractFileItem.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/viewer/ZoomComboBox.h"
#include "utils/core/FileUtils.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr QMargins kMargins(24, 4, 24, 4);
constexpr int kMaxFileNameWidth = 350;
constexpr int kGapBetweenFacts = 12;
constexpr int kGapBetweenControls = 2;
constexpr int kGapBeforeStatus = 24;
constexpr int kGapBeforeUpdate = 8;
constexpr int kLeastStatusWidth = 180;
/// The characters of a file name that stay readable beside its ellipsis, as "nikon_d…der.dng".
constexpr int kReadableNameLength = 16;
constexpr int kLeastNameLength = 8;

} // namespace

ProcessingPreviewBottomBar::ProcessingPreviewBottomBar(QWidget* parent)
    : QFrame(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHBoxLayout* row = createRow(this, kMargins);
    addFileFacts(row);
    row->addStretch();
    // Like a fact, it is shown whole or not at all: "8…d" tells nothing.
    m_selection = createLabel("lbNumSelectedImages", {}, this);
    row->addWidget(m_selection);
    row->addStretch();
    row->addSpacing(kGapBetweenFacts);
    addViewControls(row);
    row->addSpacing(kGapBeforeStatus);
    addStatus(row);
    updateTexts();
}

void ProcessingPreviewBottomBar::addFileFacts(QHBoxLayout* row)
{
    m_fileName = createNamed<ElidedTextWidget>("elFileName", this);
    m_fileName->setMaximumWidth(kMaxFileNameWidth);
    // The facts and the gaps between them give way before the controls and the status do, as on a small screen or at
    // a large scale: a fact is shown whole or not at all (fitFacts), as a size or an aperture cut to a letter and an
    // ellipsis says nothing.
    m_size = createLabel("lbSize", {}, this);
    m_iso = createLabel("lbIso", {}, this);
    m_exposure = createLabel("lbExposure", {}, this);
    m_aperture = createLabel("lbAperture", {}, this);
    // A gap holds its width while its fact is shown, so that two facts never run together, as "12.6MBISO 200" reads as
    // another number; it goes with its fact.
    for (QWidget* fact : QWidgetList{m_fileName, m_size, m_iso, m_exposure, m_aperture}) {
        row->addWidget(fact);
        auto* gap = new QSpacerItem(kGapBetweenFacts, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        row->addSpacerItem(gap);
        m_factGaps.insert(fact, gap);
    }
}

void ProcessingPreviewBottomBar::addViewControls(QHBoxLayout* row)
{
    m_compare = createFormButton("tbCompare", this);
    m_fitToView = createFormButton("tbFitToView", this);
    m_oneToOne = createFormButton("tb1to1", this);
    m_oneToOne->setText("1:1");
    m_zoom = createNamed<ZoomComboBox>("cbZoom", this);
    for (const CustomZoomFactor& factor : customZoomFactors)
        m_zoom->addItem(factor.text, factor.percent / 100.0);
    m_previewMode = createFormButton("tbPreviewMode", this);
    m_previewMode->setCheckable(true);
    m_previewMode->setChecked(true);
    for (QWidget* control : QWidgetList{m_compare, m_fitToView, m_oneToOne, m_zoom, m_previewMode}) {
        row->addWidget(control);
        row->addSpacing(kGapBetweenControls);
    }

    connect(m_fitToView, &QPushButton::clicked, this, &ProcessingPreviewBottomBar::onFitToView);
    connect(m_oneToOne, &QPushButton::clicked, this, &ProcessingPreviewBottomBar::on1To1);
    connect(m_zoom, &QComboBox::activated, this, &ProcessingPreviewBottomBar::onCurrentZoomItemChanged);
}

void ProcessingPreviewBottomBar::addStatus(QHBoxLayout* row)
{
    auto* area = m_statusArea = createNamed<QWidget>("statusArea", this);
    m_status = createLabel("lbStatus", {}, area);
    m_update = createFormButton("pbUpdate", area);
    m_progress = createNamed<QProgressBar>("progressBar", area);
    m_progress->setTextVisible(false);

    QHBoxLayout* parts = createRow(area, {}, kGapBeforeUpdate);
    parts->addWidget(m_status);
    parts->addWidget(m_update);
    parts->addWidget(m_progress, 1);
    parts->addStretch();
    row->addWidget(area);

    hideUpdateControls();
    connect(m_update, &QPushButton::clicked, this, &ProcessingPreviewBottomBar::onUpdate);
}

void ProcessingPreviewBottomBar::setFileItem(const CAbstractFileItemPtr& item)
{
    const QFileInfo file(item->sourcePath());
    m_fileName->setText(file.fileName());
    m_size->setText(convertFileSizeToString(calculateFileSize(file)));
    m_iso->setText(isoLabel(item->isoLevel()));
    m_exposure->setText(CQueueBrowserUtils::formatExposureTime(item->exposureTime()));
    m_aperture->setText(CQueueBrowserUtils::formatAperture(item->aperture()));
    fitFacts();
}

// The name and the facts give way, rather than the bar pushing the page beside it away.
QSize ProcessingPreviewBottomBar::minimumSizeHint() const
{
    QSize least = QFrame::minimumSizeHint();
    if (!m_fileName->isHidden())
        least.rwidth() -= m_fileName->minimumWidth() + gapAfter(m_fileName);
    for (QWidget* fact : {m_size, m_iso, m_exposure, m_aperture, m_selection}) {
        if (!fact->isHidden())
            least.rwidth() -= fact->minimumSizeHint().width() + gapAfter(fact);
    }
    return least;
}

int ProcessingPreviewBottomBar::gapAfter(const QWidget* fact) const
{
    const QSpacerItem* gap = m_factGaps.value(fact);
    return gap ? gap->sizeHint().width() : 0;
}

int ProcessingPreviewBottomBar::readableNameWidth() const
{
    if (m_fileName->text().isEmpty())
        return 0;
    const int readable = QFontMetrics(m_fileName->font()).averageCharWidth() * kReadableNameLength;
    return std::min({readable, m_fileName->sizeHint().width(), kMaxFileNameWidth});
}

void ProcessingPreviewBottomBar::fitFacts()
{
    // The name names the photograph, so it keeps a readable share of what the controls and the status leave before
    // any fact is shown. Then the facts are shown in their order, the count of the selection first, as long as they
    // fit whole. One that the photograph does not tell, as the ISO of a scan, takes no gap either.
    const QList<QLabel*> facts{m_selection, m_size, m_iso, m_exposure, m_aperture};
    const auto show = [this](QWidget* fact, bool shown) {
        fact->setVisible(shown);
        if (QSpacerItem* gap = m_factGaps.value(fact))
            gap->changeSize(shown ? kGapBetweenFacts : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        layout()->invalidate();
    };
    for (QLabel* fact : facts)
        show(fact, false);
    m_fileName->ensurePolished();
    m_fileName->setMinimumWidth(0);
    show(m_fileName, true);
    const int room = width() - layout()->minimumSize().width();
    // A name cut to a few letters and an ellipsis says nothing, as at twice the size on a small screen: there it goes.
    const int least = QFontMetrics(m_fileName->font()).averageCharWidth() * kLeastNameLength;
    if (room < std::min(least, readableNameWidth()))
        show(m_fileName, false);
    m_fileName->setMinimumWidth(std::clamp(room, 0, readableNameWidth()));
    layout()->invalidate();
    for (QLabel* fact : facts) {
        if (fact->text().isEmpty())
            continue;
        show(fact, true);
        if (layout()->minimumSize().width() > width()) {
            show(fact, false);
            break;
        }
    }
}

void ProcessingPreviewBottomBar::setSelectionCount(int selected, int total)
{
    m_selectedCount = selected;
    m_totalCount = total;
    updateTexts();
}

void ProcessingPreviewBottomBar::onZoomFactorChanged(double zoomFactor, bool fitToView)
{
    if (fitToView)
        setActiveZoomControl(m_fitToView);
    else if (qFuzzyCompare(zoomFactor, m_zoom->currentData().toDouble()))
        setActiveZoomControl(m_zoom);
    else
        setActiveZoomControl(zoomFactor == 1 ? m_oneToOne : nullptr);
}

void ProcessingPreviewBottomBar::setActiveZoomControl(const QWidget* control)
{
    m_fitToView->setEnabled(control != m_fitToView);
    m_oneToOne->setEnabled(control != m_oneToOne);
    m_zoom->setEnabledState(control != m_zoom);
}

void ProcessingPreviewBottomBar::clickFitToView()
{
    m_fitToView->click();
}

void ProcessingPreviewBottomBar::onFitToView()
{
    setActiveZoomControl(m_fitToView);
    emit zoomFitToView();
}

void ProcessingPreviewBottomBar::on1To1()
{
    setActiveZoomControl(m_oneToOne);
    emit zoom1to1();
}

void ProcessingPreviewBottomBar::onCurrentZoomItemChanged(int currentIndex)
{
    bool isZoom = false;
    const double zoom = m_zoom->itemData(currentIndex).toDouble(&isZoom);
    ASSERT_X_RETURN(isZoom, "Invalid zoom combo box item data in item index: ", currentIndex);
    setActiveZoomControl(m_zoom);
    emit customZoomChangedFromComboBox(zoom);
}

void ProcessingPreviewBottomBar::onUpdate()
{
    m_status->hide();
    m_update->hide();
    m_progress->setValue(0);
    m_progress->show();
    emit askToFullyReprocessImage(*m_progress);
}

void ProcessingPreviewBottomBar::onNeedToStartPreviewProcessing()
{
    m_progress->hide();
    m_update->show();
    setPreviewStatus(true);
}

void ProcessingPreviewBottomBar::onImageFullyReprocessed()
{
    m_progress->hide();
    setPreviewStatus(false);
}

void ProcessingPreviewBottomBar::setPreviewStatus(bool needToUpdate)
{
    if (!m_progress->isHidden())
        return;
    m_needToUpdate = needToUpdate;
    updateTexts();
    setStyleFlag(m_status, "updated", !needToUpdate);
    m_status->show();
}

void ProcessingPreviewBottomBar::hideUpdateControls()
{
    m_progress->hide();
    m_update->hide();
}

// Not on showing: by then the views have begun to render, and may have asked for the Update button.
void ProcessingPreviewBottomBar::hideEvent(QHideEvent*)
{
    hideUpdateControls();
}

void ProcessingPreviewBottomBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitFacts();
}

void ProcessingPreviewBottomBar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        updateTexts();
    else if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitStatusArea();
}

// The area keeps its width whatever it shows, so that the zoom controls do not move away from under the pointer. It
// takes the width of its widest state, which differs from language to language.
void ProcessingPreviewBottomBar::fitStatusArea()
{
    m_status->ensurePolished();
    m_update->ensurePolished();
    // The label measures a text with its own margins and rounding, which the font's advance alone misses by a pixel.
    const QString shown = m_status->text();
    const auto widthOf = [this](const QString& text) {
        m_status->setText(text);
        return m_status->sizeHint().width();
    };
    const int notUpdated = widthOf(tr("● Preview not updated")) + kGapBeforeUpdate + m_update->sizeHint().width();
    const int updated = widthOf(tr("● Preview updated"));
    m_status->setText(shown);
    m_statusArea->setMinimumWidth(std::max({kLeastStatusWidth, notUpdated, updated}));
    fitFacts();
}

void ProcessingPreviewBottomBar::updateTexts()
{
    m_selection->setText(tr("%1 of %2 selected").arg(m_selectedCount).arg(m_totalCount));
    m_selection->setToolTip(literalToolTip(m_selection->text()));
    if (m_needToUpdate.has_value())
        m_status->setText(*m_needToUpdate ? tr("● Preview not updated") : tr("● Preview updated"));
    m_update->setText(tr("Update"));
    fitStatusArea();
}
