#pragma once

#include <QByteArray>
#include <QString>

#include <system_error>

namespace Platform {

/// A file that gets its name only when it is complete. Until then it has none, so not even a killed process leaves
/// anything behind; on a volume that cannot do that it has a hidden one, which the next attempt takes over.
/// Any thread, one at a time.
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

    /// Gives the file its name in one step, replacing a file that has it.
    std::error_code publish();

private:
    QByteArray m_target;
    QByteArray m_hiddenPath;
    int m_descriptor = -1;
    bool m_hasHiddenName = false;
};

/// Gives a file a second name, which must be free. Not every volume can.
std::error_code createHardLink(const QString& path, const QString& newPath);

} // namespace Platform
