/*
 * Builds a message box from a header with a mark and a title, a column for the message, and a
 * footer with a left and a right row of buttons. create() makes the shell, and createWarning() and
 * createInfoWithDontShowAgain() also fill the column. The caller then adds the buttons with
 * addButton() and shows the box itself. A click is first noted in m_clickedButton and then passed
 * to the receiver. The footer depends on the stretches that create() puts into the right row, so a
 * box must come from there.
 */
#include "app/controls/FramelessMessageBox.h"

#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSvgWidget>
#include <QTextEdit>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kMinimumWidth = 388;
constexpr int kHeaderHeight = 92;
constexpr int kButtonGap = 11;
constexpr int kHeaderButtonBalance = 20;
constexpr int kMessageMargin = 25;
constexpr int kMostWarningLines = 10;
constexpr int kLeastWarningLines = 3;

/// Asks for its most height, and gives way down to its least where the screen is too short for the box.
class WarningTextArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    // The height follows setMaximumHeight(), so a maximum must be set; without one the area would
    // ask for QWIDGETSIZE_MAX.
    QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), maximumHeight()}; }
};

QLabel* createLabel(const QString& objectName, const QString& text, Qt::Alignment alignment, QWidget* box)
{
    auto* label = createNamed<QLabel>(objectName, box);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    return label;
}

} // namespace

FramelessMessageBox::FramelessMessageBox(QWidget* parent, const QString& iconPath, const QString& title)
    : CKTBaseDialog(parent, {}, true)
    , m_messageLayout(createColumn(nullptr, {kMessageMargin, 14, kMessageMargin, 0}))
    , m_leftButtons(createRow())
    , m_rightButtons(createRow(nullptr, {}, kButtonGap))
{
    setObjectName("uiFramelessMessageBox");
    auto* frame = createNamed<QWidget>("wRoundedBorder", this);
    createColumn(this)->addWidget(frame);

    auto* header = createNamed<QWidget>("wHeader", frame);
    header->setFixedHeight(kHeaderHeight);
    auto* titleLabel = createNamed<QLabel>("lbTitle", header);
    titleLabel->setText(title);
    m_headerLayout = createRow(header, {11, 0, 11, 0}, 16);
    m_headerLayout->addStretch();
    m_headerLayout->addWidget(createSvgWidget("wMark", iconPath, header, {34, 34}));
    m_headerLayout->addWidget(titleLabel);
    m_headerLayout->addStretch();

    auto* footer = createRow(nullptr, {25, 30, 25, 26});
    footer->addLayout(m_leftButtons);
    // The right row takes the width that the left one leaves, which gives its stretches room to
    // push the buttons.
    footer->addLayout(m_rightButtons, 1);

    auto* column = createColumn(frame);
    // A strut in a column sets its least width, so a short message does not make the box narrower
    // than this.
    column->addStrut(kMinimumWidth);
    column->addWidget(header);
    column->addLayout(m_messageLayout, 1);
    column->addLayout(footer);
}

FramelessMessageBox* FramelessMessageBox::create(QWidget* parent, const QString& iconPath, const QString& title,
                                                 Qt::Alignment buttonsAlignment)
{
    auto* box = new FramelessMessageBox(parent, iconPath, title);
    // The stretch at index 0 pushes the buttons to the right. A second one after them centres them
    // instead. Other alignments than exactly AlignCenter leave the buttons at the right.
    box->m_rightButtons->addStretch();
    if (buttonsAlignment == Qt::AlignCenter)
        box->m_rightButtons->addStretch();
    return box;
}

FramelessMessageBox* FramelessMessageBox::createWarning(QWidget* parent, const QString& title, const QString& text,
                                                        const QString& textStyle, const QString& additionalText,
                                                        const QString& additionalStyle, const QStringList& items,
                                                        Qt::Alignment alignment)
{
    LOG_DEBUG("Show warning message box: ", text, " ", additionalText);
    FramelessMessageBox* box = create(parent, ":/icons/Message/alert_icon.svg", title, Qt::AlignCenter);
    box->addWarningLabel("lbMainWarningMessage", text, textStyle, alignment);
    if (!additionalText.isEmpty())
        box->addWarningLabel("lbAdditionalWarningMessage", additionalText, additionalStyle, alignment);
    box->m_messageLayout->addSpacing(10);
    if (!items.isEmpty())
        box->addItemList(items);
    return box;
}

FramelessMessageBox* FramelessMessageBox::createInfoWithDontShowAgain(QWidget* parent, const QString& title,
                                                                      const QString& text,
                                                                      Qt::Alignment buttonsAlignment,
                                                                      Qt::Alignment textAlignment,
                                                                      const QString& settingsKey)
{
    // The user has ticked the box for this key before, so there is nothing to show, and the caller
    // must be ready for null. An empty key skips this test and leaves out the check box too.
    if (!settingsKey.isEmpty() && CSettings().value(settingsKey, false).toBool())
        return nullptr;

    FramelessMessageBox* box = create(parent, ":/icons/CrashSender/done_check.svg", title, buttonsAlignment);
    // This stretch and the one at the end keep the message, with its check box, in the middle of
    // the column's height.
    box->m_messageLayout->addStretch();
    box->addLabel("lbInfoMessage", text, textAlignment);
    if (!settingsKey.isEmpty())
        box->addDontShowAgainCheckBox(settingsKey);
    box->m_messageLayout->addStretch();
    return box;
}

void FramelessMessageBox::setMark(const QString& iconPath)
{
    // Found by its object name, so renaming the mark in the constructor would make this do
    // nothing.
    if (auto* mark = findChild<QSvgWidget*>("wMark"))
        mark->load(iconPath);
}

QLabel* FramelessMessageBox::addLabel(const QString& objectName, const QString& text, Qt::Alignment alignment)
{
    QLabel* label = createLabel(objectName, text, alignment, this);
    m_messageLayout->addWidget(label);
    return label;
}

void FramelessMessageBox::addWarningLabel(const QString& objectName, const QString& text, const QString& style,
                                          Qt::Alignment alignment)
{
    QLabel* label = createLabel(objectName, text, alignment, this);
    // Set before the text is measured, so that a file name with angle brackets counts and shows as
    // it is written.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    // The style may change the font, and the metrics used from here on must be those of the final
    // one.
    label->ensurePolished();
    // A name too long for the box would widen it beyond the screen.
    label->setText(breakableWords(text, label->fontMetrics(), kMinimumWidth - 2 * kMessageMargin));
    const int most = kMostWarningLines * label->fontMetrics().lineSpacing();
    // The column is 388 - 2 * 25 = 338 wide. With a line spacing of 16 a text of up to 160 pixels
    // goes in as a plain label, and a taller one gets an area that scrolls.
    if (label->heightForWidth(kMinimumWidth - 2 * kMessageMargin) <= most) {
        m_messageLayout->addWidget(label);
        return;
    }

    // A box may be no taller than the screen, which cut a longer text off and laid it over the text above it. On a
    // short screen the text gives up room, down to a few lines, rather than push the list and the buttons off.
    auto* area = new WarningTextArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the label take the viewport's width, so that it wraps there instead of running off to
    // the side, where no scroll bar would reach it.
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    // With a line spacing of 16 the area can shrink from 160 to 48 pixels.
    area->setMinimumHeight(kLeastWarningLines * label->fontMetrics().lineSpacing());
    area->setMaximumHeight(most);
    // The area takes the label over from the box, and deletes it with itself.
    area->setWidget(label);
    m_messageLayout->addWidget(area);
}

QTextEdit* FramelessMessageBox::addScrollingText(const QString& objectName, const QString& text, const QString& style)
{
    auto* const edit = createNamed<QTextEdit>(objectName, this);
    edit->setReadOnly(true);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->viewport()->setAutoFillBackground(false);
    edit->setStyleSheet(style);
    // A run of characters without a break, as a trace may hold, is broken too.
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->document()->setDefaultTextOption(option);
    // Plain text, so that markup in it is shown and not interpreted.
    edit->setPlainText(text);
    // The stretch gives this text the column's spare height, and what still does not fit is
    // scrolled.
    m_messageLayout->addWidget(edit, 1);
    return edit;
}

void FramelessMessageBox::addItemList(const QStringList& items)
{
    auto* list = createNamed<QListWidget>("warningItemList", this);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // A long name loses its middle, as there is no sideways scrolling; its tool tip still holds
    // the whole.
    list->setTextElideMode(Qt::ElideMiddle);
    for (const QString& text : items)
        (new QListWidgetItem(text, list))->setToolTip(literalToolTip(text));

    m_messageLayout->addSpacing(3);
    m_messageLayout->addWidget(list);
    m_messageLayout->addSpacing(17);
}

void FramelessMessageBox::addDontShowAgainCheckBox(const QString& settingsKey)
{
    auto* checkBox = createNamed<QCheckBox>("dontShowAgainCheckBox", this);
    checkBox->setText(tr("Do not show again"));
    // The choice is stored at the click, whichever button closes the box later, and unticking
    // stores false again. The key is captured by value because the lambda outlives this call.
    connect(checkBox, &QCheckBox::clicked, this,
            [settingsKey](bool checked) { CSettings().setValue(settingsKey, checked); });
    // This is the spacing of the whole column, so it also parts the items added earlier.
    m_messageLayout->setSpacing(20);
    m_messageLayout->addWidget(checkBox);
}

FramelessMessageBoxButton* FramelessMessageBox::addButton(const FramelessMessageBoxButtonInfo& info)
{
    ASSERT_X_RETURN_VALUE(info.role != FramelessMessageBoxButtonRole::None, nullptr);
    auto* button = new FramelessMessageBoxButton(info.text, this, info.role);
    button->setObjectName(info.objectName);

    // First, so that the receiver and the box's finished() signal already see which button it was.
    connect(button, &QPushButton::clicked, this, [this, button] { m_clickedButton = button; });
    // A string-based connection, so the member must be given with SLOT() or SIGNAL(). A null
    // receiver or member, or a signature that the receiver lacks, leaves this false.
    const bool connected =
        info.receiver && info.member && connect(button, SIGNAL(clicked()), info.receiver, info.member);
    ASSERT_X(connected);

    if (info.role == FramelessMessageBoxButtonRole::Header)
        placeInHeader(button, info.placeRight);
    else
        placeInFooter(button, info.placeRight);
    return button;
}

void FramelessMessageBox::placeInHeader(QPushButton* button, bool right)
{
    button->setAutoDefault(false);
    // Index -1 appends and 0 puts first. A button at the right end is matched by a spacing at the
    // left end, and the other way round, which keeps the title near the centre.
    m_headerLayout->insertWidget(right ? -1 : 0, button, 0, Qt::AlignTop);
    m_headerLayout->insertSpacing(right ? 0 : -1, kHeaderButtonBalance);
}

void FramelessMessageBox::placeInFooter(QPushButton* button, bool right)
{
    // A minimum width alone would let the layout squeeze a longer text.
    button->setMinimumWidth(std::max(80, button->sizeHint().width()));
    button->setFixedHeight(36);
    // Index 1 lies just behind the leading stretch, so a later button lands to the left of the
    // earlier ones: adding A and then B shows B, A. The left row keeps the order of adding.
    if (right)
        m_rightButtons->insertWidget(1, button);
    else
        m_leftButtons->addWidget(button);
}

void FramelessMessageBox::setMessageContentsMargins(const QMargins& margins)
{
    m_messageLayout->setContentsMargins(margins);
}

void FramelessMessageBox::showEvent(QShowEvent* event)
{
    // Read before the base class handles the event, so that the answer does not depend on what it
    // changes there. shown() follows that handling, and a later showing does not emit it.
    const bool first = isFirstTimeShown();
    CKTBaseDialog::showEvent(event);
    if (first)
        emit shown();
}
