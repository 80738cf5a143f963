#pragma once

#include <QString>

namespace TestSupport {

/// Sizeless gives no sizes at all, as some FUSE drivers do: it is held in memory, and any size it is asked for is 0.
/// FewFiles has room for many bytes but only a handful of files, as a volume whose inodes or folder entries run out.
enum class VolumeKind { Ext4, ExFat, Fat32, Sizeless, FewFiles };

QString nameOf(VolumeKind kind);

/// A small empty volume of its own, made in an image file and mounted for as long as the object lives. Memory cards
/// are exFAT or FAT32, and Linux reaches them through FUSE where the kernel has no driver, so that is tried too. It
/// needs root, loop devices and the tools named in scripts/packages.txt; whyNot() says what was missing.
class ScratchVolume
{
public:
    ScratchVolume(VolumeKind kind, const QString& imageFolder);
    ~ScratchVolume();
    ScratchVolume(const ScratchVolume&) = delete;
    ScratchVolume& operator=(const ScratchVolume&) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString root() const { return m_root; }

private:
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    bool mount(VolumeKind kind, const QString& image);

    QString m_root;
    QString m_loopDevice;
    QString m_whyNot;
    bool m_mounted = false;
};

/// Has the system forget the files that no one holds open, as it does of some in a long batch: FAT, exFAT and FUSE then
/// number each anew when it is looked up again. Needs root.
[[nodiscard]] bool forgetCachedFiles();

/// Fills the volume at `root` with the file "filler", up to the last byte, and then frees `leftBytes` of it.
void fillVolume(const QString& root, qint64 leftBytes = 0);

} // namespace TestSupport
