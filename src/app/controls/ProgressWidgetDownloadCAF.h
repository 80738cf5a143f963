#pragma once

#include <QWidget>

/// The progress of a download of optics modules, with a cancel button. GUI thread only.
class ProgressWidgetDownloadCAF : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressWidgetDownloadCAF(QWidget* parent = nullptr);

signals:
    void cancelDownload();
};
