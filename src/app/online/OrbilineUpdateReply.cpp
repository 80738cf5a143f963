#include "app/online/OrbilineUpdateReply.h"

#include "app/controls/FramelessMessageBox.h"
#include "app/online/OrbilineUpdateDialog.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"

#include <memory>

namespace {

constexpr QSize kBoxSize(388, 278);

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
        const QString style = "text-align: center; color: #b1b0b0;";
        box.reset(FramelessMessageBox::createWarning(parent, tr("Sorry!"), answer().errorText, style, {}, style));
    }
    box->addButton({tr("OK"), "pbClose", box.get(), SLOT(accept()), FramelessMessageBoxButtonRole::Default});
    box->setFixedSize(kBoxSize);
    connect(this, &AbstractAppUpdateReply::cancel, box.get(), &QDialog::reject);
    box->exec();
}
