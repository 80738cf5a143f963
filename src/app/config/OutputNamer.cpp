#include "app/config/OutputNamer.h"

#include "app/config/ProcessedOutputs.h"
#include "utils/core/FileUtils.h"
#include "utils/platform/FileSystem.h"
#include "utils/saving/IndexedName.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

/// Empty stands for the plain name, and is lower than any number.
using Index = std::optional<quint64>;

using IndexedName::kLongestNameInUnits;

/// The highest index among the file names that hold the name, an optional index and the extension anywhere: 11_a.dng
/// holds 1_a.dng, and counts as its plain name.
Index highestIndex(const QStringList& fileNames, const QString& name, const QString& extension,
                   Qt::CaseSensitivity sensitivity)
{
    // No file name holds a longer one, and the expression of a name as long as a caption can be is too large to use:
    // each match would log a warning that holds all of it.
    if (name.size() + extension.size() > kLongestNameInUnits)
        return {};
    const QRegularExpression expression(QRegularExpression::escape(name) + "(-(?<index>\\d+))?"
                                            + QRegularExpression::escape(extension),
                                        sensitivity == Qt::CaseSensitive ? QRegularExpression::NoPatternOption
                                                                         : QRegularExpression::CaseInsensitiveOption);
    Index highest;
    for (const QString& fileName : fileNames) {
        if (const QRegularExpressionMatch match = expression.match(fileName); match.hasMatch())
            highest = std::max(highest, Index(match.hasCaptured("index") ? match.captured("index").toUInt() : 1));
    }
    return highest;
}

/// Behind any links; as given when there is no such file.
QString realPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

/// Equal for names that some file system takes for one.
QString foldedName(const QString& path)
{
    return QFileInfo(path).fileName().toCaseFolded();
}

} // namespace

OutputNamer::OutputNamer(const QStringList& sourcePaths, const QStringList& reservedPaths)
{
    for (const QString& path : sourcePaths) {
        const QString source = realPath(path);
        m_sourcesByName.insert(foldedName(source), source);
    }
    for (const QString& path : reservedPaths)
        m_reservedNames.append(QFileInfo(path).fileName());
}

QString OutputNamer::take(const QDir& folder, const QString& name, const QString& extension, NamingBehavior behavior,
                          const OutputPath::PhotoIdentity& source)
{
    const Folder& contents = listed(folder);
    const Qt::CaseSensitivity sensitivity = contents.caseSensitivity;
    const bool keepsExisting = behavior != NamingBehavior::Overwrite;

    Index highest = highestIndex(m_reservedNames, name, extension, sensitivity);
    if (keepsExisting) {
        // Only what ends in the extension, whatever its case, is an output of this kind.
        const QStringList outputs = contents.entries.filter(
            QRegularExpression(QRegularExpression::escape(extension) + '$', QRegularExpression::CaseInsensitiveOption));
        highest = std::max(highest, highestIndex(outputs, name, extension, sensitivity));
    }

    for (;; highest = highest.value_or(0) + 1) {
        // A long name gives up its end to the index rather than fail to save.
        const QString tail = (highest ? '-' + QString::number(*highest + 1) : QString()) + extension;
        const QString fileName = IndexedName::fittedStem(name, tail, contents.longestName) + tail;
        const QString path = folder.absoluteFilePath(fileName);
        // The index alone does not keep clear of a source, nor of a name whose number is too large to count.
        if (isSource(path) || m_reservedNames.contains(fileName, sensitivity))
            continue;
        // "Overwrite" replaces the earlier outputs of the photograph and nothing else: not an original that is
        // outside the batch, such as the JPEG that a camera writes beside its raw file, nor the output of another
        // photograph of the same name, which the user took for this one's.
        if (QFileInfo::exists(path) && (keepsExisting || !OutputPath::mayBeReplacedBy(QFileInfo(path), source)))
            continue;
        m_reservedNames.append(fileName);
        return path;
    }
}

const OutputNamer::Folder& OutputNamer::listed(const QDir& folder)
{
    const QString path = folder.absolutePath();
    if (!m_folders.contains(path)) {
        constexpr QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        const std::optional<QDir> existing = getNearestExistingDir(folder);
        m_folders.insert(path, {folder.entryList(everything, QDir::Unsorted),
                                isCaseSensitiveDir(folder) ? Qt::CaseSensitive : Qt::CaseInsensitive,
                                existing ? Platform::longestFileName(existing->absolutePath()) : kLongestNameInUnits});
    }
    return m_folders[path];
}

bool OutputNamer::isSource(const QString& path) const
{
    const QString file = realPath(path);
    const auto [first, last] = m_sourcesByName.equal_range(foldedName(file));
    return std::any_of(first, last,
                       [&](const QString& source) { return source == file || Platform::isSameFile(source, file); });
}
