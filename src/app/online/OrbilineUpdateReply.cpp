#include "app/online/OrbilineUpdateReply.h"

#include "app/controls/FramelessMessageBox.h"
#include "app/online/OrbilineUpdateDialog.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"

#include <memory>

namespace {

constexpr QSize kBoxSize(388, 278);
// Far beyond a sound fault. Qt wraps a run of characters without a break in time that grows with the square of its
// length, on the GUI thread: a run of 200,000 took 2.3 s, and one of some millions would hold the program for hours.
constexpr qsizetype kLongestShownFault = 100'000;

} // namespace

AbstractAppUpdateReply::Choice OrbilineUpdateReply::execImpl(QWidget* parent)
{
    ASSERT(parent);
    if (answer().isSkipped)
        return NoChoice;
    if (answer().offersUpdate())
        return offerUpdate(parent);
    showOutcome(parent);
    return NoChoice;
}

AbstractAppUpdateReply::Choice OrbilineUpdateReply::offerUpdate(QWidget* parent)
{
    Choice choice = NoChoice;
    OrbilineUpdateDialog dialog(parent);
    dialog.setReleaseNotes(answer().releaseNotes);
    connect(&dialog, &OrbilineUpdateDialog::startUpdate, [&choice] { choice = Update; });
    connect(&dialog, &OrbilineUpdateDialog::skip, [&choice] { choice = SkipUpdate; });
    connect(&dialog, &OrbilineUpdateDialog::remindLater, [&choice] { choice = RemindLater; });
    connect(this, &AbstractAppUpdateReply::cancel, &dialog, &QDialog::reject);
    dialog.exec();
    return choice;
}

void OrbilineUpdateReply::showOutcome(QWidget* parent)
{
    std::unique_ptr<FramelessMessageBox> box;
    if (answer().errorText.isEmpty()) {
        const QString text = tr("Your version of %1\nis up to date").arg(kApplicationName);
        box.reset(FramelessMessageBox::createInfoWithDontShowAgain(parent, tr("All good!"), text, Qt::AlignCenter,
                                                                   Qt::AlignCenter));
    } else {
        // A fault comes from the server and may be of any length: in the fixed box it scrolls.
        const QString& fault = answer().errorText;
        const QString shown = fault.size() > kLongestShownFault ? fault.left(kLongestShownFault) + "…" : fault;
        box.reset(FramelessMessageBox::create(parent, ":/icons/Message/alert_icon.svg", tr("Sorry!"), Qt::AlignCenter));
        box->addScrollingText("teWarningMessage", shown, "color: #b1b0b0; background: transparent; border: none;");
    }
    box->addButton({tr("OK"), "pbClose", box.get(), SLOT(accept()), FramelessMessageBoxButtonRole::Default});
    box->setFixedSize(kBoxSize);
    connect(this, &AbstractAppUpdateReply::cancel, box.get(), &QDialog::reject);
    box->exec();
}
