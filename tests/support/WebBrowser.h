#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace TestSupport {

/// Stands for the user's web browser while it lives: the program's requests to open a web page come here.
class WebBrowser : public QObject
{
    Q_OBJECT

public:
    WebBrowser();
    ~WebBrowser() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace TestSupport
