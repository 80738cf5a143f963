#include "utils/saving/IndexedName.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace IndexedName {
namespace {

struct Parts
{
    QString stem; ///< The folder and the name without its extension.
    QString extension;
};

Parts partsOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return {path, {}};
    return {path.chopped(suffix.size() + 1), '.' + suffix};
}

} // namespace

QString withIndex(const QString& planned, qint64 index)
{
    const Parts parts = partsOf(planned);
    return parts.stem + '-' + QString::number(index) + parts.extension;
}

bool follows(const QString& planned, const QString& taken)
{
    if (planned == taken)
        return true;
    const Parts parts = partsOf(planned);
    if (!taken.startsWith(parts.stem + '-') || !taken.endsWith(parts.extension))
        return false;
    const QStringView index = QStringView(taken).sliced(parts.stem.size() + 1).chopped(parts.extension.size());
    static const QRegularExpression number(R"(\A[1-9][0-9]{0,17}\z)");
    return number.match(index.toString()).hasMatch() && index.toLongLong() >= 2;
}

} // namespace IndexedName
