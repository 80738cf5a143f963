#pragma once

#include "app/online/UsageRecords.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QJsonObject;

/// Delivers usage events to the analytics service, one request each. Failures are ignored. GUI thread only.
class CMixpanelStatisticSender : public QObject
{
    Q_OBJECT

public:
    /// Far beyond the service's answer, a word. A larger one is no such answer, and is dropped as it comes rather
    /// than held in memory.
    static constexpr qint64 kLargestAnswer = qint64(1024) * 1024;

    CMixpanelStatisticSender(QString token, const QUrl& host, QObject* parent);

    /// A wait runs an event loop, for a few seconds at most.
    void send(const QString& eventName, const EventProperties& eventProperties, bool waitForReply);

    static QString osVersionName();

protected:
    virtual void addBaseProperties(QJsonObject& properties) const;
    virtual void addSuperProperties(QJsonObject& properties) const;
    virtual void addEventProperties(QJsonObject& properties, const EventProperties& eventProperties) const;

private:
    const QString m_token;
    const QString m_userId;
    const QString m_requestPrefix;
    QNetworkAccessManager m_network;
};
