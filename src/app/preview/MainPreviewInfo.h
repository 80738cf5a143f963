#pragma once

#include "app/preview/ProcessingPreviewLoader.h"

#include <arvo/Dictionary.h>

#include <QObject>
#include <QPointF>
#include <QSize>
#include <QThreadPool>

#include <memory>

/// What the views of the processing preview share: the photograph in the engine, the part of it that is on show, and
/// the one thread that renders it. GUI thread only.
///
/// The GUI thread uses an agent only while `agentReset` announces it. From then on it is the loaders', which run one
/// after the other, so the GUI thread never waits for a render.
class MainPreviewInfo : public QObject
{
    Q_OBJECT

public:
    MainPreviewInfo();
    ~MainPreviewInfo() override;

    /// Loads a photograph. One that cannot be loaded leaves no agent. The module's path may be empty.
    void setFileInfo(const QString& imagePath, const QString& opticsModulePath);
    /// Frees the pixels, and with them the agent.
    void releaseImage();
    /// Null without a photograph.
    Arvo::Agent* agent() const { return m_agent.get(); }
    /// Upright; 0 x 0 without a photograph.
    QSize imageSize() const { return m_imageSize; }

    bool isFitToView() const { return m_fitToView; }
    /// Logical view pixels for each image pixel.
    double zoomFactor() const { return m_zoom; }
    /// The view's top left corner in the zoomed image. Negative where the image does not fill the view.
    QPointF position() const { return m_position; }
    /// How far a drag has come that is not applied yet.
    QPointF move() const { return m_move; }

    void setViewSize(QSize size);
    void setFitToView();
    /// The image point under the anchor, which is in view pixels, stays there as far as the image's edges allow.
    void setCustomZoom(double zoom, QPointF anchor);
    void centerImage();

    // A fitted image does not move.
    void setMove(QPointF move);
    bool applyMove();

    /// A loader for what is on show now. Orientation and display profile are added to the parameters.
    ProcessingPreviewLoader* createPreviewLoader(Arvo::Target* target, Arvo::Dictionary parameters,
                                                 ProcessingPreviewFlags flags);
    /// The loader is deleted on the GUI thread once its turn is over, even if it was stopped before.
    void startLoader(ProcessingPreviewLoader* loader);

signals:
    /// The agent was replaced or dropped; so were all its targets.
    void agentReset();

private:
    void updateFitToViewZoom();
    QPointF clampPosition(QPointF position) const;
    /// By how much the zoomed image is larger than the view.
    QSizeF overhang() const;

    std::shared_ptr<Arvo::Agent> m_agent;
    Arvo::Dictionary m_outputRotation;
    QSize m_imageSize{0, 0};
    QThreadPool m_threadPool;

    bool m_fitToView = false;
    double m_zoom = 1;
    QSize m_viewSize;
    QPointF m_position;
    QPointF m_move;
};
