/*
 * Shows the modal boxes of a run that another program started. The launch failure and the
 * Lightroom farewell go through showWithButton, which adds the closing button, runs the box and
 * deletes it. The busy notice is a plain message box guarded by a BoxesCloser, so that hiding its
 * window also ends the notice. A function that shows a box returns once that box has closed.
 */
#include "app/modes/BatchMessages.h"

#include "app/common/LightroomSettings.h"
#include "app/controls/FramelessMessageBox.h"
#include "utils/core/Constants.h"
#include "utils/widgets/MessageBox.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QEvent>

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
    // The box must therefore come from the heap, and the caller must not touch it afterwards.
    delete box;
}

/// Closes the boxes over a window once the program hides it, and those over them, whose event loops run inside theirs.
class BoxesCloser : public QObject
{
public:
    explicit BoxesCloser(QWidget* window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window system hides a window that the user minimises; that window is still there.
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            // The search covers all descendants, so a box parented to another box is found too.
            // Each reject() ends the exec() of its box.
            for (ARVO_Brisav4::CMessageBox* box : watched->findChildren<ARVO_Brisav4::CMessageBox*>())
                box->reject();
        }
        return false;
    }
};

} // namespace

void showBusyNotice(QWidget* window)
{
    // Has to be a named object that lives until information() returns, because its destruction
    // takes the event filter off the window.
    const BoxesCloser closer(window);
    ARVO_Brisav4::showWindowTopmost(window);
    ARVO_Brisav4::CMessageBox::information(
        window, QCoreApplication::translate("CBaseAuxiliaryApplication",
                                            "%1 is currently busy processing images. You may import a new images "
                                            "after the current process is finished.")
                    .arg(kApplicationName));
}

void showLaunchFailure(const QString& text)
{
    const QString style = "text-align: center; color: #b1b0b0;";
    // A free function has no tr(), so the context is spelled out; it must match the one in the
    // translation files for a translation to be found.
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
