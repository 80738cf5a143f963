#include "app/viewer/PreviewRender.h"

#include "app/viewer/ImagePreviewLoader.h"

#include <QThreadPool>

namespace {

/// Ahead of folder scans.
constexpr int kPoolPriority = 1;

} // namespace

PreviewRender::~PreviewRender()
{
    cancel();
}

void PreviewRender::start(const QString& path, Arvo::CorrectionMode mode, const QString& relatedPath)
{
    cancel();
    auto* loader = new ImagePreviewLoader(path, mode, relatedPath);
    m_loader = loader;

    // Disconnecting would not withdraw signals that are queued already. A loader outlives its queued signals, so no
    // later one can be mistaken for it.
    connect(loader, &ImagePreviewLoader::previewCreated, this, [this, loader](const QPixmap& image, QSize size) {
        if (loader == m_loader)
            emit previewCreated(image, size);
    });
    connect(loader, &CQRunnableItem::finished, this, [this, loader](bool ok, bool stopped) {
        if (loader != m_loader)
            return;
        m_loader.clear();
        if (!stopped)
            emit finished(ok);
    });
    QThreadPool::globalInstance()->start(loader, kPoolPriority);
}

void PreviewRender::cancel()
{
    if (m_loader)
        m_loader->stop();
    m_loader.clear();
}
