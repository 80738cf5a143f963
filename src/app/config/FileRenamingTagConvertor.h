#pragma once

#include <arvo/Metadata.h>

#include <QFileInfo>
#include <QString>

#include <string>

/// Turns renaming patterns, such as "<tag_filename>-<tag_sequence001>", into file names. Keeps no state.
namespace FileRenamingTagConvertor {

/// What the tags of one file are read from.
struct FileDataForConversion
{
    /// Loads the file's metadata unless it is given, read with its sidecar.
    FileDataForConversion(const QFileInfo& fileInfo, const QString& processingMethod, int sequenceNumber,
                          Arvo::MetadataPtr known = nullptr);

    /// Points at another file and loads its metadata.
    void setFile(const QFileInfo& file);

    QFileInfo fileInfo;
    QString processingMethod;
    Arvo::MetadataPtr metadata; ///< Null when it cannot be read, which counts as every item being absent.
    int sequenceNumber;
};

/// The name without folder and extension. A tag that has no value gives its English display name, an unknown one
/// nothing. Separators, control characters and the others that a file name may not hold become "_", and so do line
/// breaks and the marks that set the direction of text, which would show the name as another.
QString convert(const FileDataForConversion& data, const QString& pattern);
QString convert(const QFileInfo& fileInfo, const QString& pattern, const QString& processingMethod, int sequenceNumber);

/// Empty for an unknown tag.
QString tagValue(const QString& tag, const FileDataForConversion& data);

/// The pattern with translated display names in place of its tags. Plain text.
QString tokensToDisplayText(const QString& pattern);

std::string getTagString(const Arvo::Metadata::Metadata& metadata, Arvo::Metadata::TagId id,
                         const std::string& defaultText = {});

} // namespace FileRenamingTagConvertor
