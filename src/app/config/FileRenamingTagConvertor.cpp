#include "app/config/FileRenamingTagConvertor.h"

#include "app/config/RenamingTags.h"
#include "utils/core/FileNameStringValidator.h"
#include "utils/core/Log.h"
#include "utils/correction/ArvoImageWrapper.h"

#include <QRegularExpression>

namespace FileRenamingTagConvertor {
namespace {

/// Drops what has the shape of a tag but is none.
QString replaceTags(const QString& pattern, const std::function<QString(const TokenData&)>& textFor)
{
    QString result;
    qsizetype position = 0;
    for (const QRegularExpressionMatch& match : tagRegularExpression().globalMatch(pattern)) {
        result += pattern.sliced(position, match.capturedStart() - position);
        if (const auto token = tokensData().find(match.captured()); token != tokensData().end())
            result += textFor(*token);
        position = match.capturedEnd();
    }
    return result + pattern.sliced(position);
}

/// The marks and embeddings that set the direction of text, with which "x<RLO>gpj.dng" reads as a JPEG.
bool setsDirection(char16_t code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
           || (code >= 0x2066 && code <= 0x2069);
}

/// Besides what a file name may not hold, what would show it as another name.
bool isForbidden(QChar character)
{
    const QChar::Category category = character.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
           || category == QChar::Separator_Paragraph || setsDirection(character.unicode());
}

QString withoutForbiddenCharacters(QString name)
{
    for (QChar& character : name) {
        if (isForbidden(character))
            character = '_';
    }
    // A name that begins with a dot is hidden: file managers and file dialogs do not show what was made.
    for (QChar& character : name) {
        if (character != '.')
            break;
        character = '_';
    }
    return name.replace(FileNameStringValidator::getRegularExpression(), "_");
}

} // namespace

FileDataForConversion::FileDataForConversion(const QFileInfo& fileInfo, const QString& processingMethod,
                                             int sequenceNumber, Arvo::MetadataPtr known)
    : processingMethod(processingMethod)
    , sequenceNumber(sequenceNumber)
{
    if (known) {
        this->fileInfo = fileInfo;
        metadata = std::move(known);
    } else {
        setFile(fileInfo);
    }
    ASSERT_X_RETURN(metadata, "Metadata is null");
}

void FileDataForConversion::setFile(const QFileInfo& file)
{
    fileInfo = file;
    metadata = CArvoImageWrapper::loadMetadata(file.absoluteFilePath());
}

QString convert(const FileDataForConversion& data, const QString& pattern)
{
    return withoutForbiddenCharacters(replaceTags(pattern, [&data](const TokenData& token) {
        const QString value = token.value(data);
        return value.isEmpty() ? QString(token.displayName) : value;
    }));
}

QString convert(const QFileInfo& fileInfo, const QString& pattern, const QString& processingMethod, int sequenceNumber)
{
    return convert(FileDataForConversion(fileInfo, processingMethod, sequenceNumber), pattern);
}

QString tagValue(const QString& tag, const FileDataForConversion& data)
{
    const auto token = tokensData().find(tag);
    return token == tokensData().end() ? QString() : token->value(data);
}

QString tokensToDisplayText(const QString& pattern)
{
    return replaceTags(pattern, &TokenData::translatedName);
}

std::string getTagString(const Arvo::Metadata::Metadata& metadata, Arvo::Metadata::TagId id,
                         const std::string& defaultText)
{
    return metadata.Get<std::string>(id).value_or(defaultText);
}

} // namespace FileRenamingTagConvertor
