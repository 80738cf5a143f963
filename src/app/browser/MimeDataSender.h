#pragma once

#include <QObject>
#include <QPixmap>

class CFileDataModelController;

/// Hands the files of the selected photos to other programs and sends the usage event. With no controller or no
/// existing file nothing happens. GUI thread only.
class CMimeDataSender : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// `method` tells the statistics how the user asked.
    void copyToClipboard(const CFileDataModelController* controller, const QString& method);
    /// Returns when the drag is over.
    void dragFrom(const CFileDataModelController* controller);

    /// The drag image: a small, pale thumbnail with the count in a badge.
    static QPixmap generatePixmapForUrl(qint64 count, const QPixmap& thumbnail);
};
