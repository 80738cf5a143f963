#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class AbstractAppUpdateService;
class QWidget;

/// What the update service said, and how it was asked.
struct UpdateAnswer
{
    /// HTML.
    QString releaseNotes = {};
    QString newVersion = {};
    QString errorText = {};
    /// A web address whenever there is a new version.
    QUrl downloadUrl = {};
    /// The user chose to skip this very version.
    bool isSkipped = false;
    bool isForced = false;

    bool offersUpdate() const { return !newVersion.isEmpty(); }
};

/// The result of one update check, kept until it can be shown. GUI thread only.
class AbstractAppUpdateReply : public QObject
{
    Q_OBJECT

public:
    AbstractAppUpdateReply(AbstractAppUpdateService* service, UpdateAnswer answer);

    const UpdateAnswer& answer() const { return m_answer; }
    bool isForced() const { return m_answer.isForced; }
    bool isExecuting() const { return m_isExecuting; }

    /// Shows the result modally and does what the user chooses.
    void exec(QWidget* parent);

signals:
    /// Emit this to close whatever `exec` has open.
    void cancel();

protected:
    enum Choice { NoChoice = 0, RemindLater = 1, Update = 2, SkipUpdate = 3 };

    virtual Choice execImpl(QWidget* parent) = 0;

private:
    const QPointer<AbstractAppUpdateService> m_service;
    const UpdateAnswer m_answer;
    bool m_isExecuting = false;
};
