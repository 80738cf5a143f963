/*
 * Warns before processing that some images cannot use the chosen method and will go through
 * another. confirm() is the entry point: it decides whether a notice is due, picks the
 * replacement, runs the box modally and stores the check box in the settings, which the next call
 * reads back.
 */
#include "app/config/XTransImagesMessageBox.h"

#include "app/config/ProcessingNames.h"
#include "utils/core/Settings.h"

using ARVO_Brisav4::CSettings;

namespace {

// Changing this string would lose the choice already saved under it.
constexpr char kShowMessageKey[] = "ShowXTransImagesMessagBox";

} // namespace

XTransImagesMessageBox::XTransImagesMessageBox(const QStringList& fileNames, qsizetype totalCount,
                                               ProcessingOptions unsupportedMethod, ProcessingOptions methodUsed,
                                               QWidget* parent)
    : ActionRequiredMessageBox(
        parent, ":/icons/messagebox/info_light_icon.svg",
        tr("%1 of %2 images will be processed using %3 RAW<br>processing method")
            .arg(QString::number(fileNames.size()), QString::number(totalCount), processingOptionToString(methodUsed)),
        tr("Fuji camera’s RAW files are currently not supported by<br>%1 RAW processing methods.")
            .arg(processingOptionToString(unsupportedMethod)),
        tr("OK"), tr("Cancel"), ShowDontShowAgain | ShowItemList)
{
    // Possible only here, since the base constructor creates the list that this fills.
    addItems(fileNames);
}

bool XTransImagesMessageBox::isMessageEnabled()
{
    // With nothing saved yet, the notice is on.
    return CSettings().value(kShowMessageKey, true).toBool();
}

void XTransImagesMessageBox::setMessageEnabled(bool enabled)
{
    CSettings().setValue(kShowMessageKey, enabled);
}

bool XTransImagesMessageBox::confirm(const QStringList& fileNames, qsizetype totalCount, ProcessingOptions chosenMethod,
                                     QWidget* parent)
{
    const bool hasReplacement =
        chosenMethod == ProcessingOptions::Klar || chosenMethod == ProcessingOptions::NeoKlarQM2s;
    if (!hasReplacement || fileNames.isEmpty() || !isMessageEnabled())
        return true;

    // NeoKlarQM2s falls back to NeoKlarQM; the only other method that gets this far, Klar, falls
    // back to Norv.
    const ProcessingOptions methodUsed =
        chosenMethod == ProcessingOptions::NeoKlarQM2s ? ProcessingOptions::NeoKlarQM : ProcessingOptions::Norv;
    XTransImagesMessageBox box(fileNames, totalCount, chosenMethod, methodUsed, parent);
    const bool accepted = box.exec() == QDialog::Accepted;
    // Stored whichever button closed the box. Once it is ticked, later calls return true without
    // asking.
    setMessageEnabled(!box.isDontShowAgainChecked());
    return accepted;
}
