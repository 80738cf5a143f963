/*
 * Gives the tags of renaming patterns their text: a table leads from a tag to its English name,
 * its group and a function that computes the text from a FileDataForConversion. Small getters work
 * on the file's path and the metadata, while sequence(), date(), text(), integer() and real() make
 * such functions from one parameter. Metadata items are read through item(), which also copes with
 * a file that has no metadata; what stands in for a missing item is up to the getter, mostly empty
 * text, but "0" for numbers. The table and the regular expression that finds tags are separate, so
 * a new tag has to suit both.
 */
#include "app/config/RenamingTags.h"

#include "utils/core/Log.h"
#include "utils/core/SharedUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <optional>
#include <sstream>

namespace FileRenamingTagConvertor {
namespace {

using Arvo::Metadata::StringList;
using Arvo::Metadata::TagId;
using Data = FileDataForConversion;
using Rule = decltype(TokenData::value);

// Gives nothing both without metadata and without the item, so the callers choose a substitute
// with value_or(). They have to name Kind themselves, for it can't be deduced from an id.
template <typename Kind>
std::optional<Kind> item(const Data& data, TagId id)
{
    return data.metadata ? data.metadata->Get<Kind>(id) : std::nullopt;
}

// A missing item and an empty one look alike to the callers; getOriginalFileName() relies on this
// to go on to its next source.
QString textItem(const Data& data, TagId id)
{
    return QString::fromStdString(item<std::string>(data, id).value_or(""));
}

/// "(Ann, Bob)"; empty without items.
QString listItem(const Data& data, TagId id)
{
    QStringList texts;
    for (const std::string& text : item<StringList>(data, id).value_or(StringList()))
        texts.append(QString::fromStdString(text));
    // The test is on the number of items, not on their text: a single empty item still gives "()".
    return texts.isEmpty() ? QString() : '(' + texts.join(", ") + ')';
}

// A missing number gives "0", which can't be told from a stored 0.
QString integerItem(const Data& data, TagId id)
{
    return QString::number(item<int>(data, id).value_or(0));
}

/// The first run of digits.
QString getNumberSuffix(const QString& text)
{
    // The run nearest the start wins, wherever it stands: "IMG_2024_0042" gives "2024", not
    // "0042". The digits stay text, so leading zeros are kept, and a text without digits gives an
    // empty one. Static, so that the expression is built once.
    static const QRegularExpression digits("\\d+");
    return digits.match(text).captured();
}

/// The name that the metadata records, with its extension.
QString getOriginalFileName(const Data& data)
{
    // No metadata gives empty text, not the present name. The present name serves further down,
    // for metadata that records no name.
    if (!data.metadata)
        return {};
    // The order is the precedence: where both names are recorded, the preserved one wins.
    for (const TagId id : {TagId::PreservedFileName, TagId::RawFileName}) {
        if (const QString name = textItem(data, id); !name.isEmpty())
            return name;
    }
    return data.fileInfo.fileName();
}

// Cuts at the last dot alone: "a.b.dng" gives "a.b".
QString getFileName(const Data& data)
{
    return data.fileInfo.completeBaseName();
}

// Searches the base name, so the digit of an extension such as "cr2" is not taken.
QString getFileNameNumber(const Data& data)
{
    return getNumberSuffix(getFileName(data));
}

// The dash stands in for the dot: "IMG_1.dng" gives "IMG_1-dng". A file without an extension keeps
// the dash at its end.
QString getFileNameWithExtension(const Data& data)
{
    return getFileName(data) + '-' + data.fileInfo.suffix();
}

// The last folder of the path alone: "/photos/trip/a.dng" gives "trip". absoluteDir() matters for
// a relative path such as "a.dng", whose folder would otherwise be called ".".
QString getFolderName(const Data& data)
{
    return data.fileInfo.absoluteDir().dirName();
}

QString getOriginalBaseName(const Data& data)
{
    const QString name = getOriginalFileName(data);
    // A name without a dot stays whole: lastIndexOf() gives -1, and left() takes a negative length
    // as the entire text.
    return name.left(name.lastIndexOf('.'));
}

// Searches the recorded name from its start, so the base name's digits come before those of the
// extension: "IMG_0042.cr2" gives "0042".
QString getOriginalNumber(const Data& data)
{
    return getNumberSuffix(getOriginalFileName(data));
}

// The brackets of listItem() are there for a single creator too: "(Ann)". Without creators the
// macro returns empty text.
QString getCreator(const Data& data)
{
    const QString creators = listItem(data, TagId::Creator);
    ASSERT_X_RETURN_VALUE(!creators.isEmpty(), QString(), "Creator is empty");
    return creators;
}

// Same form as getCreator(): several scenes share one pair of brackets.
QString getScene(const Data& data)
{
    const QString scenes = listItem(data, TagId::Scene);
    ASSERT_X_RETURN_VALUE(!scenes.isEmpty(), QString(), "Scene is empty");
    return scenes;
}

QString getSubject(const Data& data)
{
    const QString subjects = listItem(data, TagId::Subject);
    ASSERT_X_RETURN_VALUE(!subjects.isEmpty(), QString(), "Subject is empty");
    return subjects;
}

// A width of 6000 and a height of 4000 give "6000x4000". A missing side is written as 0, so a file
// without metadata gives "0x0".
QString getDimensions(const Data& data)
{
    return integerItem(data, TagId::Width) + 'x' + integerItem(data, TagId::Height);
}

QString getExposureProgram(const Data& data)
{
    using Arvo::Metadata::ExposureProgram;
    // A missing item becomes Undefined, so that the one check below covers both a file without the
    // item and one that records it as undefined.
    const auto program = item<ExposureProgram>(data, TagId::ExposureProgram).value_or(ExposureProgram::Undefined);
    ASSERT_X_RETURN_VALUE(program != ExposureProgram::Undefined, QString(), "Exposure program is not defined");
    std::ostringstream text;
    // The wording of the program comes from the stream output of TagItem, hence the string stream.
    text << Arvo::Metadata::TagItem(program);
    return QString::fromStdString(text.str());
}

// The method's name comes ready in the data. The reseller's ID and the underscore are put before
// it even when it is empty.
QString getProcessingMethod(const Data& data)
{
    return ARVO_Brisav4::getResellerID() + '_' + data.processingMethod;
}

// The returned rule holds its own copy of the width, for it lives on in the table after this call
// has ended.
Rule sequence(int digits)
{
    // The width is a minimum: with 3 digits, 7 gives "007", while 1234 stays "1234", since
    // rightJustified() doesn't cut a longer text unless told to.
    return [digits](const Data& data) { return QString::number(data.sequenceNumber).rightJustified(digits, '0'); };
}

// The rule keeps the pointer and not the characters, so `format` has to live as long as the table.
// The string literals passed there do.
Rule date(const char* format)
{
    return [format](const Data& data) { return getShotDateTimeDataInFormat(data, format); };
}

Rule text(TagId id)
{
    return [id](const Data& data) { return textItem(data, id); };
}

// A file without the item gives "0" and not empty text, as integerItem() has it.
Rule integer(TagId id)
{
    return [id](const Data& data) { return integerItem(data, id); };
}

Rule real(TagId id)
{
    // QString::number() gives up to six significant digits with a decimal point in any locale: a
    // third of a second gives "0.333333", and 0.004 gives "0.004". Below 0.0001 it turns to the
    // exponent form, so 0.00005 gives "5e-05". A missing item gives "0".
    return [id](const Data& data) { return QString::number(item<double>(data, id).value_or(0)); };
}

} // namespace

QString TokenData::translatedName() const
{
    // Looked up at each call, so the name follows a change of language. The context has to equal
    // the one in the table's QT_TRANSLATE_NOOP entries, or translate() finds nothing and gives the
    // English text back.
    return QCoreApplication::translate("TokensData", displayName);
}

const QMap<QString, TokenData>& tokensData()
{
    using enum TokenGroup;
    // Built at the first call and shared from then on. QMap sorts by key, so a walk through it
    // follows the text of the tags and not the order written here; capitals sort first, which puts
    // "<tag_ISOCountryCode>" before "<tag_address>". The keys are also what saved patterns
    // contain: rename one, and patterns that use it hold an unknown tag.
    static const QMap<QString, TokenData> tokens = {
        {"<tag_filename>", {QT_TRANSLATE_NOOP("TokensData", "Filename"), FileName, getFileName}},
        {"<tag_filenameNumberSuffix>",
         {QT_TRANSLATE_NOOP("TokensData", "Filename number suffix"), FileName, getFileNameNumber}},
        {"<tag_filenameWithExt>",
         {QT_TRANSLATE_NOOP("TokensData", "Filename with extension"), FileName, getFileNameWithExtension}},
        {"<tag_folderName>", {QT_TRANSLATE_NOOP("TokensData", "Folder name"), FileName, getFolderName}},
        {"<tag_originalFilename>",
         {QT_TRANSLATE_NOOP("TokensData", "Original Filename"), FileName, getOriginalBaseName}},
        {"<tag_originalFilenameNumberSuffix>",
         {QT_TRANSLATE_NOOP("TokensData", "Original number suffix"), FileName, getOriginalNumber}},
        {"<tag_sequence00001>", {QT_TRANSLATE_NOOP("TokensData", "Sequence #(00001)"), DateAndCounter, sequence(5)}},
        {"<tag_sequence0001>", {QT_TRANSLATE_NOOP("TokensData", "Sequence #(0001)"), DateAndCounter, sequence(4)}},
        {"<tag_sequence001>", {QT_TRANSLATE_NOOP("TokensData", "Sequence #(001)"), DateAndCounter, sequence(3)}},
        {"<tag_sequence01>", {QT_TRANSLATE_NOOP("TokensData", "Sequence #(01)"), DateAndCounter, sequence(2)}},
        {"<tag_sequence1>", {QT_TRANSLATE_NOOP("TokensData", "Sequence #(1)"), DateAndCounter, sequence(1)}},
        {"<tag_dateDD>", {QT_TRANSLATE_NOOP("TokensData", "Date (DD)"), DateAndCounter, date("dd")}},
        {"<tag_dateMM>", {QT_TRANSLATE_NOOP("TokensData", "Date (MM)"), DateAndCounter, date("MM")}},
        {"<tag_dateMon>", {QT_TRANSLATE_NOOP("TokensData", "Date (Mon)"), DateAndCounter, date("MMM")}},
        {"<tag_dateMonth>", {QT_TRANSLATE_NOOP("TokensData", "Date (Month)"), DateAndCounter, date("MMMM")}},
        {"<tag_dateMonthDDYYYY>",
         {QT_TRANSLATE_NOOP("TokensData", "Date (Month DD, YYYY)"), DateAndCounter, date("MMMM dd, yyyy")}},
        {"<tag_dateYY>", {QT_TRANSLATE_NOOP("TokensData", "Date (YY)"), DateAndCounter, date("yy")}},
        {"<tag_dateYYMMDD>", {QT_TRANSLATE_NOOP("TokensData", "Date (YYMMDD)"), DateAndCounter, date("yyMMdd")}},
        {"<tag_dateYYYY>", {QT_TRANSLATE_NOOP("TokensData", "Date (YYYY)"), DateAndCounter, date("yyyy")}},
        {"<tag_dateYYYYMMDD>", {QT_TRANSLATE_NOOP("TokensData", "Date (YYYYMMDD)"), DateAndCounter, date("yyyyMMdd")}},
        {"<tag_hourHH>", {QT_TRANSLATE_NOOP("TokensData", "Hour (HH)"), DateAndCounter, date("hh")}},
        {"<tag_minuteMM>", {QT_TRANSLATE_NOOP("TokensData", "Minute (MM)"), DateAndCounter, date("mm")}},
        {"<tag_secondSS>", {QT_TRANSLATE_NOOP("TokensData", "Second (SS)"), DateAndCounter, date("ss")}},
        {"<tag_timeHHMMSS>", {QT_TRANSLATE_NOOP("TokensData", "Time (HH-MM-SS)"), DateAndCounter, date("hh-mm-ss")}},
        {"<tag_address>", {QT_TRANSLATE_NOOP("TokensData", "Address"), Metadata, text(TagId::CreatorAddress)}},
        {"<tag_cameraModel>", {QT_TRANSLATE_NOOP("TokensData", "Camera Model"), Metadata, text(TagId::Model)}},
        {"<tag_cameraMaker>", {QT_TRANSLATE_NOOP("TokensData", "Camera Brand"), Metadata, text(TagId::Make)}},
        {"<tag_city>", {QT_TRANSLATE_NOOP("TokensData", "City"), Metadata, text(TagId::CreatorCity)}},
        {"<tag_copyrightNotice>",
         {QT_TRANSLATE_NOOP("TokensData", "Copyright Notice"), Metadata, text(TagId::Copyright)}},
        {"<tag_country>", {QT_TRANSLATE_NOOP("TokensData", "Country"), Metadata, text(TagId::CreatorCountry)}},
        {"<tag_countryImage>", {QT_TRANSLATE_NOOP("TokensData", "Country (image)"), Metadata, text(TagId::Country)}},
        {"<tag_creator>", {QT_TRANSLATE_NOOP("TokensData", "Creator"), Metadata, getCreator}},
        {"<tag_creatorJobTitle>",
         {QT_TRANSLATE_NOOP("TokensData", "Creator Job's title"), Metadata, text(TagId::CreatorJobTitle)}},
        {"<tag_creditLine>", {QT_TRANSLATE_NOOP("TokensData", "Credit Line"), Metadata, text(TagId::CreditLine)}},
        {"<tag_description>", {QT_TRANSLATE_NOOP("TokensData", "Description"), Metadata, text(TagId::Description)}},
        {"<tag_descriptionWriter>",
         {QT_TRANSLATE_NOOP("TokensData", "Description Writer"), Metadata, text(TagId::DescriptionWriter)}},
        {"<tag_dimension>", {QT_TRANSLATE_NOOP("TokensData", "Dimensions"), Metadata, getDimensions}},
        {"<tag_exposure>", {QT_TRANSLATE_NOOP("TokensData", "Exposure"), Metadata, real(TagId::ExposureTime)}},
        {"<tag_exposureBias>", {QT_TRANSLATE_NOOP("TokensData", "Exposure Bias"), Metadata, real(TagId::ExposureBias)}},
        {"<tag_exposureProgram>", {QT_TRANSLATE_NOOP("TokensData", "Exposure Program"), Metadata, getExposureProgram}},
        {"<tag_flash>", {QT_TRANSLATE_NOOP("TokensData", "Flash"), Metadata, text(TagId::Flash)}},
        {"<tag_focalLength>", {QT_TRANSLATE_NOOP("TokensData", "Focal length"), Metadata, real(TagId::FocalLength)}},
        {"<tag_fNumber>", {QT_TRANSLATE_NOOP("TokensData", "Aperture"), Metadata, real(TagId::FNumber)}},
        {"<tag_headline>", {QT_TRANSLATE_NOOP("TokensData", "Headline"), Metadata, text(TagId::Headline)}},
        {"<tag_intellectualGenre>",
         {QT_TRANSLATE_NOOP("TokensData", "Intellectual Genre"), Metadata, text(TagId::IntellectualGenre)}},
        {"<tag_instructions>", {QT_TRANSLATE_NOOP("TokensData", "Instructions"), Metadata, text(TagId::Instructions)}},
        {"<tag_iso>", {QT_TRANSLATE_NOOP("TokensData", "ISO"), Metadata, integer(TagId::Iso)}},
        {"<tag_ISOCountryCode>",
         {QT_TRANSLATE_NOOP("TokensData", "ISO country Code"), Metadata, text(TagId::IsoCountryCode)}},
        {"<tag_jobIdentifier>",
         {QT_TRANSLATE_NOOP("TokensData", "Job identifier"), Metadata, text(TagId::JobIdentifier)}},
        {"<tag_lens>", {QT_TRANSLATE_NOOP("TokensData", "Lens"), Metadata, text(TagId::Lens)}},
        {"<tag_location>", {QT_TRANSLATE_NOOP("TokensData", "Location"), Metadata, text(TagId::Location)}},
        {"<tag_meteringMode>", {QT_TRANSLATE_NOOP("TokensData", "Metering Mode"), Metadata, text(TagId::MeteringMode)}},
        {"<tag_phone>", {QT_TRANSLATE_NOOP("TokensData", "Phone"), Metadata, text(TagId::CreatorPhone)}},
        {"<tag_processingMethod>",
         {QT_TRANSLATE_NOOP("TokensData", "Processing method"), Metadata, getProcessingMethod}},
        {"<tag_postalCode>",
         {QT_TRANSLATE_NOOP("TokensData", "Postal Code"), Metadata, text(TagId::CreatorPostalCode)}},
        {"<tag_rating>", {QT_TRANSLATE_NOOP("TokensData", "Rating"), Metadata, integer(TagId::Rating)}},
        {"<tag_rightsUsageTerms>",
         {QT_TRANSLATE_NOOP("TokensData", "Rights usage terms"), Metadata, text(TagId::UsageTerms)}},
        {"<tag_scene>", {QT_TRANSLATE_NOOP("TokensData", "Scene"), Metadata, getScene}},
        {"<tag_software>", {QT_TRANSLATE_NOOP("TokensData", "Software"), Metadata, text(TagId::Software)}},
        {"<tag_source>", {QT_TRANSLATE_NOOP("TokensData", "Source"), Metadata, text(TagId::Source)}},
        {"<tag_state>", {QT_TRANSLATE_NOOP("TokensData", "State"), Metadata, text(TagId::CreatorState)}},
        {"<tag_stateImage>", {QT_TRANSLATE_NOOP("TokensData", "State (image)"), Metadata, text(TagId::State)}},
        {"<tag_subject>", {QT_TRANSLATE_NOOP("TokensData", "Subject"), Metadata, getSubject}},
        {"<tag_title>", {QT_TRANSLATE_NOOP("TokensData", "Title"), Metadata, text(TagId::Title)}},
        {"<tag_website>", {QT_TRANSLATE_NOOP("TokensData", "Website"), Metadata, text(TagId::CreatorWebsite)}},
    };
    return tokens;
}

const QRegularExpression& tagRegularExpression()
{
    // Letters, then at most five digits that are 0 or 1, which is enough for the sequence tags:
    // "<tag_sequence00001>" matches, "<tag_sequence2>" and "<tag_>" don't. "<tag_foo>" matches
    // although the table has no such tag, so a match still has to be looked up in tokensData().
    static const QRegularExpression expression("<tag_[[:alpha:]]+[0-1]{0,5}>");
    return expression;
}

// A missing date and an impossible one both end in empty text, so the date tags never show a
// made-up day.
QString getShotDateTimeDataInFormat(const FileDataForConversion& data, const char* format)
{
    ASSERT_X_RETURN_VALUE(data.metadata, QString(), "Metadata is null");
    const auto shot = item<Arvo::Metadata::DateTime>(data, TagId::ShotDate);
    ASSERT_X_RETURN_VALUE(shot, QString(), "Metadata is null");
    // UTC stands for the camera's clock: in this machine's zone, a change to summer time would skip an hour of it.
    const QDate day(shot->year, shot->month, shot->day);
    const QTime time(shot->hour, shot->minute, shot->second, shot->millisecond);
    // The recorded parts may form no real moment, such as month 0 or 31 April, so they are checked
    // before they are joined and formatted.
    ASSERT_X_RETURN_VALUE(day.isValid() && time.isValid(), QString(), "Date is invalid");
    // 5 March 2024 at 14:07:09 gives "20240305" for "yyyyMMdd" and "14-07-09" for "hh-mm-ss". The
    // hours run from 00 to 23 as long as the format has no AM/PM mark.
    return QDateTime(day, time, Qt::UTC).toString(format);
}

} // namespace FileRenamingTagConvertor
