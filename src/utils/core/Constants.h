#pragma once

#include "utils/core/BuildInfo.h"

#include <QString>

// Values that more than one program or component must spell alike.

inline const QString kOrganizationName = QStringLiteral("Arvo");
inline const QString kApplicationName = QStringLiteral("Arvo Brisa 4");
/// The organisation under which QSettings keeps what all the maker's products share.
inline const QString kCompanyRegistryRoot = QStringLiteral("ArvoLabs");
inline const QString kUserIdKey = QStringLiteral("UserID");

// Settings keys and state values.
inline const QString kAppLaunchedKey = QStringLiteral("app_launched");
inline const QString kAppStartedState = QStringLiteral("appStarted");
inline const QString kAppFinishedState = QStringLiteral("appFinished");
inline const QString kCrashedState = QStringLiteral("crashed");
inline const QString kImageSaverCrashKey = QStringLiteral("imageSaverCrashKey");
inline const QString kSelectedDeviceIdKey = QStringLiteral("selectedDeviceId");
inline const QString kShowOSUpdateRequiredWindowKey = QStringLiteral("showOSUpdateRequiredWindow");
inline const QString kAppScreenNumberKey = QStringLiteral("app_screenNumber");
inline const QString kMainWindowSettingsGroup = QStringLiteral("CQueueBrowserWindow");
inline const QString kUploadDirectoryKey = QStringLiteral("uploadDirectory");
inline const QString kCustomDestinationFolderKey = QStringLiteral("customDestinationFolder");

// Command line and environment.
inline const QString kPreferencesFileOption = QStringLiteral("preferencesFile");
inline const QString kModeOption = QStringLiteral("mode");
inline const QString kTestModeValue = QStringLiteral("test");
inline const QString kCrashSendSessionIdVariable = QStringLiteral("crashSendSessionId");

// Local servers. Platform::runtimeFilePath turns a name into the address to use.
inline const QString kImageSaverServerName = QStringLiteral("Brisav4_image_saver");
inline const QString kImageSaverStartingServerName = QStringLiteral("Brisav4_starting_server");

// Keys of the preferences file.
inline const QString kDataDirectoryKey = QStringLiteral("GlobalSettings/DataDirectory");
inline const QString kCafDbFilePathKey = QStringLiteral("CAF/CafDbFilePath");
inline const QString kCafModulesPathKey = QStringLiteral("CAF/CafModulesPath");
inline const QString kCrashSenderHostKey = QStringLiteral("CrashSender/HostName");

// The crash-report service. Nothing is sent until the preferences file names a host.
inline const QString kCrashSenderDefaultHost;
inline const QString kCrashReportServicePath = QStringLiteral("/CollectDumpInfo/WSCollectDump.asmx");
inline const QString kCrashReportNamespace = BuildInfo::webSiteRoot() + "/CollectDump";
inline const QString kCrashReportSoapAction = kCrashReportNamespace + "/ReportCrash";

inline const QString kUrlTrackingSuffix = QStringLiteral("?utm_source=Brisa&utm_medium=software");
inline const QString kCaseSensitivityProbeName = QStringLiteral("arvo case sensitivity test file");
inline const QString kCaseSensitivityProbeNameUpper = kCaseSensitivityProbeName.toUpper();
inline const QString kImageSaverLogName = QStringLiteral("ImageSaver.txt");
inline const QString kTempFolderName = QStringLiteral("temp");
