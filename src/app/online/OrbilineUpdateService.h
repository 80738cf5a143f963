#pragma once

#include "app/online/AbstractAppUpdateService.h"

inline const QString kUpdateHostKey = QStringLiteral("CheckForUpdate/HostName");

/// The update check of this program, with the user's choices kept in the settings.
class OrbilineUpdateService : public AbstractAppUpdateService
{
    Q_OBJECT

public:
    using AbstractAppUpdateService::AbstractAppUpdateService;

    bool isAutoCheck() const override;
    void setAutoCheck(bool enabled) override;
    QString skippedVersion() const override;
    void setSkippedVersion(const QString& version) override;

protected:
    QString productId() const override { return "brisav4"; }
    QString currentVersion() const override;
    QString platform() const override;
    QString language() const override;
    QUrl hostName() const override;

    QDateTime lastCheckDate() const override;
    void setLastCheckDate(const QDateTime& date) override;
    int checkIntervalDays() const override { return 1; }

    AbstractAppUpdateReply* createReply(const UpdateAnswer& answer) override;
};
