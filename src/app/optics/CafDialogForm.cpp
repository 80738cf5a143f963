// The widgets of the module dialog.

#include "app/optics/CafDialog.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kDialogSize(621, 647);
constexpr int kHeaderHeight = 48;
constexpr int kCloseButtonSize = 16;
// Narrower than the dialog's 621, so the column centres the scroll area.
constexpr int kListsWidth = 605;
constexpr int kBottomHeight = 78;
constexpr int kButtonHeight = 36;

QWidget* createDescription(QWidget* parent)
{
    auto* background = createNamed<QWidget>("mDescriptionLabelBgWidget", parent);
    auto* label = createNamed<QLabel>("label", background);
    label->setWordWrap(true);
    // The context is spelled out as "CafDialog", whereas tr() inside the class looks texts up
    // under "CCafDialog". Changing one for the other would lose the existing translations.
    label->setText(QCoreApplication::translate(
        "CafDialog", "Arvo Optical Modules are needed to apply custom optical corrections specific to your equipment.\n"
                     "Note that sometimes multiple modules will be applicable to some of your images.\n"
                     "Please select, download and save the one that correspond to your gear."));
    createRow(background, {20, 20, 20, 26})->addWidget(label);
    return background;
}

QPushButton* createButton(const QString& name, QWidget* parent)
{
    auto* button = createNamed<QPushButton>(name, parent);
    button->setFlat(true);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus. With this off, Enter is left to the one default button, Save.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Returns the layout inside the scroll area, to which the constructor adds the lists. It also sets
// m_statusLabel and m_saveButton by way of createBottom, so it must run once, before any method
// that touches them.
QVBoxLayout* CCafDialog::createForm()
{
    setObjectName("CafDialog");
    setWindowTitle(QCoreApplication::translate("CafDialog", "Arvo Optical Module selection"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kDialogSize);
    // The same constant fixes the height of the header widget, which keeps the base dialog and the
    // visible header in step.
    setHeaderHeight(kHeaderHeight);

    auto* frame = createNamed<QWidget>("wRoundedFrame", this);
    createColumn(this)->addWidget(frame);

    auto* scrollArea = createNamed<QScrollArea>("scrollArea", frame);
    scrollArea->setFixedWidth(kListsWidth);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The lists are added after setWidget, so the inner widget has to grow with its layout.
    // Otherwise it would keep its own size and the lists would be squeezed or cut off.
    scrollArea->setWidgetResizable(true);
    auto* lists = createNamed<QWidget>("cafForFilesLists", scrollArea);
    QVBoxLayout* listsLayout = createColumn(lists, {3, 0, 6, 9}, 25);
    scrollArea->setWidget(lists);

    QVBoxLayout* column = createColumn(frame, {1, 1, 1, 1});
    column->addWidget(createHeader(frame));
    column->addWidget(createDescription(frame));
    // Only the scroll area has a stretch factor, so it takes the spare height. Of the dialog's
    // 647, the frame margins take 2, the header 48 and the bottom 78, which leaves at most 519 for
    // the description and the lists.
    column->addWidget(scrollArea, 1, Qt::AlignHCenter);
    column->addWidget(createBottom(frame));
    return listsLayout;
}

QWidget* CCafDialog::createHeader(QWidget* parent)
{
    auto* header = createNamed<QWidget>("wHeader", parent);
    header->setFixedHeight(kHeaderHeight);
    auto* title = createNamed<QLabel>("lbTop", header);
    title->setText(QCoreApplication::translate("CafDialog", "Arvo Optics Modules"));
    QPushButton* close = createButton("pbCloseDialog", header);
    close->setFixedSize(kCloseButtonSize, kCloseButtonSize);
    close->setFocusPolicy(Qt::NoFocus);
    // Rejecting ends in done(), which also stops running downloads.
    connect(close, &QPushButton::clicked, this, &CCafDialog::reject);

    // The left margin of 16 + 16 = 32 matches the right margin plus the close button, so that the
    // title is centred on the whole header and not just on the space beside the button.
    QHBoxLayout* row = createRow(header, {16 + kCloseButtonSize, 11, 16, 13});
    row->addWidget(title, 1, Qt::AlignCenter);
    row->addWidget(close);
    return header;
}

QWidget* CCafDialog::createBottom(QWidget* parent)
{
    auto* bottom = createNamed<QWidget>("mBottomWidget", parent);
    bottom->setFixedHeight(kBottomHeight);
    auto* background = createNamed<QWidget>("mBottomWidgetBg", bottom);
    createRow(bottom, {20, 0, 20, 0})->addWidget(background);

    m_statusLabel = createNamed<QLabel>("downloadStatusLabel", background);
    m_statusLabel->setEnabled(false);
    // The label gets the width that the buttons leave over, and longer or translated messages wrap
    // within it.
    m_statusLabel->setWordWrap(true);

    QPushButton* cancel = createButton("cancelButton", background);
    cancel->setText(QCoreApplication::translate("CafDialog", "Cancel"));
    cancel->setMinimumHeight(kButtonHeight);
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, &CCafDialog::reject);

    // Has no caption yet: the constructor sets it through setRetryMode.
    m_saveButton = createButton("saveButton", background);
    m_saveButton->setMinimumHeight(kButtonHeight);
    // Works although auto-default is off, and makes Enter save. While the button is disabled,
    // Enter does nothing through it.
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &CCafDialog::onSaveButtonCLicked);

    QHBoxLayout* row = createRow(background, {}, 20);
    row->addWidget(m_statusLabel, 1);
    row->addWidget(cancel);
    row->addWidget(m_saveButton);
    return bottom;
}
