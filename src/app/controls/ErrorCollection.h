#pragma once

#include "utils/saving/ImageSaveResult.h"

#include <QMultiMap>
#include <QObject>

/// The name of a failed image, without its folder.
using ErrorFile = QString;

/// The failed saves of a run, ordered by result and, within one result, newest first. GUI thread only.
class ErrorCollection : public QObject
{
    Q_OBJECT

public:
    /// Refuses eNoError. A file may be entered more than once.
    bool addError(ImageSaveResult error, const ErrorFile& file);

    const QMultiMap<ImageSaveResult, ErrorFile>& errors() const { return m_errors; }
    qsizetype count() const { return m_errors.size(); }
    bool isEmpty() const { return m_errors.isEmpty(); }

signals:
    void errorWasAdded(ImageSaveResult error, const ErrorFile& file);

private:
    QMultiMap<ImageSaveResult, ErrorFile> m_errors;
};
