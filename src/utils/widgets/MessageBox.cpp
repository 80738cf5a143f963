/*
 * Builds modal message boxes and turns the way they are closed into a QMessageBox answer. The
 * static methods create a box on the heap, add its buttons and call run(), which measures the box,
 * blocks until it closes and deletes it. So a box must be complete before run() and must not be
 * touched after it. Buttons close the box through done() with their answer; Escape arrives as
 * Cancel.
 */
#include "utils/widgets/MessageBox.h"

#include "utils/core/Settings.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSvgWidget>
#include <QTextDocument>

#include <algorithm>

namespace ARVO_Brisav4 {
namespace {

constexpr int kMinimumWidth = 483;
constexpr int kHeightWithCheckBox = 166;
constexpr QSize kIconSize(34, 34);

constexpr auto kInfoIcon = ":/icons/messagebox/info_light_icon.svg";
constexpr auto kQuestionIcon = ":/icons/messagebox/question_mark_light_icon.svg";
constexpr auto kAlertIcon = ":/icons/Message/alert_icon.svg";

// A key that was never written reads as an empty text, which differs from this value, so the box
// is shown.
constexpr auto kDoNotShow = "0";

} // namespace

CMessageBox::CMessageBox(QWidget* parent, const QString& text, const QString& iconPath)
    : CKTBaseDialog(parent, {}, true)
{
    auto* frame = createNamed<QWidget>("roundedFrame", this);
    createColumn(this)->addWidget(frame);

    m_textLabel = createNamed<QLabel>("textLabel", frame);
    m_textLabel->setWordWrap(true);
    m_textLabel->setText(text);

    auto* message = createRow(nullptr, {}, 18);
    if (!iconPath.isEmpty())
        message->addWidget(createSvgWidget("iconWidget", iconPath, frame, kIconSize));
    message->addWidget(m_textLabel, 1);

    m_buttons = createRow(nullptr, {}, 10);
    // The stretch comes first, so buttons added after it line up at the right, and a widget
    // inserted at index 0 stands at the left.
    m_buttons->addStretch();

    auto* column = createColumn(frame, {26, 20, 26, 20}, 16);
    column->addLayout(message, 1);
    column->addLayout(m_buttons);
}

QPushButton* CMessageBox::addButton(const QString& text, const QString& objectName, QMessageBox::StandardButton answer)
{
    auto* button = createNamed<QPushButton>(objectName, this);
    button->setText(text);
    connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
    m_buttons->addWidget(button);
    return button;
}

void CMessageBox::addDefaultButton(const QString& text, const QString& objectName, QMessageBox::StandardButton answer)
{
    QPushButton* button = addButton(text, objectName, answer);
    button->setDefault(true);
    button->setFocus();
}

void CMessageBox::elide(const ElideMainTextConfig& config)
{
    // Splitting by an empty text would cut the message between all its characters.
    if (config.text.isEmpty())
        return;
    m_textLabel->ensurePolished();
    const QString shortened = m_textLabel->fontMetrics().elidedText(config.text, Qt::ElideMiddle, config.width);

    // Only the text around the piece decides whether the message is markup.
    const QStringList around = m_textLabel->text().split(config.text);
    const bool markup = Qt::mightBeRichText(around.join(QString()));
    m_textLabel->setTextFormat(markup ? Qt::RichText : Qt::PlainText);
    // For rich text the piece is escaped after it was shortened, so that no entity is cut in two.
    // A message that does not contain the piece comes back whole, and one that contains it twice
    // has both shortened.
    m_textLabel->setText(around.join(markup ? shortened.toHtmlEscaped() : shortened));
}

QMessageBox::StandardButton CMessageBox::run(int height)
{
    ensurePolished();
    const int width = std::max(kMinimumWidth, layout()->totalMinimumSize().width());
    setMinimumWidth(width);
    // heightForWidth() gives the height that the wrapped text needs at this width, or -1 if the
    // layout does not depend on the width, and then the requested height wins. A request of 166
    // with a text that needs 210 gives 210.
    setFixedHeight(std::max(height, heightForWidth(width)));
    resize(minimumSize());

    // The parent may be destroyed while exec() runs and take the box with it. The pointer is null
    // then, and the delete does nothing.
    const QPointer<CMessageBox> box = this;
    const int answer = exec();
    delete box;
    return answer == Rejected ? QMessageBox::Cancel : static_cast<QMessageBox::StandardButton>(answer);
}

void CMessageBox::notify(QWidget* parent, const QString& text, const QString& iconPath, int height)
{
    auto* box = new CMessageBox(parent, text, iconPath);
    box->addDefaultButton(tr("Close"), "mbSimpleButton", QMessageBox::Close);
    box->run(height);
}

void CMessageBox::information(QWidget* parent, const QString& text, int height, const std::function<void()>& callback)
{
    auto* box = new CMessageBox(parent, text, kInfoIcon);
    box->addDefaultButton(tr("OK"), "mbSimpleButton", QMessageBox::Ok);
    // The callback runs after the box is deleted, and not at all if the box was left with Escape.
    if (box->run(height) == QMessageBox::Ok && callback)
        callback();
}

void CMessageBox::warning(QWidget* parent, const QString& text, int height)
{
    notify(parent, text, kInfoIcon, height);
}

void CMessageBox::critical(QWidget* parent, const QString& text, int height)
{
    notify(parent, text, kAlertIcon, height);
}

bool CMessageBox::yesNoMessage(QWidget* parent, const QString& objectName, const QString& text, bool swapOrder,
                               int height)
{
    auto* box = new CMessageBox(parent, text, kQuestionIcon);
    box->setObjectName(objectName);
    // Either order keeps Yes as the default button. Escape counts as no, since only an answer of
    // Yes returns true.
    if (swapOrder)
        box->addButton(tr("No"), "noButton", QMessageBox::No);
    box->addDefaultButton(tr("Yes"), "yesButton", QMessageBox::Yes);
    if (!swapOrder)
        box->addButton(tr("No"), "noButton", QMessageBox::No);
    return box->run(height) == QMessageBox::Yes;
}

bool CMessageBox::showMessageBoxWithDontShowCheckbox(QWidget* parent, const QString& text, const QString& iconPath,
                                                     const QString& settingsKey, bool withCancel)
{
    // A muted box answers as if OK had been pressed.
    if (CSettings().value(settingsKey, QString()).toString() == kDoNotShow)
        return true;

    auto* box = new CMessageBox(parent, text, iconPath);
    auto* checkBox = createNamed<QCheckBox>("dontShowAgainCheckBox", box);
    checkBox->setText(tr("Do not show again"));
    box->m_buttons->insertWidget(0, checkBox);
    // Stored from the signal, because run() deletes the check box before it returns. The signal
    // comes whatever the answer, so a ticked box also counts with Cancel.
    connect(box, &QDialog::finished, checkBox, [checkBox, settingsKey] {
        if (checkBox->isChecked())
            CSettings().setValue(settingsKey, QString(kDoNotShow));
    });

    if (withCancel)
        box->addButton(tr("Cancel"), "pbActionAnother", QMessageBox::Cancel);
    box->addDefaultButton(tr("OK"), "mbSimpleButton", QMessageBox::Ok);
    return box->run(kHeightWithCheckBox) == QMessageBox::Ok;
}

void CMessageBox::showAddressToCopy(QWidget* parent, const QString& text, const QString& address)
{
    auto* box = new CMessageBox(parent, text, kInfoIcon);
    box->setObjectName("addressMessageBox");
    // A line rather than a label: an address of any length stays on it, and it can be taken whole.
    auto* field = createNamed<QLineEdit>("addressField", box);
    field->setText(address);
    field->setReadOnly(true);
    field->setCursorPosition(0);
    field->selectAll();
    // The frame's column holds the message at index 0 and the buttons after it, so index 1 puts
    // the field between them. The cast holds because createColumn() made that layout.
    static_cast<QBoxLayout*>(box->m_textLabel->parentWidget()->layout())->insertWidget(1, field);

    box->addButton(tr("Close"), "pbClose", QMessageBox::Close);
    QPushButton* copy = box->addButton(tr("Copy address"), "pbCopyAddress", QMessageBox::Ok);
    copy->setDefault(true);
    // addButton() has already connected done(), which runs first. That only ends the loop of
    // exec(); the box lives until run() deletes it, so this handler is still reached.
    connect(copy, &QPushButton::clicked, box, [address] { QGuiApplication::clipboard()->setText(address); });
    field->setFocus();
    box->run(DefaultHeight);
}

QMessageBox::StandardButton
CMessageBox::executeTwoActionsAndCancelMessage(QWidget* parent, const QString& objectName, const QString& text,
                                               const QString& defaultActionText, const QString& otherActionText,
                                               const ElideMainTextConfig* elideConfig, int height)
{
    auto* box = new CMessageBox(parent, text, kInfoIcon);
    box->setObjectName(objectName);
    if (elideConfig)
        box->elide(*elideConfig);
    box->addButton(tr("Cancel"), "pbCancel", QMessageBox::Cancel);
    box->addButton(otherActionText, "pbActionAnother", OtherAction);
    box->addDefaultButton(defaultActionText, "pbActionDefault", DefaultAction);
    return box->run(height);
}

} // namespace ARVO_Brisav4
