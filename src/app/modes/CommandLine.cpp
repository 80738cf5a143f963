/*
 * Registers the command-line options of each kind of application and reads those for the batch
 * file and the crash test. addOptions has to run on a parser before the other functions query it,
 * because QCommandLineParser knows only registered options. parseBatchFile turns the list into
 * files to process, while discardBatchFile serves a start that hands over to a running instance
 * and only removes the list.
 */
#include "app/modes/CommandLine.h"

#include "app/common/TextFormat.h"
#include "app/modes/ParseHelper.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"

#include <QCommandLineParser>
#include <QFile>

using ARVO_Brisav4::CSettings;

namespace CommandLine {
namespace {

constexpr char kCrashForcedKey[] = "crashForced";

QCommandLineOption optionWithValue(const char* name, const QString& description = {})
{
    // A non-empty value name is what makes the parser expect a value; the option's own name serves
    // for it.
    return QCommandLineOption(name, description, name);
}

} // namespace

void addOptions(QCommandLineParser& parser, ApplicationKind kind)
{
    // Both crash options carry the same name, so a kind registers one or the other: the parser
    // refuses a name already taken.
    const QCommandLineOption crashCommands(kCrashTest, "Make crash option", "makeCrashEnabled");
    const QCommandLineOption timedCrash(kCrashTest, "Will crash app in 5 sec. Used for tests", "makeCrashEnabled");
    const QCommandLineOption batchFile = optionWithValue(kBatchFile, "Path to batch file");
    const QCommandLineOption lightroomVersion = optionWithValue(kLightroomVersion, "Lightroom version");

    switch (kind) {
    case ApplicationKind::Standalone:
        parser.addOptions({crashCommands, QCommandLineOption(kRunInTray, "Run application in tray mode")});
        CSettings::addPreferencesFileOption(parser);
        break;
    case ApplicationKind::LightroomPreview:
        parser.addOptions({crashCommands, batchFile, optionWithValue(kLightroomPreviewPlugin), lightroomVersion});
        CSettings::addPreferencesFileOption(parser);
        break;
    case ApplicationKind::LightroomPlugin:
        parser.addOptions({batchFile, timedCrash, lightroomVersion, QCommandLineOption(kLightroomPlugin)});
        break;
    case ApplicationKind::Preset:
        parser.addOptions({batchFile, timedCrash, optionWithValue(kPresetName), optionWithValue(kPresetGroup)});
        break;
    }
}

bool isCrashTestRequested(const QCommandLineParser& parser)
{
    // The option is not consulted when the stored setting already says yes.
    return textToBool(CSettings().value(kCrashForcedKey, QString()).toString()) || textToBool(parser.value(kCrashTest));
}

BatchFiles parseBatchFile(const QCommandLineParser& parser, QList<ParseHelper::RejectedBatchEntry>* rejected)
{
    const QString batchFile = parser.value(kBatchFile);
    // On this path `rejected` is left untouched, as no list has been read.
    if (batchFile.isEmpty())
        return {.files = {}, .problem = "Use --batch-file= option to indicate list of files for processing"};

    BatchFiles batch;
    for (const QString& path : ParseHelper::getFilesPathFromBatchFile(batchFile, rejected))
        batch.files.append(QFileInfo(path));
    if (batch.files.isEmpty())
        batch.problem = "Files list for processing is empty";
    return batch;
}

void discardBatchFile(QCommandLineParser& parser, const QStringList& arguments)
{
    // Unlike process(), parse() does not end the program on an unknown option. Its result is
    // ignored, and whatever options it recognised are used.
    parser.parse(arguments);
    if (!parser.optionNames().contains(kBatchFile))
        return;
    const QString batchFile = parser.value(kBatchFile);
    if (ParseHelper::isBatchList(batchFile) && QFile::remove(batchFile))
        LOG_INFO("Removed the batch file ", batchFile, ", which the running instance does not read");
}

} // namespace CommandLine
