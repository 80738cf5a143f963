/*
 * Lays out a message dialog as a grid: the icon on the left and, to its right, the texts, the
 * list, the check box and the buttons from top to bottom. The constructor builds every part
 * through one helper each and hides those that were not asked for, so the other methods can use
 * the list and the check box without testing for null. Links in the text are resolved through a
 * map from link target to page, which must be filled before the user clicks.
 */
#include "app/controls/ActionRequiredMessageBox.h"

#include "utils/core/LanguageManager.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WebPages.h"
#include "utils/widgets/WidgetUtils.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kIconSize(49, 41);
constexpr QMargins kSectionMargins(0, 10, 0, 5);

QLayout* createIcon(const QString& path, QWidget* parent)
{
    auto* icon = createNamed<QLabel>("iconLabel", parent);
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    icon->setMaximumSize(kIconSize);
    // Rendered for the screen's pixel ratio, so the icon stays sharp on a dense display. The
    // parent is dereferenced here and must not be null.
    icon->setPixmap(QIcon(path).pixmap(kIconSize, parent->devicePixelRatio()));

    QVBoxLayout* column = createColumn(nullptr, {0, 10, 0, 0});
    column->addWidget(icon);
    // Takes the spare height below the icon, which keeps it level with the title when the texts or
    // the list grow.
    column->addStretch();
    return column;
}

} // namespace

ActionRequiredMessageBox::ActionRequiredMessageBox(QWidget* parent, const QString& iconPath, const QString& title,
                                                   const QString& text, const QString& acceptText,
                                                   const QString& rejectText, Options options)
    : CKTBaseDialog(parent, {}, true)
{
    setObjectName("ActionRequiredMessageBox");
    setWindowTitle(tr("Dialog"));

    auto* background = createNamed<QWidget>("backgroundWidget", this);
    createColumn(this)->addWidget(background);

    auto* grid = new QGridLayout(background);
    grid->setContentsMargins(12, 20, 20, 20);
    grid->setSpacing(0);
    grid->addLayout(createIcon(iconPath, this), 0, 0);
    // Column 1 holds nothing: it is the gap between the icon and the texts.
    grid->setColumnMinimumWidth(1, 11);
    grid->addLayout(createTexts(title, text), 0, 2);
    // The list and the check box are created even without their option, only hidden, because
    // addItems() and isDontShowAgainChecked() use them unconditionally.
    grid->addLayout(createList(options.testFlag(ShowItemList)), 1, 2);
    grid->addLayout(createCheckBox(options.testFlag(ShowDontShowAgain)), 2, 2);
    grid->addLayout(createButtons(acceptText, rejectText), 3, 2);
    // Extra height goes to the list's row and extra width to the column of texts, so the icon and
    // the buttons keep their places when the box is enlarged.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
    adjustSize();
}

bool ActionRequiredMessageBox::isDontShowAgainChecked() const
{
    // False as well when the box was built without ShowDontShowAgain, as the hidden check box
    // starts unticked.
    return m_dontShowAgain->isChecked();
}

void ActionRequiredMessageBox::addSupportLink(const QString& linkId)
{
    // The id has to equal the href in the text, since that is what the label reports on a click.
    // Adding the same id twice leaves one entry.
    m_links.insert(linkId, CRedirectionLinks::Support);
}

void ActionRequiredMessageBox::addItems(const QStringList& items)
{
    m_list->addItems(items);
    // The constructor fitted the box to an empty list, so it has to be measured again.
    adjustSize();
}

void ActionRequiredMessageBox::onLinkActivated(const QString& linkId)
{
    // The check comes before the lookup because operator[] on this map would insert an entry for
    // an unknown id.
    ASSERT_X_RETURN(m_links.contains(linkId), "Unknown url is activated: ", linkId);
    // The address is worked out at the click, not when the link is added, so it goes by the
    // language manager's state at that moment.
    openWebPage(this, QUrl(CRedirectionLinks::get(m_links[linkId], CLanguageManager::instance())));
}

QLayout* ActionRequiredMessageBox::createTexts(const QString& title, const QString& text)
{
    auto* titleLabel = createNamed<QLabel>("lbTitle", this);
    auto* textLabel = createNamed<QLabel>("lbText", this);
    titleLabel->setText(title);
    textLabel->setText(text);
    // Only the text reports its links; a link put into the title would do nothing here.
    connect(textLabel, &QLabel::linkActivated, this, &ActionRequiredMessageBox::onLinkActivated);

    QVBoxLayout* column = createColumn(nullptr, kSectionMargins, 10);
    for (QLabel* label : {titleLabel, textLabel}) {
        // Suppresses the label's own menu, which a text with links would otherwise offer.
        label->setContextMenuPolicy(Qt::NoContextMenu);
        column->addWidget(label);
    }
    return column;
}

QLayout* ActionRequiredMessageBox::createList(bool visible)
{
    m_list = createNamed<QListWidget>("xTransImagesWidget", this);
    m_list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The list is for reading only: this and the settings below rule out focus, editing and
    // selection, while long lists can still be scrolled.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVisible(visible);

    // The line closes off the list and so shares its visibility; left alone it would stay behind
    // in a box without items.
    auto* line = createNamed<QFrame>("xTransImagesLine", this);
    line->setFrameStyle(QFrame::HLine | QFrame::Plain);
    line->setVisible(visible);

    QVBoxLayout* column = createColumn(nullptr, {0, 10, 0, 0});
    column->addWidget(m_list);
    column->addWidget(line);
    return column;
}

QLayout* ActionRequiredMessageBox::createCheckBox(bool visible)
{
    m_dontShowAgain = createNamed<QCheckBox>("cbDontShowAgain", this);
    m_dontShowAgain->setText(tr("Do not show again"));
    m_dontShowAgain->setVisible(visible);

    QVBoxLayout* column = createColumn(nullptr, kSectionMargins);
    column->addWidget(m_dontShowAgain);
    return column;
}

QLayout* ActionRequiredMessageBox::createButtons(const QString& acceptText, const QString& rejectText)
{
    QHBoxLayout* row = createRow(nullptr, {}, 20);
    row->addStretch();
    // Takes the slot as a member pointer, so both buttons are built alike and differ only in name,
    // text and answer. Buttons line up in the order of the calls: reject first, accept at the
    // right end.
    const auto addButton = [&](const char* name, const QString& text, void (QDialog::*answer)()) {
        auto* button = createNamed<QPushButton>(name, this);
        button->setText(text);
        // Leaving out a text is how a caller gets a box with a single button.
        button->setVisible(!text.isEmpty());
        connect(button, &QPushButton::clicked, this, answer);
        row->addWidget(button);
        return button;
    };
    addButton("pbReject", rejectText, &QDialog::reject);
    QPushButton* acceptButton = addButton("pbAccept", acceptText, &QDialog::accept);
    acceptButton->setProperty("highlighted", true);
    // Return in the dialog presses this button.
    acceptButton->setDefault(true);
    return row;
}
