/*
 * Restricts a web engine view and passes chosen links to the desktop. It remembers the link last
 * reported under the pointer, as the request for a new window carries no address.
 */
#include "app/welcome/webview/WebEngineView.h"

#include "utils/core/RemoteHosts.h"
#include "utils/widgets/WebPages.h"

#include <QUrl>
#include <QWebEngineSettings>

WebEngineView::WebEngineView(QWidget* parent)
    : QWebEngineView(parent)
{
    settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    // The engine would otherwise hand a clicked link of any scheme to the desktop by itself.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    connect(page(), &QWebEnginePage::linkHovered, this, [this](const QString& link) { m_hoveredLink = link; });
    connect(page(), &QWebEnginePage::loadFinished, this, &WebEngineView::preventZooming);
}

QWebEngineView* WebEngineView::createWindow(QWebEnginePage::WebWindowType type)
{
    const QUrl link(m_hoveredLink);
    if (type == QWebEnginePage::WebBrowserTab && (ARVO_Brisav4::isWebUrl(link) || link.scheme() == "mailto"))
        ARVO_Brisav4::openWebPage(this, link);
    // Null tells the engine that no window was made, whether or not the link was opened elsewhere.
    return nullptr;
}

void WebEngineView::preventZooming()
{
    page()->runJavaScript("document.body.style.zoom='100%';");
    // Runs after each load because a new document drops the listener. It must not be passive, or
    // preventDefault would have no effect.
    page()->runJavaScript(
        "document.addEventListener('wheel', function(e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });");
}
