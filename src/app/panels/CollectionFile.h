#pragma once

#include <QList>
#include <QString>

/// A collection or a collection set of Lightroom's catalogue.
struct CatalogueEntry
{
    int depth = 0;
    bool isSet = false;
    QString name;
};

/// What the Lightroom plug-in tells of the catalogue before it starts the program.
struct CollectionFile
{
    /// Reads the file in the temporary folder and deletes it, in the Lightroom modes only; the others get no entries.
    /// One that is missing, or that another user could have put there, is logged and gives no entries. Until there is
    /// a new file, later calls give the same. GUI thread only.
    static CollectionFile take();

    /// Logs and skips the lines that are malformed or have no parent.
    static CollectionFile parse(const QString& text);

    bool hasCurrentCollection = true;
    /// In pre-order: an entry is at most one level below the one before it.
    QList<CatalogueEntry> entries;
};
