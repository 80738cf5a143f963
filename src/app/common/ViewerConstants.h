#pragma once

#include <QKeyCombination>

#include <array>

/// Held down, it shows the original in place of the processed image.
inline constexpr QKeyCombination toggleComparisonKey = Qt::CTRL | Qt::Key_D;

/// Settings keys.
inline constexpr char FilmStripFolded[] = "FilmStripFolded";
inline constexpr char SettingsCustomZoomFactor[] = "SettingsCustomZoomFactor";

/// A tool tip followed by its shortcut.
inline constexpr char textWithShortcutPattern[] = "%1 (%2)";

struct CustomZoomFactor
{
    const char* text;
    int percent;
};

inline constexpr std::array<CustomZoomFactor, 6> customZoomFactors = {{
    {"2:1", 200},
    {"3:1", 300},
    {"4:1", 400},
    {"8:1", 800},
    {"12:1", 1200},
    {"16:1", 1600},
}};

inline constexpr char defaultCustomZoomFactor[] = "2:1";
