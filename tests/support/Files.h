#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

/// A new empty folder that goes away with the test process.
QString newScratchDir();

/// Writes the file, creating its folders, and returns its path.
QString writeFile(const QString& path, const QByteArray& content = {});

/// Empty when the file cannot be read.
QByteArray readFile(const QString& path);

/// Root reads and lists anything: a test of what a user may not read becomes this user, who owns nothing here.
constexpr unsigned kNobody = 65534;

/// A new folder outside the sandbox (which kNobody may not enter) that any user may enter and only its owner list or
/// change, so that what a test puts in it meets kNobody with the rights the test gives it. Removed with the object.
class FolderForNobody
{
public:
    explicit FolderForNobody(const QString& prefix);
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

} // namespace TestSupport
