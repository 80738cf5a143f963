#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <system_error>

namespace Platform {

/// Tells a file from every other of its volume, a later one that takes its inode number included: that number, its
/// size and the moments its content was last written and, where the volume keeps it, it was made. Giving a file a name
/// changes none of them.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 bornNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// Of the regular file that `path` names itself, not through a link; none where there is no such file.
std::optional<FileIdentity> identityOf(const QString& path);

/// A file that takes its final name only once it is complete and on the disk. Whatever moment its process dies at,
/// the final name holds the earlier file whole or this one whole: publish() is a single rename, which replaces a file
/// in one step on every volume we write to, ext4, exFAT and FAT alike; told not to replace one, it leaves a file of
/// that name alone.
///
/// Until then it has no name where the volume allows that. Elsewhere, and for the moment before a rename, it has a
/// hidden one of the form ".arvo-<16 hex digits>.part", locked for as long as its maker holds it open, so that
/// clearLeftovers() can tell the remains of a dead process from a file still being written. Any thread, one at a time.
class StagedFile
{
public:
    explicit StagedFile(const QString& targetPath);
    /// Discards the content unless it was published.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    /// Makes the empty file in the target's folder.
    std::error_code create();

    /// What a writer in this process opens to fill the file.
    QString writablePath() const;

    /// Returns when the content is on the disk. Network volumes tell only now that they are full.
    std::error_code flush();

    /// Gives the file its name in one step, replacing a file that has it when `mayReplace`; otherwise such a file stays
    /// and the answer is std::errc::file_exists.
    std::error_code publish(bool mayReplace = true);
    /// Another name for publish() to give, in the same folder.
    void retarget(const QString& targetPath);

    /// Of the file as it stands, once created; what identityOf() answers for its name once it is published.
    std::optional<FileIdentity> identity() const;

private:
    std::error_code createHidden();
    std::error_code nameHidden();

    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_hiddenPath;
    int m_descriptor = -1;
};

/// An empty file of our own under a name of the caller's, such as a probe, that lives as long as this object: locked
/// as a staged file's hidden name is, so that removeIfAbandoned() takes it only once its maker has died before it could
/// remove it. Any thread, one at a time.
class HeldFile
{
public:
    /// Creates the file, which must be new.
    explicit HeldFile(const QString& path);
    /// Removes the file.
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    /// Why the file could not be created; no error once it is there.
    std::error_code error() const { return m_error; }

private:
    QByteArray m_path;
    int m_descriptor = -1;
    std::error_code m_error;
};

/// Removes the regular file at `path`, when no living process holds it as a staged file or a HeldFile, and, with
/// `onlyEmpty`, when it is empty. Whether it did.
bool removeIfAbandoned(const QString& path, bool onlyEmpty);

/// Removes what staged files left in `folder` when their process died: files whose names have the hidden form and
/// that no living process holds. Returns the paths it removed. Nothing of another name is touched.
QStringList clearLeftovers(const QString& folder);

/// Whether `name` has the form of a staged file's hidden name.
bool isStagedFileName(const QString& name);

/// A new name of that form, for a short-lived file of our own that clearLeftovers() should take if its maker dies.
QString newStagedFileName();

} // namespace Platform
