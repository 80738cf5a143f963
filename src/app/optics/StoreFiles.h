#pragma once

#include <QString>
#include <QVersionNumber>

/// What the classes of the module store do with its files.
namespace StoreFiles {

inline const QString kModuleSuffix = QStringLiteral(".caf");

/// Null unless the file is a usable catalogue, whose version has four numbers.
QVersionNumber catalogueVersion(const QString& path);

/// Whether the engine can load the file as a module.
bool isUsableModule(const QString& path);

/// Copies over the target, even a read-only one. Whatever happens, the target is either the old file or the new one.
bool replaceWithCopy(const QString& source, const QString& target);

/// Copies without waiting for the disk, for files that can be made again. A failure leaves no target.
bool copyQuickly(const QString& source, const QString& target);

} // namespace StoreFiles
