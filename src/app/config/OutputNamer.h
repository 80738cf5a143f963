#pragma once

#include "app/config/ProcessedOutputs.h"
#include "utils/saving/FileNamingConfig.h"

#include <QDir>
#include <QHash>
#include <QMultiHash>
#include <QStringList>

/// Gives out the paths of one batch, so that none replaces an original or another planned output.
///
/// A clash is resolved by an index above the highest one in use: IMG.jpg counts as 1, so IMG-2.jpg comes next. A name
/// too long for its volume is shortened at its end, never within a character, so that the index and extension fit. Each
/// folder is listed once, so an instance must not outlive the planning of its batch.
class OutputNamer
{
public:
    OutputNamer(const QStringList& sourcePaths, const QStringList& reservedPaths);

    /// Reserves and returns a path in `folder` for an output of `source`. `name` holds no separator; `extension` begins
    /// with its dot.
    QString take(const QDir& folder, const QString& name, const QString& extension, NamingBehavior behavior,
                 const OutputPath::PhotoIdentity& source);

private:
    struct Folder
    {
        QStringList entries;
        Qt::CaseSensitivity caseSensitivity;
        /// In bytes.
        qsizetype longestName;
    };

    const Folder& listed(const QDir& folder);
    bool isSource(const QString& path) const;

    QMultiHash<QString, QString> m_sourcesByName;
    QStringList m_reservedNames;
    QHash<QString, Folder> m_folders;
};
