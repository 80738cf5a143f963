#pragma once

#include "utils/soap/SoapHttpTransport.h"

#include <QDateTime>
#include <QObject>

class AbstractAppUpdateReply;
struct UpdateAnswer;

/// Asks the update service, once a day or on demand, whether a newer version exists. GUI thread only.
///
/// An automatic check begins with a short query and asks for the release notes only when the answer calls for that;
/// it troubles the user only with an update. A forced check always ends in a reply to show.
class AbstractAppUpdateService : public QObject
{
    Q_OBJECT

public:
    explicit AbstractAppUpdateService(QObject* parent = nullptr);

    /// Returns at once, and does nothing while a query is under way.
    void checkUpdate(bool force);
    bool isBusy() const { return m_busy; }

    virtual bool isAutoCheck() const = 0;
    virtual void setAutoCheck(bool enabled) = 0;
    virtual QString skippedVersion() const = 0;
    virtual void setSkippedVersion(const QString& version) = 0;

signals:
    /// The receiver owns the reply. It is null after a short query, which has nothing to show.
    void ready(AbstractAppUpdateReply* reply);

protected:
    enum RequestKind { ShortQuery = 0, QueryWithNotes = 1 };

    virtual void sendRequest(RequestKind kind);

    virtual QString productId() const = 0;
    virtual QString currentVersion() const = 0;
    virtual QString platform() const = 0;
    virtual QString language() const = 0;
    /// Empty when there is no service to ask.
    virtual QUrl hostName() const = 0;
    virtual QString servicePath() const;

    virtual QDateTime lastCheckDate() const = 0;
    virtual void setLastCheckDate(const QDateTime& date) = 0;
    virtual int checkIntervalDays() const = 0;

    virtual AbstractAppUpdateReply* createReply(const UpdateAnswer& answer) = 0;

private:
    bool isCheckDue() const;
    void onServerResponse();
    UpdateAnswer readAnswer(const ARVO_Brisav4::SoapMessage& response) const;

    ARVO_Brisav4::SoapHttpTransport m_transport;
    RequestKind m_requestKind = ShortQuery;
    bool m_busy = false;
    bool m_forced = false;
};
