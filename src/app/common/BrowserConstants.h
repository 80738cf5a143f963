#pragma once

#include <QList>
#include <QString>

#include <array>
#include <limits>

/// One group of the lightbox when it is sorted by ISO. Both bounds belong to it.
struct IsoRange
{
    int from;
    int to;
    const char* label;
};

inline constexpr std::array<IsoRange, 3> isoRanges = {{
    {std::numeric_limits<int>::min(), 399, "<400"},
    {400, 1600, "400-1600"},
    {1601, std::numeric_limits<int>::max(), ">1600"},
}};

/// The roles that change with the cell size.
inline const QList<int> sizeHintRoles = {Qt::SizeHintRole};

/// The table of the processed-files database and its columns.
namespace filesTableNames {
inline constexpr char table[] = "Files";
inline constexpr char source[] = "Source";
inline constexpr char status[] = "Status";
inline constexpr char importedName[] = "ImportedName";
inline constexpr char processedName[] = "ProcessedName";
inline constexpr char metaDataDate[] = "MetaDataDate";
inline constexpr char importedPath[] = "ImportedPath";
inline constexpr char processedPath[] = "ProcessedPath";
} // namespace filesTableNames
