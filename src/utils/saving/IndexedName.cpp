#include "utils/saving/IndexedName.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace IndexedName {
namespace {

struct Parts
{
    QString stem; ///< The folder and the name without its index.
    QString extension;
    qint64 index = 1;
};

Parts partsOf(const QString& path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    Parts parts{path.chopped(suffix.isEmpty() ? 0 : suffix.size() + 1), suffix.isEmpty() ? "" : '.' + suffix};
    static const QRegularExpression indexed(R"(\A(.+)-([1-9][0-9]{0,8})\z)");
    if (const QRegularExpressionMatch match = indexed.match(file.completeBaseName()); match.hasMatch()) {
        const qint64 index = match.captured(2).toLongLong();
        if (index >= 2) {
            parts.stem.chop(match.capturedLength(2) + 1);
            parts.index = index;
        }
    }
    return parts;
}

} // namespace

QString next(const QString& path)
{
    const Parts parts = partsOf(path);
    return parts.stem + '-' + QString::number(parts.index + 1) + parts.extension;
}

bool follows(const QString& planned, const QString& taken)
{
    if (planned == taken)
        return true;
    const Parts before = partsOf(planned);
    const Parts after = partsOf(taken);
    return after.stem == before.stem && after.extension == before.extension && after.index > before.index;
}

} // namespace IndexedName
