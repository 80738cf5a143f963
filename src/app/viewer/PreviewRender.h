#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>

class ImagePreviewLoader;

namespace Arvo {
enum class CorrectionMode;
}

/// At most one render on the global thread pool. Nothing is heard of a render once it has been cancelled or replaced,
/// even if its picture was already on the way, and nothing here waits for the pool. GUI thread only.
class PreviewRender : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~PreviewRender() override;

    void start(const QString& path, Arvo::CorrectionMode mode, const QString& relatedPath = {});
    void cancel();
    bool isRunning() const { return !m_loader.isNull(); }

signals:
    void previewCreated(const QPixmap& image, QSize imageSize);
    /// When `ok`, it follows previewCreated().
    void finished(bool ok);

private:
    QPointer<ImagePreviewLoader> m_loader;
};
