// Measures the file model, or the whole lightbox, on large shoots: bench_photos [--lightbox] [COUNT...].
// Every tenth raw has been processed before.

#include "Lightbox.h"
#include "StallMeter.h"
#include "app/common/FilesListSource.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "support/Photos.h"
#include "support/Sandbox.h"
#include "utils/core/Log.h"

#include <QApplication>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

// Also the smallest count that main lets through, because measure waits for this many rows before
// it paints the first screen.
constexpr int kRowsOnScreen = 40;

QFileInfoList makeShoot(int count)
{
    // Only one raw is written, and the shoot consists of links to it, which keeps large counts
    // quick to make. The folder is named after the count, so shoots of different sizes stay apart.
    const QString original = TestSupport::makeRawFile(QStringLiteral("%1/original.dng").arg(count), {600, 400});
    QFileInfoList files;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/IMG_%2.dng").arg(QFileInfo(original).path()).arg(i);
        QFile::link(original, path);
        if (i % 50 == 0)
            TestSupport::makeOutputFile(path, Arvo::ExportType::Jpeg);
        files.append(QFileInfo(path));
    }
    return files;
}

/// Asks for a screenful of thumbnails as a view does, and answers whether all had a picture.
bool paint(const CFileDataModel& model, int firstRow)
{
    bool isComplete = model.rowCount() > firstRow;
    // The loop does not stop at a missing picture, so one call asks for the whole screenful. The
    // last screen may be shorter.
    for (int row = firstRow; row < std::min(firstRow + kRowsOnScreen, model.rowCount()); ++row)
        isComplete &= !model.index(row).data(Qt::DecorationRole).value<QPixmap>().isNull();
    return isComplete;
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in kilobytes. It is the peak of the whole process and never falls, so a row
    // also reflects the counts measured before it.
    return usage.ru_maxrss / 1024;
}

void measure(int count)
{
    const QFileInfoList files = makeShoot(count);
    CFileDataModel model(new CFileItemAttributesProvider);
    const StallMeter stalls;
    QElapsedTimer clock;
    qint64 scanMs = 0;
    // Connected before the source is added, so that the end of a quick scan is not missed.
    QObject::connect(&model, &CFileDataModel::scanningWasFinished, &model, [&] { scanMs = clock.elapsed(); });

    clock.start();
    model.addFilesSource(std::make_unique<CFilesListSource>(files));
    waitFor([&] { return model.rowCount() >= kRowsOnScreen && paint(model, 0); });
    const qint64 firstScreenMs = clock.elapsed();
    // The clock must run on until the scan has ended, since the handler above reads it; only then
    // may it be restarted.
    waitFor([&] { return !model.isScanning(); });

    clock.restart();
    // Polls each screen until all its pictures are there. With 1250 raws that makes 32 screens,
    // the last with 10 rows.
    for (int row = 0; row < model.rowCount(); row += kRowsOnScreen)
        waitFor([&] { return paint(model, row); });
    // Restarting returns the time of the scrolling and begins that of the clearing.
    const qint64 scrollMs = clock.restart();
    model.clear();
    const qint64 clearMs = clock.elapsed();

    std::printf("%6d %13lld %8lld %10lld %9lld %14lld %8ld\n", count, firstScreenMs, scanMs, scrollMs, clearMs,
                stalls.longestMs(), peakMegabytes());
    std::fflush(stdout);
}

class SilentLogger : public ARVO_Brisav4::ILoggerInterface
{
    void log(int, const std::string&) override {}
    std::string loggerFileBaseName() const override { return {}; }
};

} // namespace

int main(int argc, char** argv)
{
    const TestSupport::Sandbox sandbox;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    ARVO_Brisav4::installLogger(std::make_unique<SilentLogger>());

    QStringList counts = QApplication::arguments().mid(1);
    // Takes the switch out of the list, so that what remains are counts.
    const bool isLightbox = counts.removeOne("--lightbox");
    if (counts.isEmpty())
        counts = isLightbox ? QStringList{"5000"} : QStringList{"1250", "2500", "5000"};

    if (!isLightbox)
        std::puts("  raws  first screen     scan scroll all     clear  longest stall  peak MB   (times in ms)");
    // Small counts are raised to a screenful: "10" is measured as 40, and so is text that is no
    // number, which toInt turns into 0.
    for (const QString& count : std::as_const(counts))
        (isLightbox ? measureLightbox : measure)(std::max(count.toInt(), kRowsOnScreen));
}
