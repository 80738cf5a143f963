#include "app/modes/BatchMessages.h"

#include "app/common/LightroomSettings.h"
#include "app/controls/FramelessMessageBox.h"
#include "utils/core/Constants.h"

#include <QCoreApplication>

namespace {

constexpr QSize kBoxSize(465, 271);

/// Runs the box above the program that started this one, and deletes it.
void showWithButton(FramelessMessageBox* box, const QString& buttonText)
{
    box->addButton({buttonText, "pbClose", box, SLOT(accept()), FramelessMessageBoxButtonRole::Default});
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &FramelessMessageBox::forceClose);
    box->setFixedSize(kBoxSize);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->exec();
    delete box;
}

} // namespace

void showLaunchFailure(const QString& text)
{
    const QString style = "text-align: center; color: #b1b0b0;";
    const QString title = QCoreApplication::translate("CBaseAuxiliaryApplication", "Sorry!");
    showWithButton(FramelessMessageBox::createWarning(nullptr, title, '\n' + text + '\n', style),
                   QCoreApplication::translate("CBaseAuxiliaryApplication", "OK"));
}

void showLightroomFinalDialog(QWidget* parent)
{
    FramelessMessageBox* const box = FramelessMessageBox::createInfoWithDontShowAgain(
        parent, QCoreApplication::translate("CLRApplication", "Done!"),
        QCoreApplication::translate("CLRApplication", "Thank you for using %1 plug-in!").arg(kApplicationName),
        Qt::AlignCenter, Qt::AlignLeft, kDontShowLightroomFinalDialogKey);
    if (box)
        showWithButton(box, QCoreApplication::translate("CLRApplication", "OK"));
}
