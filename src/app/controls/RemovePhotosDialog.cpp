/*
 * Builds a modal-style question of fixed size that ends in QDialog's accept or reject, which is
 * the whole of its answer. The constructor lays out header, line, message and buttons in one
 * frame, and createButton() ties each button straight to its slot. Nothing is removed here; the
 * caller acts on the dialog's result.
 */
#include "app/controls/RemovePhotosDialog.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using namespace ARVO_Brisav4;

CRemovePhotosDialog::CRemovePhotosDialog(qint64 count, QWidget* parent)
    : CKTBaseDialog(parent, {}, true)
{
    // A count below 1 breaks the precondition; where the assertion lets it pass, the header stays
    // empty rather than naming a senseless number.
    ASSERT(count >= 1);
    setObjectName("RemovePhotosDialog");
    setFixedSize(388, 244);
    auto* frame = createNamed<QWidget>("centralWidget", this);
    createColumn(this)->addWidget(frame);

    auto* header = createNamed<QLabel>("headerLabel", frame);
    header->setFixedHeight(68);
    header->setAlignment(Qt::AlignCenter);
    if (count >= 1)
        header->setText((count == 1 ? tr("Remove %1 photo") : tr("Remove %1 photos")).arg(count));

    auto* line = createNamed<QFrame>("underRemovePhotosHeaderLine", frame);
    line->setFrameShape(QFrame::HLine);

    auto* message = createNamed<QLabel>("messageLabel", frame);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    // The translation context is spelled out because it differs from the class name, under which
    // tr() looks up the header. Changing either string detaches the existing translations.
    message->setText(QCoreApplication::translate("RemovePhotosDialog",
                                                 "If you continue the selected photos will be removed from the %1 "
                                                 "library.\n Original RAW files remain on disk.")
                         .arg(kApplicationName));

    QPushButton* cancel =
        createButton("cancelButton", QCoreApplication::translate("RemovePhotosDialog", "Cancel"), &QDialog::reject);
    QPushButton* remove =
        createButton("removeButton", QCoreApplication::translate("RemovePhotosDialog", "Remove"), &QDialog::accept);
    auto* buttons = createRow(nullptr, {}, 7);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(remove);

    auto* content = createColumn(nullptr, {28, 0, 28, 20});
    // The stretch gives the message the height that header, line and buttons leave over, which
    // keeps the buttons at the bottom.
    content->addWidget(message, 1);
    content->addLayout(buttons);

    auto* column = createColumn(frame);
    column->addWidget(header);
    column->addWidget(line);
    column->addLayout(content, 1);

    // As default button with the focus, Remove is what the Return key presses; Escape still
    // rejects.
    remove->setDefault(true);
    remove->setFocus();
}

// Taking a pointer to a QDialog slot lets one helper serve both answers. Both slots are virtual,
// so an override in a subclass would run.
QPushButton* CRemovePhotosDialog::createButton(const QString& objectName, const QString& text, void (QDialog::*slot)())
{
    auto* button = createNamed<QPushButton>(objectName, this);
    button->setText(text);
    button->setFixedHeight(36);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}
