/*
 * Arranges the widgets made by the base class into a title row and a progress row, and adds the
 * destination below them and a close button. The folders have to be set before the widget is
 * shown, because showEvent() writes the destination text and shortens a single path to suit the
 * width of the bar at that moment. A shortened path gets a tool tip that is given the full one.
 * The close button's container is hidden until finish() finds errors, and reset() hides it again.
 */
#include "app/controls/ProgressWidgetProcessDialog.h"

#include "app/controls/HelpToolTip.h"
#include "app/controls/ProgressErrorCounter.h"
#include "app/controls/ProgressLine.h"
#include "app/controls/RichText.h"
#include "app/controls/ToolTipActions.h"
#include "resources/Palette.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QSvgWidget>
#include <QToolButton>
#include <QUrl>
#include <QtMath>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kControlsWidth = 50;
constexpr int kLeadingFolders = 3;
constexpr double kPathShareOfBar = 0.9;

} // namespace

ProgressWidgetProcessDialog::ProgressWidgetProcessDialog(QWidget* parent)
    : ProgressWidgetProcessBase(parent)
    , m_closeButtonContainer(createNamed<QWidget>("closeButtonContainer", this))
    , m_savingToLabel(createNamed<QLabel>("lbSavingTo", this))
{
    setObjectName("uiProgressWidgetProcessDialog");

    auto* line = createNamed<QFrame>("line", this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);

    m_savingToLabel->setTextFormat(Qt::RichText);
    auto* link = createNamed<QLabel>("lbOpenDestinationFolder", this);
    link->setText(RichText::link("openDestinationFolderLink", tr("Open destination folder"), Palette::textSoft,
                                 "RobotoRegular", 11));
    link->setContextMenuPolicy(Qt::NoContextMenu);
    connect(link, &QLabel::linkActivated, this, &ProgressWidgetProcessDialog::onOpenDestinationFolderLinkActivated);

    auto* column = createColumn(this, {20, 16, 20, 25}, 6);
    column->addLayout(createTitleRow());
    column->addWidget(line);
    column->addLayout(createProgressRow());
    column->addWidget(m_savingToLabel, 0, Qt::AlignLeft);
    column->addWidget(link, 0, Qt::AlignLeft);
}

ProgressWidgetProcessDialog::~ProgressWidgetProcessDialog() = default;

QLayout* ProgressWidgetProcessDialog::createTitleRow()
{
    auto* closeButton = createNamed<QToolButton>("closeButton", m_closeButtonContainer);
    closeButton->setFixedSize(16, 16);
    closeButton->setCursor(Qt::PointingHandCursor);
    connect(closeButton, &QToolButton::clicked, this, &ProgressWidgetProcessDialog::closeClicked);
    createColumn(m_closeButtonContainer)->addWidget(closeButton, 0, Qt::AlignTop);
    m_closeButtonContainer->hide();

    auto* row = createRow(nullptr, {0, 0, 0, 4}, 7);
    row->addWidget(createSvgWidget("logoIcon", ":/icons/app_icon/logo_18x18.svg", this, {22, 22}));
    row->addWidget(progressLabel(), 1);
    row->addWidget(m_closeButtonContainer);
    return row;
}

QLayout* ProgressWidgetProcessDialog::createProgressRow()
{
    auto* texts = createRow(nullptr, {}, 6);
    // Keeps the row at least 21 pixels high, so that the bar does not move up when the remaining
    // time, the help icon and the error link are all hidden.
    texts->addStrut(21);
    texts->addWidget(remainingTimeLabel());
    texts->addWidget(helpWidget());
    texts->addStretch();
    texts->addWidget(errorCounter());

    auto* column = createColumn(nullptr, {0, 0, 0, 2}, 4);
    column->addLayout(texts);
    column->addWidget(progressLine());

    // A fixed width keeps the bar's length independent of which controls are showing.
    progressControls()->setFixedWidth(kControlsWidth);
    auto* row = createRow(nullptr, {}, 10);
    row->addLayout(column, 1);
    row->addWidget(progressControls(), 0, Qt::AlignBottom);
    return row;
}

void ProgressWidgetProcessDialog::setOutputDirs(const QSet<QString>& outputDirs)
{
    ASSERT_X_RETURN(!outputDirs.isEmpty(), "should be at least one output dir");
    m_outputDirs = outputDirs;
}

void ProgressWidgetProcessDialog::finish()
{
    ProgressWidgetProcessBase::finish();
    m_closeButtonContainer->setVisible(hasErrors());
}

void ProgressWidgetProcessDialog::reset()
{
    ProgressWidgetProcessBase::reset();
    // Hidden even when the base class ignores the reset because a run is going.
    m_closeButtonContainer->hide();
}

void ProgressWidgetProcessDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ASSERT_X_RETURN(!m_outputDirs.isEmpty(), "should be at least one output dir");
    // Written anew at each show, since the folders and the width of the bar may have changed. The
    // label holds rich text, so the path is escaped: a folder named "a&b" or "<x>" would otherwise
    // be read as markup.
    m_savingToLabel->setText(QString("%1<i>%2</i>").arg(tr("Saving to: "), describeDestination().toHtmlEscaped()));
}

QString ProgressWidgetProcessDialog::describeDestination()
{
    // Dropped first, so that neither "Multiple paths" nor a path that fits keeps the tool tip of
    // an earlier, shortened one.
    m_pathToolTip.reset();
    if (m_outputDirs.size() > 1)
        return tr("Multiple paths");

    // The path is shown in italics and its caption upright, so each is measured in its own font.
    // With a bar of 400 pixels and a caption of 60, the path gets 360 - 60 = 300.
    QFont italic = m_savingToLabel->font();
    italic.setItalic(true);
    const int room = qCeil(kPathShareOfBar * progressLine()->width())
                     - m_savingToLabel->fontMetrics().horizontalAdvance(tr("Saving to: "));
    const QString path = *m_outputDirs.cbegin();
    const QString shown = elidePath(path, room, QFontMetrics(italic));
    if (shown != path) {
        auto* action = new DestinationFolderToolTipAction(path, this);
        m_pathToolTip = std::make_unique<HelpToolTip>(m_savingToLabel, this, action);
    }
    return shown;
}

QString ProgressWidgetProcessDialog::elidePath(const QString& path, int maxWidth, const QFontMetrics& metrics)
{
    const auto fits = [&](const QString& text) { return metrics.boundingRect(text).width() < maxWidth; };
    if (fits(path))
        return path;

    const QStringList parts = QDir::cleanPath(path).split('/');
    // With two parts or fewer there is no folder in the middle to leave out.
    if (parts.size() > 2) {
        // Taking at most all but two parts leaves out at least one folder besides the last. The
        // empty part before a leading slash counts as one of the three: "/data/photos/old/out"
        // becomes "/data/photos/…/out", and "C:/a/b" becomes "C:/…/b".
        const QStringList head = parts.first(std::min<qsizetype>(kLeadingFolders, parts.size() - 2));
        const QString candidate = head.join('/') + "/…/" + parts.last();
        if (fits(candidate))
            return candidate;
    }
    // Whole folders were not enough, so the original path is cut by characters in its middle,
    // wherever that falls within a name.
    return metrics.elidedText(path, Qt::ElideMiddle, maxWidth);
}

void ProgressWidgetProcessDialog::onOpenDestinationFolderLinkActivated()
{
    // Opens each output folder in turn, also when the text above says only "Multiple paths".
    // as_const keeps the loop from detaching the set, which Qt shares between copies.
    for (const QString& folder : std::as_const(m_outputDirs))
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
