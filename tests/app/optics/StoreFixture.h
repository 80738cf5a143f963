/*
 * Gives the store tests a fresh start: the constructor points both host preferences at a local
 * server, and a test then writes its files and calls init itself. The store is a singleton that
 * outlives the test, so the destructor releases its data. The catalogue and module builders agree
 * with each other, so a file made by one passes the checksum listed by the other.
 */
#pragma once

#include "app/optics/CAFModulesManager.h"
#include "engine/correction/optics/data/Catalogue.h"
#include "engine/correction/optics/data/Container.h"
#include "engine/correction/optics/data/LensProfile.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/Preferences.h"
#include "utils/core/StorageLocation.h"

#include <gtest/gtest.h>

#include <QDir>

/// A module store that is not started yet, and a server that stands for every host.
class StoreFixture : public testing::Test
{
protected:
    using Location = ARVO_Brisav4::CStorageLocation;

    static inline const QString kKitLens = "nikon-af-s-dx-zoom-nikkor-18-55mm-f-3.5-5.6g-vr";

    StoreFixture()
    {
        TestSupport::usePreferences({{"CAF/CafModuleHost", server.host()}, {"CAF/ModuleDownloadHost", server.host()}});
    }
    // Runs before the members are destroyed, so the server and log still exist while the store
    // lets go.
    ~StoreFixture() override { store.releaseData(); }

    /// Lists modules that are not built in.
    static QByteArray catalogue(std::uint32_t majorVersion, const QStringList& ids = {})
    {
        // Tests pass 0 for a catalogue older than the built-in one and 999 for a newer one.
        Arvo::Optics::Catalogue content;
        content.version = {majorVersion, 0, 0, 0};
        for (const QString& id : ids) {
            content.modules.push_back({id.toStdString(),
                                       "Nikon",
                                       "camera",
                                       "Lens " + id.toStdString(),
                                       {},
                                       {},
                                       1,
                                       Arvo::Optics::checksum(module().toStdString())});
        }
        return QByteArray::fromStdString(writeCatalogue(content));
    }

    static QByteArray module()
    {
        return QByteArray::fromStdString(Arvo::Optics::writeModule({{Arvo::Optics::Calibration()}, {}}));
    }

    TestSupport::LogCapture log;
    TestSupport::HttpServer server;
    CAFModulesManager& store = CAFModulesManager::instance();
};
