#pragma once

#include <QString>
#include <QWebEngineView>

/// Shows a page that can neither be zoomed nor open windows. A web or mail link under the pointer that asks for a new
/// tab goes to the user's own programs instead.
class WebEngineView : public QWebEngineView
{
    Q_OBJECT

public:
    explicit WebEngineView(QWidget* parent);

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

private:
    void preventZooming();

    QString m_hoveredLink;
};
