#include "utils/core/FileUtils.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/platform/FileSystem.h"
#include "utils/platform/StagedFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QUuid>

#include <algorithm>
#include <mutex>

namespace {

constexpr qsizetype kLongestPath = 32766;
constexpr qsizetype kLongestName = 260;

/// No value when no file can be created in the folder. The probe is held while it lives, so that one that its process
/// left when it died goes with the next probe in the folder or the next save into it.
std::optional<bool> probeCaseSensitivity(const QDir& folder)
{
    clearAbandonedProbes(folder.path());
    for (const QString& suffix : {QString(), ' ' + QUuid::createUuid().toString(QUuid::Id128)}) {
        const QString lower = folder.filePath(kCaseSensitivityProbeName + suffix);
        const QString upper = folder.filePath(kCaseSensitivityProbeNameUpper + suffix);
        if (QFileInfo::exists(upper))
            continue;
        const Platform::HeldFile probe(lower);
        if (!probe.error())
            return !QFileInfo::exists(upper);
    }
    return std::nullopt;
}

/// Probes once for each type of file system.
std::optional<bool> caseSensitivityOf(const QDir& existingFolder)
{
    static std::mutex mutex;
    static QMap<QByteArray, bool> sensitivityByType;

    const QStorageInfo storage(existingFolder);
    const QByteArray type = storage.fileSystemType();
    const std::lock_guard lock(mutex);
    if (sensitivityByType.contains(type))
        return sensitivityByType[type];

    const std::optional<bool> sensitive = probeCaseSensitivity(existingFolder);
    if (sensitive && type.isEmpty()) {
        LOG_WARNING("Empty fileSystemType for root: ", storage.rootPath(),
                    ". It's possible that not existing path is passed to this function.");
    } else if (sensitive) {
        sensitivityByType.insert(type, *sensitive);
        qDebug() << "isCaseSensiveStorageMap updated:" << sensitivityByType;
    }
    return sensitive;
}

/// In doubt two spellings are two files: taking them for one would mix up photographs.
bool ignoresCase(const QDir& folder)
{
    const std::optional<QDir> existing = getNearestExistingDir(folder);
    return existing && caseSensitivityOf(*existing) == false;
}

/// For paths that differ in letter case at most. Their folders may lie on different file systems.
bool spellSamePath(const QString& firstPath, const QString& secondPath)
{
    if (firstPath == secondPath)
        return true;
    const QFileInfo first(firstPath);
    const QFileInfo second(secondPath);
    if (first.exists() || second.exists())
        return Platform::isSameFile(firstPath, secondPath);
    return spellSamePath(first.path(), second.path())
           && (first.fileName() == second.fileName() || ignoresCase(first.dir()));
}

QString comparedText(const QFileInfo& file, FileCompareCondition condition)
{
    switch (condition) {
    case eCompareFullPath:
        return QDir::cleanPath(file.filePath());
    case eCompareFolderAndBaseName:
        return QDir::cleanPath(file.path() + '/' + file.completeBaseName());
    case eCompareFileName:
        return file.fileName();
    case eCompareBaseName:
        return file.completeBaseName();
    }
    return {};
}

} // namespace

bool isEqualFileOrDirNames(const QFileInfo& first, const QFileInfo& second, FileCompareCondition condition)
{
    const QString firstText = comparedText(first, condition);
    const QString secondText = comparedText(second, condition);
    if (firstText == secondText)
        return true;
    if (firstText.compare(secondText, Qt::CaseInsensitive) != 0)
        return false;
    if (condition == eCompareFullPath || condition == eCompareFolderAndBaseName)
        return spellSamePath(firstText, secondText);
    return ignoresCase(first.dir()) && ignoresCase(second.dir());
}

QStringList clearAbandonedProbes(const QString& folder)
{
    // Either spelling, alone or with the number that a second try adds.
    static const QRegularExpression form("\\A" + QRegularExpression::escape(kCaseSensitivityProbeName)
                                             + "( [0-9a-f]{32})?\\z",
                                         QRegularExpression::CaseInsensitiveOption);
    const QDir listed(folder);
    QStringList removed;
    for (const QString& name : listed.entryList({kCaseSensitivityProbeName + '*'}, QDir::Files | QDir::Hidden)) {
        const QString path = listed.filePath(name);
        if (form.match(name).hasMatch() && Platform::removeIfAbandoned(path, true))
            removed.append(path);
    }
    return removed;
}

bool isCaseSensitiveDir(const QDir& folder)
{
    const std::optional<QDir> existing = getNearestExistingDir(folder);
    ASSERT_X_RETURN_VALUE(existing, false, "Can't find the nearest existing directory");
    const std::optional<bool> sensitive = caseSensitivityOf(*existing);
    if (!sensitive)
        LOG_ERROR("Cannot create lower case file");
    return sensitive.value_or(false);
}

std::optional<QDir> getNearestExistingDir(const QDir& folder)
{
    if (folder.exists())
        return folder;
    QDir ancestor(folder.absolutePath());
    while (!ancestor.exists() && !ancestor.isRoot())
        ancestor.setPath(QDir::cleanPath(ancestor.filePath("..")));
    return ancestor.exists() ? std::optional(ancestor) : std::nullopt;
}

bool removeDirectoryContent(const QDir& folder, bool removeSubFolders)
{
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    filters.setFlag(QDir::AllDirs, removeSubFolders);
    const auto remove = [](const QFileInfo& entry) {
        return entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                   : QFile::remove(entry.filePath());
    };
    return folder.exists() && std::ranges::all_of(folder.entryInfoList(filters, QDir::Name | QDir::DirsFirst), remove);
}

bool validateFileName(const QString& text, bool isPath)
{
    static const QRegularExpression forbiddenInPath(R"([<>"|?*]|\.\.)");
    static const QRegularExpression forbiddenInName(R"([:/\\])");
    static const QRegularExpression separator(R"([/\\])");
    static const QRegularExpression deviceName(QRegularExpression::anchoredPattern("CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]"),
                                               QRegularExpression::CaseInsensitiveOption);

    const QString cleaned = QDir::cleanPath(text);
    if (cleaned.isEmpty() || cleaned.size() > kLongestPath || cleaned.contains(forbiddenInPath))
        return false;
    if (!isPath && cleaned.contains(forbiddenInName))
        return false;
    const QStringList names = cleaned.split(separator);
    return std::ranges::none_of(names, [](const QString& name) { return name.size() > kLongestName; })
           && !names.last().contains(deviceName);
}

std::optional<QString> decodedFileName(const QByteArray& encoded)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(encoded);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString shownFileName(const QByteArray& encoded)
{
    QString text;
    for (const char byte : encoded) {
        if (static_cast<unsigned char>(byte) < 0x80)
            text += QLatin1Char(byte);
        else
            text += QString("\\x%1").arg(static_cast<unsigned char>(byte), 2, 16, QChar('0'));
    }
    return text;
}

qint64 calculateFileSize(const QFileInfo& file)
{
    // Asks afresh, since `file` may have cached the size of an output that was still being written.
    const QFileInfo current(file.absoluteFilePath());
    return current.isFile() && current.isReadable() ? current.size() : 0;
}

QString convertFileSizeToString(qint64 bytes)
{
    constexpr double kKilobyte = 1024;
    constexpr double kMegabyte = 1024 * kKilobyte;
    const auto size = double(bytes);
    if (size > kMegabyte)
        return QString::number(size / kMegabyte, 'f', 1) + QObject::tr("MB");
    if (size > kKilobyte)
        return QString::number(size / kKilobyte, 'f', 1) + QObject::tr("KB");
    return QString::number(size) + QObject::tr("B");
}

QString tiffQualityToString(TiffQuality quality)
{
    switch (quality) {
    case TiffQuality::Bits8:
        return QCoreApplication::translate("tiffQualityToString", "8-Bit");
    case TiffQuality::Bits8Compressed:
        return QCoreApplication::translate("tiffQualityToString", "8-Bit Compressed");
    case TiffQuality::Bits16:
        return QCoreApplication::translate("tiffQualityToString", "16-Bit");
    case TiffQuality::Bits16Compressed:
        return QCoreApplication::translate("tiffQualityToString", "16-Bit Compressed");
    }
    LOG_ERROR("Invalid tiff quality");
    return "<invalid>";
}
