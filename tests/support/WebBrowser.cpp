/*
 * Takes over Qt's handling of https URLs for the object's lifetime; other schemes are untouched.
 */
#include "support/WebBrowser.h"

#include <QDesktopServices>

namespace TestSupport {

WebBrowser::WebBrowser()
{
    QDesktopServices::setUrlHandler("https", this, "open");
}

WebBrowser::~WebBrowser()
{
    QDesktopServices::unsetUrlHandler("https");
}

} // namespace TestSupport
