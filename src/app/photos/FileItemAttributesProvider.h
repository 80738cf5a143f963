#pragma once

#include <QObject>

class CAbstractFileItem;
class QFileInfo;

/// Gives a new item what the file system knows of its file. A subclass adds attributes of its own.
class CFileItemAttributesProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Called on the scanner's thread as well as on the GUI thread.
    virtual void setupAttributesFor(CAbstractFileItem& item, const QFileInfo& file, bool notify) const;
    /// How the outputs that are found on disk count for a raw: called for a new raw, and for one whose result of this
    /// run has gone from the disk, which then counts as one just found. Any thread.
    virtual void setupOutputAttributesFor(CAbstractFileItem& raw, bool notify) const;
};
