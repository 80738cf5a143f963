#pragma once

#include "app/photos/FileItemTypes.h"
#include "app/preview/ImageTypeLabel.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class CEGeneratedImageWidget;
class MainPreviewInfo;
class QProgressBar;
class QStackedWidget;

namespace Arvo {
class Dictionary;
}

/// The picture area of the processing preview: the processed photograph alone, or split against the original. It turns
/// wheel, drag, resize and the zoom commands into a new geometry and new renders. GUI thread only.
class ProcessingPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProcessingPreviewWidget(QWidget* parent = nullptr);

    /// Loads the photograph and fits it to the view. It stays loaded until the widget's page is left.
    void setCurrentFileItem(const CAbstractFileItemPtr& item);
    /// Renders with these parameters at once.
    void setProcessingDictionary(const Arvo::Dictionary& dictionary);
    void applyAutoUpdateSetting();

    void showSingleView();
    void showSplitView();
    /// Puts the original in place of the processed picture, or takes it away again.
    void showOriginal(bool pressed);

    void setProcessedImageTypeText(const QString& text);
    void markPreviewsNotUpdated();

public slots:
    // These three emit no zoomFactorChanged.
    void onZoomFitToView();
    void onZoom1to1();
    void onCustomZoomChanged(double zoomFactor);
    void fullyReprocessImage(QProgressBar& progressBar);

signals:
    void zoomFactorChanged(double newZoomFactor, bool fitToView);
    void needToStartPreviewProcessing();
    void processingStatusChanged(bool needToUpdate);
    void progressFinished();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Pane
    {
        CEGeneratedImageWidget* view = nullptr;
        ImageTypeLabel* label = nullptr;
        /// What the view last reported.
        ImageTypeLabel::Type state = ImageTypeLabel::UpToDate;
    };

    Pane createPane(const QString& name, QWidget* parent);
    void followRenders(Pane& pane);
    std::array<Pane*, 2> processedPanes() { return {&m_after, &m_single}; }
    void setSplit(bool split);
    void zoomAround(double zoomFactor, QPointF anchor);
    void resetOriginalImages();
    void updateAllPreviews();
    void positionImageTypeLabels();

    const std::shared_ptr<MainPreviewInfo> m_info;
    Pane m_before;
    Pane m_after;
    Pane m_single;
    QStackedWidget* m_pages = nullptr;
    QString m_processedTypeText;
    /// Set during a drag.
    std::optional<QPointF> m_pressPosition;
    QTimer m_updateTimer;
    bool m_shownOnce = false;
};
