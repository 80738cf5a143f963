#pragma once

#include "app/common/AppContext.h"
#include "app/modes/ParseHelper.h"

#include <QFileInfoList>

class QCommandLineParser;

/// The options of the main program. Each mode registers only its own.
namespace CommandLine {

inline constexpr char kBatchFile[] = "batch-file";
inline constexpr char kCrashTest[] = "mkcrm";
inline constexpr char kLightroomPlugin[] = "as-lightroom-plugin";
inline constexpr char kLightroomPreviewPlugin[] = "as-lightroom-preview-plugin";
inline constexpr char kLightroomVersion[] = "lr-version";
inline constexpr char kPresetName[] = "preset-name";
/// Tells apart presets whose groups and titles join to one name.
inline constexpr char kPresetGroup[] = "preset-group";
inline constexpr char kRunInTray[] = "run-in-tray";

/// Registers the options of one kind of application, in their fixed order.
void addOptions(QCommandLineParser& parser, ApplicationKind kind);

/// The setting "crashForced" or, failing that, the crash-test option says "true".
bool isCrashTestRequested(const QCommandLineParser& parser);

struct BatchFiles
{
    QFileInfoList files;
    /// Why there are no files, for the caller's log.
    const char* problem = nullptr;
};

/// The existing files that the batch file lists, which reading deletes. The lines that name nothing go to `rejected`.
BatchFiles parseBatchFile(const QCommandLineParser& parser, QList<ParseHelper::RejectedBatchEntry>* rejected = nullptr);

/// Deletes the batch file that the arguments name, unread: it was written for this start alone, and the running
/// instance that a second start hands over to takes no files from it. A file that is no list stays.
void discardBatchFile(QCommandLineParser& parser, const QStringList& arguments);

} // namespace CommandLine
