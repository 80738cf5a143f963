#pragma once

class QUrl;
class QWidget;

namespace ARVO_Brisav4 {

/// Opens the page in the user's web browser. Where no browser can be started, tells the user so in a box that offers
/// the address to copy, and answers false. GUI thread only.
bool openWebPage(QWidget* parent, const QUrl& url);

} // namespace ARVO_Brisav4
