/*
 * Builds a reproducible shoot of raws, shows it in a full-screen lightbox and prints one row for
 * each user action, with its duration and the longest stall of the GUI thread. All actions run on
 * the same lightbox and build on one another, so their order matters: the removal works on what
 * the steps before it left selected, and the second adding needs files to have been removed. Each
 * action goes through measure, which also lets delayed work run before it reads the stall.
 */
#include "Lightbox.h"

#include "StallMeter.h"
#include "app/browser/FileDataModelProxyFilter.h"
#include "app/browser/FileDataModelView.h"
#include "app/browser/LocalDriveController.h"
#include "app/photos/FileDataModel.h"
#include "support/Look.h"
#include "support/Photos.h"

#include <QRandomGenerator>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {

/// Long enough for the lightbox's delayed work to run.
constexpr int kSettleMs = 400;
constexpr int kDays = 10;
constexpr int kScrolledPages = 40;

/// Times and ISO values are random, so no sort finds the files in order.
QFileInfoList makeShoot(int count)
{
    // The fixed seed gives the same times and ISO values on each run, so that results can be
    // compared.
    QRandomGenerator random(1);
    const QDateTime start({2024, 5, 1}, {0, 0});
    QFileInfoList files;
    for (int i = 0; i < count; ++i) {
        const QDateTime time = start.addDays(random.bounded(kDays)).addSecs(random.bounded(24 * 3600));
        // The shift gives one of eight ISO values, from 100 << 0 = 100 to 100 << 7 = 12800, so a
        // large shoot has many ties in the sort by ISO.
        const QString path = TestSupport::makeRawFile(
            QStringLiteral("lightbox/IMG_%1.dng").arg(i),
            {.iso = 100 << random.bounded(8), .date = time.toString("yyyy:MM:dd hh:mm:ss").toStdString()});
        // These outputs give the filter for processed files something to find.
        if (i % 10 == 0)
            TestSupport::makeOutputFile(path, Arvo::ExportType::Jpeg);
        files.append(QFileInfo(path));
    }
    return files;
}

void measure(const char* name, const std::function<void()>& action)
{
    const StallMeter stalls;
    QElapsedTimer clock;
    clock.start();
    action();
    // Read before the settling, so the time is that of the action alone, while the stall also
    // covers the work it put off. The wait is needed for the stall too: a blocking action is noted
    // only at the timer's next tick, which needs the event loop.
    const qint64 elapsedMs = clock.elapsed();
    QTest::qWait(kSettleMs);
    std::printf("%-28s %7lld %14lld\n", name, elapsedMs, stalls.longestMs());
    std::fflush(stdout);
}

} // namespace

void measureLightbox(int count)
{
    using Mode = Utils::ImageSortingMode;
    const QFileInfoList files = makeShoot(count);

    TestSupport::applyApplicationLook();
    QWidget window;
    CLocalDriveController lightbox(nullptr);
    (new QVBoxLayout(&window))->setContentsMargins({});
    lightbox.setLayoutWidgetForView(&window);
    lightbox.applyImageSorting(Mode::Date, false);
    lightbox.setActive(true);
    lightbox.filmStripModel();
    window.resize(1920, 1080);
    window.show();
    QTest::qWait(kSettleMs);

    CFileDataModelView& view = *lightbox.view();
    // Returns only once both the view and the lightbox have finished scanning, so the time
    // measured for adding includes the scan.
    const auto add = [&](const QFileInfoList& some) {
        lightbox.addFiles(some);
        waitFor([&] { return view.viewState() == CFileDataModelView::vsScanFinished && !lightbox.isScanning(); });
    };

    std::printf("\nlightbox of %-16d    time  longest stall   (in ms)\n", count);
    std::fflush(stdout);
    measure("add", [&] { add(files); });
    measure("scroll", [&] {
        for (int page = 0; page < kScrolledPages; ++page) {
            view.verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
            // Lets the view paint between pages. These pauses are part of the printed time: 40
            // pages of 20 ms make at least 800 ms.
            QTest::qWait(20);
        }
    });
    measure("resize", [&] { window.resize(1600, 1000); });
    measure("sort by ISO", [&] { lightbox.applyImageSorting(Mode::Iso, true); });
    measure("sort by name", [&] { lightbox.applyImageSorting(Mode::Name, false); });
    // Returns to the first size, since the earlier resize left the window at 1600 by 1000 and an
    // unchanged size would cause no new layout.
    measure("resize, sorted by name", [&] { window.resize(1920, 1080); });
    measure("sort by date", [&] { lightbox.applyImageSorting(Mode::Date, false); });
    measure("fold a day", [&] { lightbox.viewModel()->setData(view.model()->index(0, 0), 0, Qt::CheckStateRole); });
    measure("filter", [&] { lightbox.setFilter(QueueBrowser::Processed); });
    measure("end the filter", [&] { lightbox.setFilter({}); });
    measure("select all", [&] { lightbox.selectAll(); });
    measure("deselect every other", [&] {
        FileItemList items = lightbox.selectedItems();
        // The predicate flips its answer at each call, so about half of the items stay in the list
        // and are deselected.
        items.removeIf([odd = false](const CAbstractFileItemPtr&) mutable { return odd = !odd; });
        lightbox.deselectItems(items);
    });
    measure("remove those selected", [&] { lightbox.removeSelectedItems(); });
    lightbox.selectAll();
    // Offers the whole shoot again, both the files just removed and those still there and
    // selected.
    measure("add them among the selected", [&] { add(files); });
    measure("clear", [&] { lightbox.onClearRequest(); });
}
