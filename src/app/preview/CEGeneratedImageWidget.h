#pragma once

#include "app/preview/ProcessingPreviewLoader.h"

#include <arvo/Dictionary.h>

#include <QFrame>
#include <QPixmap>

#include <memory>

class MainPreviewInfo;
class QProgressBar;

/// One view of the processing preview: a window, at the widget's place in its parent, onto a picture that the engine
/// renders for the whole preview area. It renders only while it is visible. GUI thread only.
///
/// A render is full, or fast with the simplest denoiser in place of the chosen one. Unless auto-update is on, it is
/// full only on request, or when neither the geometry nor a slow parameter has changed since the last full one.
class CEGeneratedImageWidget : public QFrame
{
    Q_OBJECT

public:
    enum class Option { AsStateAllows = 0, Full = 1 };

    /// The name must be unique among the views that share the info.
    CEGeneratedImageWidget(const QString& name, std::shared_ptr<MainPreviewInfo> mainPreviewInfo, QWidget* parent);

    /// Renders nothing.
    void setProcessingDictionary(const Arvo::Dictionary& dictionary);
    /// Replaces a render that is still running.
    void startImageProcessing(Option option, QProgressBar* progressBar = nullptr);
    void setAutoUpdatePreview(bool autoUpdate, Option option);
    void markFullUpdateNeeded() { m_fullUpdateNeeded = true; }

    /// The original is rendered when it is first asked for.
    void showOriginal(bool show);
    /// For a change of zoom or position.
    void resetOriginalImage();
    void resetImages();

signals:
    void cancelProcessingRequested(bool compareMode);

    // These tell of the processed picture only.
    void processingStarted();
    void imagePreviewProcessed(bool updateIsNeeded);
    /// A render with a progress bar succeeded.
    void progressFinished();
    /// The picture is a fast one or has failed, and a full render is worth offering.
    void needToStartPreviewProcessing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// A picture with the geometry that it was rendered for, so that it can stand in until the next one arrives.
    struct Picture
    {
        QPixmap pixmap;
        double zoom = 1;
        QPointF position;
    };

    bool isFullRenderAllowed() const;
    void actualStartImageProcessing(ProcessingPreviewFlags flags, const Arvo::Dictionary& dictionary,
                                    QProgressBar* progressBar);
    void onImagePreviewProcessed(const Picture& picture, ProcessingPreviewFlags flags);
    void onAgentReset();
    void cancelRenders();

    const std::shared_ptr<MainPreviewInfo> m_info;
    Arvo::Target* m_processedTarget = nullptr;
    Arvo::Target* m_originalTarget = nullptr;
    Picture m_processed;
    Picture m_original;
    bool m_showsOriginal = false;

    Arvo::Dictionary m_processingDictionary;
    Arvo::Dictionary m_lastFullDictionary;
    bool m_fullUpdateNeeded = true;
    bool m_autoUpdate = false;
};
