#pragma once

#include <QObject>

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

    /// Does not block. While the question is open, it is about the latest drive.
    void onExternalDirFound(const QString& folder);
    /// A question about a drive that is gone goes with it, unanswered.
    void onExternalDirGone(const QString& folder);

signals:
    void openRequested(const QString& folder);

private:
    void onAnswered(bool open);

    std::unique_ptr<DaemonMessageBox> m_box;
    QString m_folder;
};
