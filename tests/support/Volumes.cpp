/*
 * Mounts small file systems for tests and fills them. The constructor mounts a memory-backed
 * volume directly, or formats an image file and mounts that. A failure leaves m_mounted false and
 * the reasons in m_whyNot, which run() extends for each tool that is missing or fails. The
 * destructor undoes only what was set up.
 */
#include "support/Volumes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#include <gtest/gtest.h>

namespace TestSupport {
namespace {

constexpr qint64 kImageBytes = 64 << 20;
constexpr int kToolMilliseconds = 60'000;
constexpr qint64 kChunkBytes = 1 << 20;
constexpr qint64 kSmallestWrite = 4 << 10;

} // namespace

QString nameOf(VolumeKind kind)
{
    switch (kind) {
    case VolumeKind::Ext4:
        return "ext4";
    case VolumeKind::ExFat:
        return "exFAT";
    case VolumeKind::Fat32:
        return "FAT32";
    case VolumeKind::Sizeless:
        return "sizeless";
    case VolumeKind::FewFiles:
        return "few-files";
    }
    return {};
}

ScratchVolume::ScratchVolume(VolumeKind kind, const QString& imageFolder)
    : m_root(imageFolder + "/volume")
{
    if (kind == VolumeKind::Sizeless) {
        m_mounted = QDir().mkpath(m_root) && run("mount", {"-t", "ramfs", "ramfs", m_root});
        if (!m_mounted)
            m_whyNot = "cannot mount a sizeless volume: " + m_whyNot;
        return;
    }
    if (kind == VolumeKind::FewFiles) {
        // Files and folders share the 16 inodes, so new ones can be refused while space is still
        // free.
        m_mounted =
            QDir().mkpath(m_root) && run("mount", {"-t", "tmpfs", "-o", "size=64m,nr_inodes=16", "tmpfs", m_root});
        if (!m_mounted)
            m_whyNot = "cannot mount a volume of few files: " + m_whyNot;
        return;
    }
    const QString image = imageFolder + "/volume.img";
    QFile file(image);
    if (!QDir().mkpath(m_root) || !file.open(QIODevice::WriteOnly) || !file.resize(kImageBytes)) {
        m_whyNot = "cannot make the image " + image;
        return;
    }
    file.close();

    // For mkfs.ext4, -F allows a plain file without asking; for mkfs.vfat it sets the FAT width,
    // which would default to 16 bits at this size.
    const bool formatted = kind == VolumeKind::Ext4    ? run("mkfs.ext4", {"-q", "-F", image})
                           : kind == VolumeKind::ExFat ? run("mkfs.exfat", {image})
                                                       : run("mkfs.vfat", {"-F", "32", image});
    m_mounted = formatted && mount(kind, image);
    if (!m_mounted)
        m_whyNot = "cannot mount an " + nameOf(kind) + " volume: " + m_whyNot;
}

ScratchVolume::~ScratchVolume()
{
    if (m_mounted)
        run("umount", {m_root});
    // The device may be attached even where mounting failed, hence the separate check, after the
    // volume is unmounted.
    if (!m_loopDevice.isEmpty())
        run("losetup", {"-d", m_loopDevice});
}

bool ScratchVolume::mount(VolumeKind kind, const QString& image)
{
    switch (kind) {
    case VolumeKind::Ext4:
        return run("mount", {"-o", "loop", image, m_root});
    case VolumeKind::ExFat:
        // The FUSE driver wants a block device.
        if (!run("losetup", {"-f", "--show", image}, &m_loopDevice))
            return false;
        // losetup ends the name with a line break, which mount would take as part of the path.
        m_loopDevice = m_loopDevice.trimmed();
        // If only the second attempt works, m_whyNot still holds the first one's error, so
        // m_mounted alone tells the outcome.
        return run("mount", {"-t", "exfat", m_loopDevice, m_root}) || run("mount.exfat-fuse", {m_loopDevice, m_root});
    case VolumeKind::Fat32:
        return run("mount", {"-t", "vfat", "-o", "loop", image, m_root})
               || run("fusefat", {"-o", "rw+", image, m_root});
    case VolumeKind::Sizeless:
    case VolumeKind::FewFiles:
        break;
    }
    return false;
}

bool ScratchVolume::run(const QString& program, const QStringList& arguments, QString* output)
{
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(program, {"/usr/sbin", "/sbin"});
    if (path.isEmpty()) {
        m_whyNot += program + " is not installed; ";
        return false;
    }
    QProcess process;
    process.start(path, arguments);
    // A tool that takes over 60 seconds counts as failed and is killed when `process` is
    // destroyed.
    const bool succeeded = process.waitForFinished(kToolMilliseconds) && process.exitStatus() == QProcess::NormalExit
                           && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (!succeeded)
        m_whyNot += program + ": " + QString::fromLocal8Bit(process.readAllStandardError()).trimmed() + "; ";
    return succeeded;
}

bool forgetCachedFiles()
{
    QFile control("/proc/sys/vm/drop_caches");
    // Only the folder entries and the files' own records: the pages of their content stay.
    return control.open(QIODevice::WriteOnly) && control.write("2\n") == 2 && control.flush();
}

// Needs a volume with a size limit, or the writes go on. A failed assertion only returns from
// here, so the caller has to check for it.
void fillVolume(const QString& root, qint64 leftBytes)
{
    QStorageInfo volume(root);
    // The administrator may write into what ext4 keeps back for that purpose.
    const qint64 keptBack = volume.bytesFree() - volume.bytesAvailable();
    QFile file(root + "/filler");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray chunk(kChunkBytes, '\1');
    // A short or failed write halves the chunk, from 1 MiB down to 4 KiB, so that the last gaps
    // are filled too.
    for (qint64 size = kChunkBytes; size >= kSmallestWrite;) {
        if (file.write(chunk.constData(), size) != size)
            size /= 2;
    }
    if (leftBytes > 0) {
        // With 3 MiB kept back and leftBytes at 1 MiB, the file shrinks by 4 MiB, of which other
        // users can write 1.
        ASSERT_TRUE(file.resize(file.size() - keptBack - leftBytes));
    }
    file.close();
}

} // namespace TestSupport
