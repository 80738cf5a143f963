#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class DaemonMessageBox;

/// Decides whether a drive with photographs that has just arrived is opened: by asking the user, or by the answer
/// that they asked to have remembered. GUI thread only.
class DriveQuestion : public QObject
{
    Q_OBJECT

public:
    DriveQuestion();
    ~DriveQuestion() override;

    /// Does not block. While the question is open, it is about the latest drive that is still there.
    void onExternalDirFound(const QString& folder);
    /// The question goes, unanswered, with the last of the drives that it was asked about.
    void onExternalDirGone(const QString& folder);

signals:
    void openRequested(const QString& folder);

private:
    void onAnswered(bool open);

    std::unique_ptr<DaemonMessageBox> m_box;
    /// The drives that arrived while the question was open, the latest last.
    QStringList m_folders;
};
