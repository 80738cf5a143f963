#pragma once

#include <QString>

/// The names that naming gives an output whose name is taken: a hyphen and an index before the extension, from 2 up.
/// The plain name counts as the first. Any thread.
namespace IndexedName {

/// The path with the next index: "IMG_0042-2.jpg" after "IMG_0042.jpg", "IMG_0042-3.jpg" after "IMG_0042-2.jpg".
QString next(const QString& path);

/// Whether `taken` is `planned`, or a name that next() gives after it.
bool follows(const QString& planned, const QString& taken);

} // namespace IndexedName
