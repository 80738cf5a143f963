#pragma once

#include <QString>

/// The names that a save gives an output whose name was taken meanwhile: a hyphen and an index before the extension,
/// from 2 up, after the whole of the name that the batch planned. The planned name counts as the first. A number that
/// the planned name ends in is its own, as that of a sequence: counting it on would give the output the name of
/// another photo of the batch. A name that the index would make too long for its volume gives up the end of its stem,
/// never of its extension, so that the output is saved. Any thread.
namespace IndexedName {

/// Volumes that count in bytes allow 255 of them or more, and those that count in UTF-16, such as exFAT, 255 units.
inline constexpr qsizetype kLongestNameInUnits = 255;

/// The stem, cut where a character ends if need be, so that it fits with `tail` within a file name of
/// `longestInBytes` in the names' encoding and of kLongestNameInUnits. A tail that leaves no room keeps the whole stem,
/// which saving then refuses with its reason.
QString fittedStem(const QString& stem, const QString& tail, qsizetype longestInBytes);

/// The planned path with the index: "IMG_0042-2.jpg" for 2 after "IMG_0042.jpg", "Trip-7-2.jpg" after "Trip-7.jpg",
/// its file name within `longestInBytes`.
QString withIndex(const QString& planned, qint64 index, qsizetype longestInBytes);

/// Whether `taken` is `planned`, or a name that withIndex() gives for it on some volume.
bool follows(const QString& planned, const QString& taken);

} // namespace IndexedName
