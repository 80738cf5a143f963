#pragma once

#include <QWidget>

/// The page of the processing queue: the list stands in the middle, with wide margins beside it. On a narrow window, as
/// at twice the size on a screen 1600 pixels wide, the margins give way before the list would cut its names to a few
/// letters. GUI thread only.
class ProcessingQueuePage : public QWidget
{
public:
    explicit ProcessingQueuePage(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
