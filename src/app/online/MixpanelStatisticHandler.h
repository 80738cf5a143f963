#pragma once

#include "app/online/UsageRecords.h"

#include <QObject>
#include <QUrl>

class CMixpanelStatisticSender;
struct ComputerData;

inline const QString kStatisticHostKey = QStringLiteral("Statistic/Host");

/// Collects the hardware data and hands events to the sender. With no host in the preferences file, nothing is sent.
/// GUI thread only.
class MixpanelStatisticHandler : public QObject
{
    Q_OBJECT

public:
    MixpanelStatisticHandler(QString token, QObject* parent);

    /// The text of a name kept as hexadecimal text of Qt-compressed UTF-8; empty for an empty one.
    static QString fromHexCompressed(QByteArrayView stored);

signals:
    /// Emitted once.
    void hardwareDataReady();

protected:
    /// The production or the sandbox project's, as the preferences file says.
    static QString configuredToken();
    static double rounded(double value, int decimals);

    void sendEvent(const QString& name, const EventProperties& properties, bool waitForReply = false);
    EventProperties getHardwareDataParams() const;

private:
    void onHardwareDataTakenFromCollector(const ComputerData* pData);

    const QString m_token;
    const QUrl m_host;
    CMixpanelStatisticSender* m_sender = nullptr;
    const ComputerData* m_hardware = nullptr;
};
