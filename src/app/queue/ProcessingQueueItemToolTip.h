#pragma once

#include "app/hosts/ExportToApplication.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

struct ProcessingConfig;

/// Shows the settings of a batch for as long as the pointer stays in one area of a widget. There is at most one, and
/// it deletes itself. GUI thread only.
class ProcessingQueueItemToolTip : public QFrame
{
    Q_OBJECT

public:
    /// `rect` is in the widget's coordinates. A tip that is visible already only moves, and keeps its texts.
    static void showTip(QWidget* widget, const QPoint& globalPos, const QRect& rect, int batchNumber,
                        const ProcessingConfig& config, const ExportToApplication::ExportData& exportData);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProcessingQueueItemToolTip(const QString& caption, const QString& settings);

    void setTipRect(QWidget* widget, const QRect& rect);
    void placeTip(const QPoint& globalPos);
    void hideSoon();

    QPointer<QWidget> m_widget;
    QRect m_rect;
    QTimer m_hideTimer;
};
