#pragma once

#include "utils/core/RunnableItem.h"
#include "utils/correction/PixelDataPtr.h"

#include <arvo/Target.h>

#include <QPixmap>

namespace Arvo {
class Image;
}

/// Renders a whole file for the display, once. Made on the GUI thread and given to a thread pool, it deletes itself
/// on the GUI thread when the pool is done with it, so that thread may call stop() through a QPointer at any time.
/// A stop also ends the engine's work, and no picture is reported after it.
class ImagePreviewLoader : public CQRunnableItem, private Arvo::Testable
{
    Q_OBJECT

public:
    /// A photo taken with the camera's digital zoom is scaled to the size of the related file, if there is one.
    ImagePreviewLoader(const QString& path, Arvo::CorrectionMode mode, const QString& relatedPath);
    ~ImagePreviewLoader() override;

    void run() override;

signals:
    void previewCreated(const QPixmap& image, QSize imageSize);
    void previewIsUnavailable();

private:
    bool doRun() override;
    bool IsCancelled() const override { return stopRequired(); }

    QPixmap load() const;
    PixelDataPtr renderPreview(const Arvo::Image& image, Arvo::Progress* progress) const;
    QPixmap scaledToRelatedFile(const QPixmap& pixmap) const;

    const QString m_path;
    const Arvo::CorrectionMode m_mode;
    const QString m_relatedPath;
};
