#pragma once

#include "app/viewer/PreviewRender.h"

#include <QPersistentModelIndex>

/// Fetches the original of the photo in the viewer, once per photo. It keeps no picture. GUI thread only.
class PreviewCompareManager : public QObject
{
    Q_OBJECT

public:
    explicit PreviewCompareManager(QObject* parent = nullptr);

    /// Empty unless the row is a raw file.
    static QString sourcePathOf(const QModelIndex& index);

    /// Another photo cancels the load.
    void setCurrentIndex(const QModelIndex& index);

    /// Whether the photo is processed, and both its raw file and its output exist.
    bool isCompareImageAvailable() const;
    bool isProcessedFileAvailable() const;

    /// Answers whether the original is on its way. One that failed or was cancelled is tried again.
    bool loadCompareImage();

public slots:
    void cancelLoading() { m_render.cancel(); }

signals:
    /// Empty when the original cannot be rendered.
    void currentCompareDataChanged(const QPixmap& pix, QSize size);
    /// The load has ended, with or without a picture.
    void imageLoaded();

private:
    void onImageLoaded(const QPixmap& pix, QSize size);

    QPersistentModelIndex m_index;
    PreviewRender m_render;
    bool m_loaded = false;
};
