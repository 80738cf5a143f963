#include "utils/saving/IndexedName.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace IndexedName {
namespace {

struct Parts
{
    QString folder; ///< With its closing separator, if any.
    QString stem;   ///< The file name without its extension.
    QString extension;
};

Parts partsOf(const QString& path)
{
    const qsizetype nameStart = path.lastIndexOf('/') + 1;
    const QString name = path.sliced(nameStart);
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return {path.first(nameStart), name, {}};
    return {path.first(nameStart), name.chopped(suffix.size() + 1), '.' + suffix};
}

QString tailOf(qint64 index, const QString& extension)
{
    return '-' + QString::number(index) + extension;
}

} // namespace

QString fittedStem(const QString& stem, const QString& tail, qsizetype longestInBytes)
{
    const auto fits = [&](qsizetype length) {
        const QString whole = stem.left(length) + tail;
        return whole.size() <= kLongestNameInUnits && QFile::encodeName(whole).size() <= longestInBytes;
    };
    if (fits(stem.size()))
        return stem;
    // No longer part fits. Trying each end from that of a name as long as a caption can be would take hours.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stem);
    characters.setPosition(std::clamp<qsizetype>(kLongestNameInUnits - tail.size() + 1, 0, stem.size()));
    for (qsizetype end = characters.toPreviousBoundary(); end > 0; end = characters.toPreviousBoundary()) {
        if (fits(end))
            return stem.left(end);
    }
    return stem;
}

QString withIndex(const QString& planned, qint64 index, qsizetype longestInBytes)
{
    const Parts parts = partsOf(planned);
    const QString tail = tailOf(index, parts.extension);
    return parts.folder + fittedStem(parts.stem, tail, longestInBytes) + tail;
}

bool follows(const QString& planned, const QString& taken)
{
    if (planned == taken)
        return true;
    const Parts parts = partsOf(planned);
    const Parts takenParts = partsOf(taken);
    if (takenParts.folder != parts.folder || takenParts.extension != parts.extension)
        return false;
    // A planned name that is all extension, as ".jpg", leaves nothing before the index.
    const qsizetype hyphen = takenParts.stem.lastIndexOf('-');
    if (hyphen < 0)
        return false;
    const QString index = takenParts.stem.sliced(hyphen + 1);
    static const QRegularExpression number(R"(\A[1-9][0-9]{0,17}\z)");
    if (!number.match(index).hasMatch() || index.toLongLong() < 2)
        return false;
    // A stem that was cut is the longest part of the planned one that fits as long a name as the one taken.
    const QString takenName = taken.sliced(takenParts.folder.size());
    return withIndex(planned, index.toLongLong(), QFile::encodeName(takenName).size()) == taken;
}

} // namespace IndexedName
