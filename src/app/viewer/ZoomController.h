#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QRectF>

#include <set>

class QWidget;

/// The zoom of one viewer page and the rules that bound it. It touches no view: its owner applies `zoomChanged`.
///
/// A zoom is a percentage of the picture's size in logical pixels, so one image pixel lies on one device pixel at
/// hundredPercentsZoom(). A fitted picture stays fitted when its size or the view group changes. GUI thread only.
class CZoomController : public QObject
{
    Q_OBJECT

public:
    /// Which picture has to fit. Without an after picture it is always the before picture.
    enum FitMode : int { FitToLarger = 1, FitToSmaller, FitToBefore, FitToAfter };

    struct ViewGroup
    {
        /// At least one; not owned.
        QList<QWidget*> views;
        FitMode fitMode = FitToAfter;
    };

    explicit CZoomController(QObject* parent = nullptr);

    /// The stops of the wheel, in percent.
    static std::set<double> zoomSteps();

    void registerViewGroup(int key, const ViewGroup& group);
    void setCurrentViewGroup(int key);

    double zoom() const { return m_zoom; }
    double hundredPercentsZoom() const { return m_hundredPercentsZoom; }
    /// The zoom as the user reads it: 100 at hundredPercentsZoom().
    int physicalPercent() const { return qRound(m_zoom / m_hundredPercentsZoom * 100); }
    /// 0 while there is no picture.
    double currentFitToViewZoom() const;
    QSizeF calculateMaxPictureSizeForFitToViewZoom(FitMode mode) const;
    double minZoom() const;
    double maxZoom() const;
    double boundedZoom(double zoom) const;

    bool isFitToView() const { return m_fitToView; }
    bool isFitToViewZoom(double zoom) const;
    bool isAwayFrom100Percents() const;

    /// Asks for the fitted zoom or 100 %, whichever is smaller.
    void setFitToZoomLimited();
    /// Fits again after the views were resized. Does nothing unless the picture was fitted.
    void refit();
    /// Back to 100 %, without a signal.
    void resetZoom();

public slots:
    void setZoom(double zoom);
    void onZoomPlus();
    void onZoomMinus();
    void onMin();
    void on100Percents();
    // These three answer whether the picture grew.
    bool onFit();
    bool onFit(QSize imageSize);
    bool onPrev();
    /// One step in the direction of the delta, whatever its size. False for 0.
    bool onScrollEvent(int delta);
    void onBeforeSceneRectChanged(const QRectF& rect);
    void onAfterSceneRectChanged(const QRectF& rect);

signals:
    /// Also when the zoom was set to the value it had.
    void zoomChanged(double zoom);

private:
    static constexpr int kNoGroup = -1;

    bool growsTo(double zoom);

    const double m_hundredPercentsZoom;
    QMap<int, ViewGroup> m_viewGroups;
    int m_currentViewGroup = kNoGroup;
    QSizeF m_beforeSize;
    QSizeF m_afterSize;
    double m_zoom;
    double m_previousZoom;
    bool m_fitToView = false;
};
