/*
 * Hands an address to the desktop and, if that fails, logs it and shows it for copying.
 */
#include "utils/widgets/WebPages.h"

#include "utils/core/Log.h"
#include "utils/widgets/MessageBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace ARVO_Brisav4 {

bool openWebPage(QWidget* parent, const QUrl& url)
{
    // True tells that the address was handed over, not that the page loaded.
    if (QDesktopServices::openUrl(url))
        return true;
    LOG_WARNING("No web browser could open ", url.toString());
    // Fully encoded, a blank is copied as %20.
    CMessageBox::showAddressToCopy(
        parent,
        QCoreApplication::translate("WebPages",
                                    "No web browser could be started to show this page. To see it, copy its address "
                                    "into a web browser:"),
        url.toString(QUrl::FullyEncoded));
    return false;
}

} // namespace ARVO_Brisav4
