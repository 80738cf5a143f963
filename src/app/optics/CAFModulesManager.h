#pragma once

#include "utils/core/Singleton.h"

#include <arvo/Metadata.h>

#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <mutex>
#include <utility>

/// All four are empty for a module that the catalogue does not describe.
struct CafModuleData
{
    QString cid;
    QString maker;
    QString model;
    QString lens;
};

/// The user's store of optics modules and its catalogue. GUI thread only, except for modulesForImage().
///
/// `init` comes after the engine's start and `releaseData` at shut-down. Outside that time, whatever needs the
/// catalogue logs an assertion and gives an empty result.
class CAFModulesManager : public QObject, public Singleton<CAFModulesManager>
{
    Q_OBJECT

public:
    /// Fills the store with what is built in, and loads its catalogue. False when the store cannot have one.
    static bool init();
    void createData();
    void releaseData();
    bool loadCafDb(const QFileInfo& file);
    QString cafDbVersion() const;

    /// The ids of the modules that may be for the image, in a stable order.
    QStringList modulesForImage(const Arvo::Metadata::Metadata& metadata) const;
    CafModuleData getModuleData(const QString& cafId) const;
    /// The module's cid and the text that names it to the user.
    std::pair<QString, QString> getModuleCaption(const QString& cafId) const;
    bool isProfileOutOfDate(const QString& cafId) const;

    // An id that is not a plain file name has no path and no address.
    /// In the user's module folder, whether or not the file exists.
    QString moduleFilePath(const QString& cafId) const;
    QString findModuleInOtherProducts(const QString& cafId) const;
    /// The user's file, else another product's, else empty.
    QString availableModuleFilePath(const QString& cafId) const;
    /// False for a file that the engine cannot use, whose photos would all fail: it is to be fetched again.
    bool isModuleAvailable(const QString& cafId) const;
    /// What an image with this module is processed with.
    QString moduleFilePathOrDefault(const QString& cafId) const;
    /// Empty when no download host is set.
    QUrl moduleDownloadUrl(const QString& cafId) const;

    /// Installs the built-in catalogue unless the user's is usable and at least as new.
    bool copyCafListToUserStorage();
    /// Installs the built-in modules that the user lacks.
    bool copyCafModulesToUserStorage();
    /// Installs one built-in module over the user's. False unless it is the very one that the catalogue lists.
    bool restoreBuiltInModule(const QString& cafId);
    // Neither replaces a module that the user has.
    Q_INVOKABLE bool addCafModule(const QString& filePathSrc, const QString& newFileName);
    Q_INVOKABLE bool addCafModules(const QString& folderPathSrc);

    /// Asks at most once a day for a newer catalogue, and installs it in the background.
    void checkNewCafDbVersion();
    /// While blocked, a downloaded catalogue is kept for the next start.
    void setCafDbReloadingBlocked(bool blocked);
    void reloadCafDb();
    bool replaceDownloadedCafList();

signals:
    /// For the usage statistics.
    void moduleDownloaded(const CafModuleData& module);

public slots:
    void onCheckNewCafDbVersionFinished();
    void onDownloadManagerFinished(const QString& downloadId);

private:
    friend class Singleton<CAFModulesManager>;
    struct Data;

    CAFModulesManager();
    ~CAFModulesManager() override;

    /// Held by the GUI thread to replace the data or its catalogue, and by any other to read them.
    mutable std::mutex m_catalogueMutex;
    std::unique_ptr<Data> m_data;
};
