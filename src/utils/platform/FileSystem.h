#pragma once

#include <QFile>
#include <QString>

#include <system_error>

/// Files, folders and volumes. Any thread.
namespace Platform {

/// Opens `file`, whose name is set, in a folder that other users can write to, such as the temporary folder.
/// Refuses links, another owner's file and anything but a regular file. A file opened for writing is created when
/// missing and left readable by its owner alone. The mode means what it means to QFile::open.
[[nodiscard]] bool openPrivateFile(QFile& file, QIODevice::OpenMode mode);

/// Opens for reading what openPrivateFile() would, and answers its descriptor, or -1. Safe in a signal handler.
int openPrivateFileForReading(const char* path);

/// Opens `file`, whose name is set, for reading, when its name leads to a regular file, be it through links. The open
/// does not wait, as it would on a named pipe until some process opened the pipe for writing, and anything but a
/// regular file is refused: a pipe or a device may give a read no end. `why`, when given, receives the reason of a
/// failure. The file forgets its name, as a QFile given a descriptor does.
[[nodiscard]] bool openRegularFile(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly, QString* why = nullptr);

/// Waits until no other process holds the open `file` through this call, and holds it until the file is closed.
/// False when its name no longer leads to it, as when another process took the file away meanwhile: then it is
/// no longer the file that the name stands for, and is best opened anew.
[[nodiscard]] bool lockWhileNamed(QFile& file);

/// A rename that fails with EEXIST where `to` names a file. A volume without such renames gets a rename after a look,
/// which a file that arrives in between still loses to. The paths are in the file system's encoding, and errno tells
/// why it failed.
bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to);

/// Creates an empty file. Fails, and touches nothing, when the name is taken, be it by a link.
std::error_code createNewFile(const QString& path);

/// The longest file name, in bytes of the names' encoding, that the volume holding `existingFolder` takes. 255, the
/// common limit, when the volume does not say.
qsizetype longestFileName(const QString& existingFolder);

/// Whether the folder's permissions let this user create files in it.
bool mayCreateFilesIn(const QString& folder);

/// Replaces the nine permission bits.
std::error_code setPermissionBits(const QString& path, int bits);

/// Lets the owner write, and leaves the other permissions as they are.
bool clearReadOnly(const QString& path);

/// Asks file managers not to show a file or folder. It keeps its name.
bool hideFromFileManagers(const QString& path);

/// Whether the name starts with a dot.
bool isHidden(const QString& path);

/// Whether both paths lead to one existing directory entry's file, also when they spell its name in two ways that the
/// volume takes for one. A link is not its target.
bool isSameFile(const QString& first, const QString& second);

/// Where the volume that holds a path is mounted. The path need not exist.
QString mountRoot(const QString& path);

/// Whether the path lies in a folder where `fileSystemTable` mounts a volume that is not mounted now, an empty or
/// missing folder: what is written there goes to the volume below, where the mounted drive hides it. The path need not
/// exist.
bool isOnVolumeThatIsNotMounted(const QString& path, const QString& fileSystemTable = QStringLiteral("/etc/fstab"),
                                const QString& mountTable = QStringLiteral("/proc/self/mounts"));

/// The label of the volume mounted at `root`. Empty when it has none, or when `root` is no mount point.
QString volumeLabel(const QString& root);

} // namespace Platform
