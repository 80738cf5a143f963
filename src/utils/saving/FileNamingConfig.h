#pragma once

#include <QMetaType>
#include <QString>

/// What happens when an output's name is already taken.
enum class NamingBehavior { UniqueNames = 0, Overwrite = 1 };

/// How the outputs of a batch are named.
struct FileNamingConfig
{
    bool renamingEnabled = true;
    QString pattern = QStringLiteral("<tag_filename>_<tag_processingMethod>");
    NamingBehavior behavior = NamingBehavior::UniqueNames;

    bool operator==(const FileNamingConfig&) const = default;
};

Q_DECLARE_METATYPE(FileNamingConfig)
