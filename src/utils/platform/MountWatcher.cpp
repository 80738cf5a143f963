#include "utils/platform/MountWatcher.h"

#include <QByteArrayList>

#include <utility>

namespace Platform {
namespace {

/// The kernel writes blanks, tabs, line feeds and backslashes as a backslash and three octal digits.
QString unescapedPath(QByteArray field)
{
    for (qsizetype at = field.indexOf('\\'); at >= 0; at = field.indexOf('\\', at + 1))
        field.replace(at, 4, QByteArray(1, static_cast<char>(field.mid(at + 1, 3).toInt(nullptr, 8))));
    return QFile::decodeName(field);
}

/// Cards, drives, discs and network shares; not the kernel's own file systems, nor the images of packaged programs.
bool canHoldPhotographs(const QByteArray& type, const QByteArray& source)
{
    static const QByteArrayList networkTypes = {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs"};
    return (source.startsWith("/dev/") && type != "squashfs" && source != "/dev/fuse") || networkTypes.contains(type);
}

} // namespace

MountWatcher::MountWatcher(const QString& mountTable)
    : m_table(mountTable)
{
    if (!m_table.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    m_roots = readVolumeRoots();
    connect(&m_notifier, &QSocketNotifier::activated, this, &MountWatcher::refresh);
    m_notifier.setSocket(m_table.handle());
    m_notifier.setEnabled(true);
}

void MountWatcher::refresh()
{
    const QSet<QString> now = readVolumeRoots();
    const QSet<QString> before = std::exchange(m_roots, now);
    for (const QString& root : before - now)
        emit deviceUnmounted(root);
    for (const QString& root : now - before)
        emit deviceMounted(root);
}

QSet<QString> MountWatcher::readVolumeRoots()
{
    // id parent device root mount-point options [tags...] - type source options
    constexpr qsizetype mountPointField = 4;
    QSet<QString> roots;
    m_table.seek(0);
    for (const QByteArray& line : m_table.readAll().split('\n')) {
        const QByteArrayList fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (dash > mountPointField && canHoldPhotographs(fields.value(dash + 1), fields.value(dash + 2)))
            roots.insert(unescapedPath(fields[mountPointField]));
    }
    return roots;
}

} // namespace Platform
