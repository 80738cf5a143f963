// Measures the opening of the list of failed saves: bench_error_popup [COUNT...]. The time runs from the click on the
// link to the end of the list's first paint; the widgets are the list's own, and the memory is the process's peak.
// Most failures are missing inputs, as from a batch list of missing paths; every tenth ran out of space. With
// BRISA_SCREENSHOTS naming a folder, the screen is saved there once the list is painted, and again with the pointer
// over the list, which shows its scroll bar, and scrolled to its end.

#include "app/controls/ImageSaveErrorPopup.h"
#include "support/Look.h"
#include "support/Sandbox.h"
#include "utils/core/Log.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

class SilentLogger : public ARVO_Brisav4::ILoggerInterface
{
    void log(int, const std::string&) override {}
    std::string loggerFileBaseName() const override { return {}; }
};

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void saveScreenshots(QWidget& popup, int count)
{
    const QString folder = qEnvironmentVariable("BRISA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    const QString name = QStringLiteral("%1/error-popup-%2").arg(folder).arg(count);
    const auto save = [&](const QString& suffix) { popup.screen()->grabWindow(0).save(name + suffix + ".png"); };
    save({});
    QCursor::setPos(popup.mapToGlobal(popup.rect().center()));
    if (!QTest::qWaitFor([&] { return popup.underMouse(); }))
        std::puts("The pointer did not reach the list");
    popup.repaint();
    save("-hover");
    QScrollBar* bar = popup.findChild<QScrollArea*>()->verticalScrollBar();
    bar->setValue(bar->maximum());
    popup.repaint();
    save("-end");
}

/// Closes the list once its first paint is done, and notes when that was and how many widgets it took.
class FirstPaint : public QObject
{
public:
    FirstPaint(const QElapsedTimer& clock, int count)
        : m_clock(clock)
        , m_count(count)
    {
        qApp->installEventFilter(this);
    }

    qint64 ms = -1;
    qsizetype widgets = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* popup = qobject_cast<CImageSaveErrorPopup*>(watched);
        if (popup && event->type() == QEvent::Paint && ms < 0) {
            // Runs once the whole window has been painted and flushed.
            QTimer::singleShot(0, popup, [this, popup] {
                ms = m_clock.elapsed();
                widgets = popup->findChildren<QWidget*>().size();
                saveScreenshots(*popup, m_count);
                popup->hide();
            });
            ms = 0;
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
    const int m_count;
};

} // namespace

int main(int argc, char** argv)
{
    const TestSupport::Sandbox sandbox;
    const QApplication application(argc, argv);
    ARVO_Brisav4::installLogger(std::make_unique<SilentLogger>());
    TestSupport::applyApplicationLook();

    QStringList counts = QCoreApplication::arguments().mid(1);
    if (counts.isEmpty())
        counts = {"10", "1000", "10000", "100000"};

    QLabel link("Show errors");
    link.resize(200, 20);
    link.move(400, 700);
    link.show();

    std::puts("  errors  open ms  widgets  peak MB");
    for (const QString& count : std::as_const(counts)) {
        ErrorCollection errors;
        for (int i = 0; i < count.toInt(); ++i)
            errors.addError(i % 10 ? ImageSaveResult::eInputImageAccessError : ImageSaveResult::eNoFreeSpaceError,
                            QStringLiteral("DSC_%1.NEF").arg(i, 6, 10, QLatin1Char('0')));
        QElapsedTimer clock;
        FirstPaint paint(clock, count.toInt());
        clock.start();
        if (!showImageSaveErrorPopup(&link, &errors) || paint.ms < 0)
            return 1;
        std::printf("%8d %8lld %8lld %8ld\n", count.toInt(), paint.ms, qlonglong(paint.widgets), peakMegabytes());
        std::fflush(stdout);
    }
}
