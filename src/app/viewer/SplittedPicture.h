#pragma once

#include "app/viewer/BeforeAfterDescriptionsHolder.h"

#include <QWidget>

class QGraphicsScene;
class QGraphicsView;
class Splitter;

/// The original left of a movable line and the processed picture right of it. Both views cover the whole widget, so
/// moving the line uncovers one picture without shifting anything. The owner zooms and scrolls them alike, and then
/// calls update(): the views never paint by themselves. GUI thread only.
class CSplittedPicture : public QWidget, public BeforeAfterDescriptionsHolder
{
    Q_OBJECT

public:
    explicit CSplittedPicture(QWidget* parent = nullptr);

    QGraphicsView* beforeGraphicsView() const { return m_beforeView; }
    QGraphicsView* afterGraphicsView() const { return m_afterView; }
    void setBeforeScene(QGraphicsScene* scene);
    void setAfterScene(QGraphicsScene* scene);

    // These lie over the views and get the mouse.
    QWidget* beforePane() const;
    QWidget* afterPane() const;

    /// The share of the width that is left of the line.
    double splitterProportions() const { return m_proportions; }

public slots:
    /// Emits no signal.
    void setSplitterProportions(double fFactor);
    void resetSplitter() { setSplitterProportions(kCentred); }

signals:
    void afterDescriptionChanged();
    void splitterHandleMousePress();
    void splitterHandleMouseRelease();
    /// The user moved the line.
    void splitterProportionsHasChanged(double f);
    /// The views have their new size by then.
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr double kCentred = 0.5;

    void setScene(QGraphicsView* view, QGraphicsScene* scene);
    int paneSpace() const;
    void placeSplit();
    void onSplitterMoved();

    QGraphicsView* m_beforeView;
    QGraphicsView* m_afterView;
    Splitter* m_splitter;
    /// Kept apart from the splitter's sizes, which mean nothing while the widget is hidden.
    double m_proportions = kCentred;
};
