#include "support/Desktop.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace TestSupport {
namespace {

constexpr int kPatienceMs = 120'000;
constexpr int kPollIntervalMs = 100;

QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    EXPECT_TRUE(tool.waitForFinished(kPatienceMs));
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QList<Desktop::Window> visibleWindows()
{
    static const QRegularExpression geometry(R"(Geometry: (\d+)x(\d+)\n(.+))");
    QList<Desktop::Window> windows;
    for (const QString& id :
         xdotool({"search", "--onlyvisible", "--classname", "Brisav4"}).split('\n', Qt::SkipEmptyParts)) {
        // No match for a window that has gone meanwhile.
        if (const auto match = geometry.match(xdotool({"getwindowgeometry", id, "getwindowname", id}));
            match.hasMatch())
            windows.append({id, match.captured(3), {match.captured(1).toInt(), match.captured(2).toInt()}});
    }
    return windows;
}

/// Each look starts processes, so it is taken less often than QTest::qWaitFor would.
bool poll(const std::function<bool()>& condition)
{
    for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired(); QTest::qWait(kPollIntervalMs)) {
        if (condition())
            return true;
    }
    return false;
}

} // namespace

Desktop::Desktop()
{
    // Without key repeat, a key that a loaded machine releases late is still pressed only once.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-noreset", "-r"});
    while (!m_server.canReadLine() && m_server.waitForReadyRead(kPatienceMs)) {
    }
    EXPECT_TRUE(m_server.canReadLine()) << m_server.readAllStandardError().toStdString();
    qputenv("DISPLAY", ':' + m_server.readLine().trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
}

Desktop::~Desktop()
{
    m_server.terminate();
    m_server.waitForFinished(kPatienceMs);
}

Desktop::Window Desktop::waitForWindow(const Filter& filter) const
{
    Window found;
    EXPECT_TRUE(poll([&] {
        const QList<Window> windows = visibleWindows();
        if (const auto window = std::ranges::find_if(windows, filter); window != windows.end())
            found = *window;
        return !found.id.isEmpty();
    })) << "The window did not appear";
    return found;
}

void Desktop::press(const Window& window, const QString& key) const
{
    if (!window.id.isEmpty())
        xdotool({"windowfocus", "--sync", window.id, "key", key});
}

void Desktop::clickUntil(const Window& window, const QPoint& position, const Filter& filter) const
{
    EXPECT_TRUE(!window.id.isEmpty() && poll([&] {
        if (std::ranges::any_of(visibleWindows(), filter))
            return true;
        xdotool({"mousemove", "--window", window.id, QString::number(position.x()), QString::number(position.y()),
                 "click", "1"});
        return false;
    })) << "The clicks did not bring up the window";
}

void Desktop::answer(const Filter& filter, const QString& key) const
{
    const Window window = waitForWindow(filter);
    press(window, key);
    EXPECT_TRUE(poll([&] {
        return std::ranges::none_of(visibleWindows(), [&](const Window& other) { return other.id == window.id; });
    })) << "The window stayed";
}

} // namespace TestSupport
