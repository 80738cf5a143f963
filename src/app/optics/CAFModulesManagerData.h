#pragma once

#include "app/optics/CAFModulesManager.h"
#include "app/optics/DownloadManager.h"
#include "utils/core/StorageLocation.h"
#include "utils/soap/SoapHttpTransport.h"

#include <arvo/CAFList.h>

#include <QScopedPointer>

// Shared by the source files of CAFModulesManager only.

inline const QString kCafRequestToReplaceDbKey = QStringLiteral("CafRequestToReplaceDb");

struct CAFModulesManager::Data
{
    Arvo::CAFList catalogue{ARVO_Brisav4::CStorageLocation::getCafModulesPathCurrent().toStdString()};
    /// Deleted later, so that the record may be released from within one of its signals.
    QScopedPointer<CDownloadManager, QScopedPointerDeleteLater> downloadManager{new CDownloadManager};
    ARVO_Brisav4::SoapHttpTransport transport;
    QString expectedDownloadId;
    QString loadedCataloguePath;
    bool reloadingBlocked = false;
};
