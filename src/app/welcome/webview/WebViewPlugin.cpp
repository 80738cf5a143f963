#include "app/welcome/webview/WebViewPlugin.h"

#include "app/welcome/webview/WebEngineView.h"
#include "utils/platform/Process.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

WebViewPlugin::WebViewPlugin()
{
    // The engine refuses to start its sandbox for the administrator.
    if (Platform::isRunningAsRoot())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine crashes without a shared OpenGL context. Qt complains in the log when that is made this late.
    if (!QOpenGLContext::globalShareContext())
        QtWebEngineQuick::initialize();
    // Drawn by the processor: on a display without OpenGL, the default would crash the program at every start.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

QWidget* WebViewPlugin::createView(const QUrl& page, QWidget* parent)
{
    auto* view = new WebEngineView(parent);
    view->load(page);
    return view;
}
