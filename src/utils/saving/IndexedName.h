#pragma once

#include <QString>

/// The names that a save gives an output whose name was taken meanwhile: a hyphen and an index before the extension,
/// from 2 up, after the whole of the name that the batch planned. The planned name counts as the first. A number that
/// the planned name ends in is its own, as that of a sequence: counting it on would give the output the name of
/// another photo of the batch. Any thread.
namespace IndexedName {

/// The planned path with the index: "IMG_0042-2.jpg" for 2 after "IMG_0042.jpg", "Trip-7-2.jpg" after "Trip-7.jpg".
QString withIndex(const QString& planned, qint64 index);

/// Whether `taken` is `planned`, or a name that withIndex() gives for it.
bool follows(const QString& planned, const QString& taken);

} // namespace IndexedName
