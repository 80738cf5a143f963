// Measures how a batch mode starts: bench_batch_start [--runs=N] FILE... Each run filters the supported files,
// chooses their optics modules and names their outputs, as the batch modes do before their first photograph, and
// prints the seconds of each step. A dialog that would ask the user is closed at once and counted.

#include "app/config/NamingBehaviorPrompt.h"
#include "app/modes/BatchImages.h"
#include "app/optics/CAFModulesManager.h"
#include "app/optics/CafDialog.h"
#include "support/Sandbox.h"
#include "utils/core/Log.h"
#include "utils/core/StorageLocation.h"
#include "utils/correction/ArvoImageWrapper.h"
#include "utils/correction/CEInit.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>

#include <cstdio>

namespace {

// Log lines are dropped here, so writing them adds nothing to the measured steps.
class SilentLogger : public ARVO_Brisav4::ILoggerInterface
{
    void log(int, const std::string&) override {}
    std::string loggerFileBaseName() const override { return {}; }
};

// Reads the clock without restarting it, so main takes each step as the difference of two
// readings: 0.2 after the filter and 0.5 after the modules print as 0.2 and 0.3.
double secondsOf(QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    const TestSupport::Sandbox sandbox;
    // Qt reads this variable while QApplication is constructed, so it must be set before that. A
    // platform that the caller chose is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const QApplication application(argc, argv);
    ARVO_Brisav4::installLogger(std::make_unique<SilentLogger>());

    int runs = 5;
    QFileInfoList files;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument.startsWith("--runs="))
            runs = argument.mid(7).toInt();
        else
            files.append(QFileInfo(argument));
    }
    const QString preferences = QString::fromStdString(TestSupport::newScratchFolder().string()) + "/Preferences.ini";
    QSettings(preferences, QSettings::IniFormat).sync();
    ARVO_Brisav4::CStorageLocation::initializeFromPreferencesFile(preferences);
    // Evaluated from left to right: without files the engine is not started, and the modules are
    // set up only after the engine's start has not failed.
    if (files.isEmpty() || CeUtils::initializeArvoEngine({}) == Arvo::Engine::InitializationStatus::Failed
        || !CAFModulesManager::init())
        return 1;

    int dialogs = 0;
    // A modal dialog blocks the step that opened it but runs an event loop of its own, in which
    // this timer still fires. Rejecting the dialog there lets the step go on without a user, and
    // the time it was open counts towards that step.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
        if (auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
    });
    closer.start(1);

    std::printf("%5s %9s %9s %9s %9s %7s %7s\n", "run", "filter", "modules", "naming", "total", "images", "dialogs");
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const ImageList images = BatchImages::filterSupportedFiles(files);
        const double filtered = secondsOf(clock);
        CCafDialog::selectAndApplyCafs(nullptr, images, CCafDialog::StayOnTop);
        const double chosen = secondsOf(clock);
        Batch batch = BatchImages::toBatch(images, ProcessingConfig());
        FileNaming::chooseOutputNames(nullptr, batch);
        const double named = secondsOf(clock);
        // The count of dialogs is not reset between runs: with two in each run, the third row
        // shows 6.
        std::printf("%5d %9.4f %9.4f %9.4f %9.4f %7lld %7d\n", run, filtered, chosen - filtered, named - chosen, named,
                    qlonglong(images.size()), dialogs);
        std::fflush(stdout);
    }
    CeUtils::releaseArvoEngine();
}
