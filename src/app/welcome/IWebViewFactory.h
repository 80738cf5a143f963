#pragma once

#include <QObject>

class QUrl;
class QWidget;

/// What the web-view plug-in offers. The web engine is so slow to load that no program links it. GUI thread only.
class IWebViewFactory
{
public:
    virtual ~IWebViewFactory() = default;

    /// A child of `parent` that has begun to load the page. Links that ask for a new tab open in the user's browser.
    virtual QWidget* createView(const QUrl& page, QWidget* parent) = 0;
};

#define IWebViewFactory_iid "com.arvo.Brisa.IWebViewFactory"
Q_DECLARE_INTERFACE(IWebViewFactory, IWebViewFactory_iid)
