#pragma once

#include <QString>

#include <system_error>

namespace Platform {

/// Moves a file or folder into the desktop's trash on its own volume, with the record that lets the desktop put it
/// back: the user's trash when that lies on the volume, else the volume's own trash for this user. It never copies,
/// and never replaces what the trash holds. On failure the entry stays where it was, and the error is the step's.
/// Any thread.
std::error_code moveToTrash(const QString& path);

} // namespace Platform
