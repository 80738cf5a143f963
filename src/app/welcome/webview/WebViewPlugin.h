#pragma once

#include "app/welcome/IWebViewFactory.h"

#include <QObject>

/// The plug-in's one object. Constructing it prepares the web engine, which starts with the first view.
class WebViewPlugin : public QObject, public IWebViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IWebViewFactory_iid)
    Q_INTERFACES(IWebViewFactory)

public:
    WebViewPlugin();

    QWidget* createView(const QUrl& page, QWidget* parent) override;
};
