/*
 * Puts a modal warning to the user and turns the button that was clicked into a CpuFallbackAnswer.
 * Acting on the answer is left to the caller.
 */
#include "app/window/CpuFallbackNotice.h"

#include "app/controls/FramelessMessageBox.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr int kRequiredMegabytes = 1024;
constexpr int kMinimumWidth = 650;
constexpr char kTextStyle[] = "font-family: RobotoBold; font-size: 15px; text-align: center; color: #b1b0b0;";

} // namespace

// The class name is the context under which tr() looks up the texts, so renaming it would lose
// their translations.
class ShowCpuFallbackMessage
{
    Q_DECLARE_TR_FUNCTIONS(ShowCpuFallbackMessage)

public:
    static CpuFallbackAnswer ask(QWidget* parent)
    {
        using Role = FramelessMessageBoxButtonRole;

        const QString text =
            tr("Low GPU memory detected. At least {%1} MB of free GPU memory are required for NeoKLAR or NeoKLAR QM. "
               "If you continue, ARVO Brisa will default to CPU processing for the current session (this will increase "
               "exporting time). You might also try closing non-essential apps and restarting ARVO Brisa to free up "
               "some memory.");
        // Owned here despite its parent, so the box goes when the answer is returned and does not
        // pile up under a parent that lives on.
        const std::unique_ptr<FramelessMessageBox> box(FramelessMessageBox::createWarning(
            parent, tr("Low GPU memory detected"), text.arg(kRequiredMegabytes), kTextStyle));
        box->setMinimumWidth(kMinimumWidth);
        // Kept to tell the two buttons apart afterwards. The slots are given by name and are
        // looked up at run time, so a misspelt one still compiles.
        const auto* quit =
            box->addButton({tr("Quit Arvo Brisa"), "quitButton", box.get(), SLOT(forceClose()), Role::Default});
        box->addButton({tr("Continue on CPU"), "continueButton", box.get(), SLOT(accept()), Role::Secondary});

        box->exec();
        // No button was clicked when the box was closed in another way. The result of exec() is
        // not used, as the clicked button says more.
        if (!box->clickedButton())
            return CpuFallbackAnswer::Dismissed;
        return box->clickedButton() == quit ? CpuFallbackAnswer::Quit : CpuFallbackAnswer::Continue;
    }
};

CpuFallbackAnswer askAboutCpuFallback(QWidget* parent)
{
    return ShowCpuFallbackMessage::ask(parent);
}
