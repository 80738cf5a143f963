#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QMetaType>
#include <QPixmap>

/// What a loader task delivers.
struct CImageLoaderResult
{
    /// The file that the picture shows: the item's output, if it has one.
    QFileInfo fileInfo;
    /// Null when the file embeds no preview.
    QPixmap pixmap;
    QDateTime lastModified;
    /// The item's.
    QString key;
};

Q_DECLARE_METATYPE(CImageLoaderResult)
