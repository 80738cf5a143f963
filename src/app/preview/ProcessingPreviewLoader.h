#pragma once

#include "utils/core/RunnableItem.h"
#include "utils/correction/PixelDataPtr.h"

#include <arvo/Dictionary.h>
#include <arvo/Geometry.h>
#include <arvo/Progress.h>

#include <QPixmap>

#include <memory>

namespace Arvo {
class Agent;
class Target;
} // namespace Arvo

enum class ProcessingPreviewFlag {
    Original = 0x1,       ///< The picture to compare with, not the processed one.
    FullProcessing = 0x2, ///< With the chosen denoising method, not the fast one.
    WithProgress = 0x4,
};
Q_DECLARE_FLAGS(ProcessingPreviewFlags, ProcessingPreviewFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProcessingPreviewFlags)
Q_DECLARE_METATYPE(ProcessingPreviewFlags)

/// Renders one picture of the processing preview: the visible region, at the scale level of the zoom.
///
/// It belongs to the GUI thread and runs once on another, where nobody else may use its agent meanwhile. A stop
/// interrupts the engine. Its own two signals are emitted on the GUI thread, and never after a stop.
class ProcessingPreviewLoader : public CQRunnableItem, private Arvo::Testable
{
    Q_OBJECT

public:
    struct Request
    {
        /// Keeps the target alive.
        std::shared_ptr<Arvo::Agent> agent;
        Arvo::Target* target = nullptr;
        Arvo::Dictionary parameters;
        /// View pixels for each image pixel.
        double zoomFactor = 1;
        /// In pixels of the full-size image.
        Arvo::Rect region;
        QSize targetSize;
        ProcessingPreviewFlags flags;
    };

    explicit ProcessingPreviewLoader(Request request, QObject* parent = nullptr);
    ~ProcessingPreviewLoader() override;

public slots:
    /// Stops the loader if it renders that kind of picture.
    void onCancelProcessingRequested(bool compareMode);

signals:
    /// The picture is null when the render failed.
    void previewCreated(const QPixmap& pixmap, ProcessingPreviewFlags flags);
    /// In percent.
    void progressValueChanged(int value);

protected:
    bool doRun() override;

private:
    bool IsCancelled() const override { return stopRequired(); }

    QPixmap startProcessing();
    QPixmap toViewScale(const PixelDataPtr& pixels, int level) const;
    void reportProgress(double fraction);
    template <typename Emit>
    void unlessStopped(Emit send);

    const Request m_request;
    int m_percent = -1;
};
