/*
 * Receives the "file" URLs opened through QDesktopServices from construction to destruction, and
 * records their local paths in order.
 */
#include "support/FolderOpener.h"

#include <QDesktopServices>

namespace TestSupport {

FolderOpener::FolderOpener()
{
    QDesktopServices::setUrlHandler("file", this, "open");
}

FolderOpener::~FolderOpener()
{
    QDesktopServices::unsetUrlHandler("file");
}

void FolderOpener::open(const QUrl& url)
{
    opened.append(url.toLocalFile());
}

} // namespace TestSupport
