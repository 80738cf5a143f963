/*
 * Runs a virtual X server, and on request a window manager and a tray, as child processes, and
 * plays the user by calling command-line tools and reading their output. The constructor starts
 * them one after another, as each needs the one before, and sets DISPLAY for this process and its
 * later children. Waiting is done by poll(), mostly over fresh lists from visibleWindows(), and a
 * wait that runs out marks the test as failed without stopping it.
 */
#include "support/Desktop.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace TestSupport {
namespace {

constexpr int kPatienceMs = 120'000;
constexpr int kPollIntervalMs = 100;
// Used both for the margin that the window manager keeps clear and for the tray itself, which must
// agree.
constexpr int kTrayHeight = 24;

// The exit code is not looked at: a search without a match simply gives an empty string.
QString tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(kPatienceMs));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& arguments)
{
    return tool("xdotool", arguments);
}

QString xprop(const QStringList& arguments)
{
    return tool("xprop", arguments);
}

QList<Desktop::Window> visibleWindows()
{
    // Matches "Geometry: 800x600" followed by a line with the title. A window without a title has
    // no second line and is left out.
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
    // Looks once before the first pause, so a condition that already holds costs no waiting.
    // qWait() processes events in between.
    for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired(); QTest::qWait(kPollIntervalMs)) {
        if (condition())
            return true;
    }
    return false;
}

} // namespace

Desktop::Desktop(const Options& options)
{
    // Without key repeat, a key that a loaded machine releases late is still pressed only once.
    const QString screen = QString("%1x%2x24").arg(options.screen.width()).arg(options.screen.height());
    // With -displayfd the server picks a free display itself and writes its number to standard
    // output once it is ready. -noreset keeps it from resetting when the last client leaves, which
    // would happen between two tool calls.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-noreset", "-r"});
    // Waits for a whole line, as its end might arrive later than its digits. "99" then becomes the
    // display ":99".
    while (!m_server.canReadLine() && m_server.waitForReadyRead(kPatienceMs)) {
    }
    EXPECT_TRUE(m_server.canReadLine()) << m_server.readAllStandardError().toStdString();
    qputenv("DISPLAY", ':' + m_server.readLine().trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");

    // A tray brings in the window manager even if that was not asked for, because it keeps the
    // tray's row clear.
    if (options.windowManager || options.tray) {
        QStringList arguments;
        if (options.tray) {
            // A margin where a desktop's panel would reserve its room; the rest is the window manager's defaults.
            arguments = {"--config-file", m_configuration.filePath("rc.xml")};
            QFile file(arguments.last());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QString(R"(<openbox_config xmlns="http://openbox.org/3.4/rc">)"
                               "<margins><bottom>%1</bottom></margins></openbox_config>")
                           .arg(kTrayHeight)
                           .toUtf8());
        }
        m_windowManager.start("openbox", arguments);
        EXPECT_TRUE(m_windowManager.waitForStarted(kPatienceMs));
        // It owns the screen's selection of its kind once it manages the windows.
        EXPECT_TRUE(poll([] { return !xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("not found"); }));
    }
    if (options.tray) {
        m_tray.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "request", "--height",
                                QString::number(kTrayHeight)});
        EXPECT_TRUE(m_tray.waitForStarted(kPatienceMs));
        EXPECT_TRUE(poll([] { return !xdotool({"search", "--classname", "trayer"}).isEmpty(); }));
    }
}

// Must name the programs that the constructor and the helpers run; a tool added there belongs here
// too.
bool Desktop::canStart(const Options& options)
{
    QStringList programs = {"Xvfb", "xdotool", "xprop", "xwininfo"};
    if (options.windowManager || options.tray)
        programs << "openbox";
    if (options.tray)
        programs << "trayer";
    return std::ranges::all_of(programs,
                               [](const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); });
}

Desktop::~Desktop()
{
    // The reverse of the starting order, so that the server goes after its clients. For a process
    // that was never started, both calls return at once.
    for (QProcess* process : {&m_tray, &m_windowManager, &m_server}) {
        process->terminate();
        process->waitForFinished(kPatienceMs);
    }
}

// xwininfo gives the area inside the frame, and _NET_FRAME_EXTENTS the frame's widths in the order
// left, right, top, bottom. An inside of 800x600 at (100, 120) with extents 1, 1, 20, 5 becomes
// 802x625 at (99, 100).
QRect Desktop::frameOf(const Window& window)
{
    static const QRegularExpression client(R"re(Absolute upper-left X:\s+(-?\d+)\s+Absolute upper-left Y:\s+(-?\d+))re"
                                           R"re([\s\S]*Width:\s+(\d+)\s+Height:\s+(\d+))re");
    static const QRegularExpression extents(R"(= (\d+), (\d+), (\d+), (\d+))");
    const auto inside = client.match(tool("xwininfo", {"-id", window.id}));
    if (window.id.isEmpty() || !inside.hasMatch())
        return {};
    const auto frame = extents.match(xprop({"-id", window.id, "_NET_FRAME_EXTENTS"}));
    const auto number = [](const QRegularExpressionMatch& match, int index) {
        // Zero without a match, so a window that has no frame keeps its inner area.
        return match.hasMatch() ? match.captured(index).toInt() : 0;
    };
    return QRect(number(inside, 1), number(inside, 2), number(inside, 3), number(inside, 4))
        .adjusted(-number(frame, 1), -number(frame, 3), number(frame, 2), number(frame, 4));
}

Desktop::Window Desktop::waitForWindow(const Filter& filter) const
{
    // Stays empty when the time runs out, and press() then does nothing.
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
    // The key goes to whichever window has the focus, so the focus has to be there first; --sync
    // waits for that.
    if (!window.id.isEmpty())
        xdotool({"windowfocus", "--sync", window.id, "key", key});
}

void Desktop::click(quint64 windowId, const QPoint& position) const
{
    xdotool({"mousemove", "--sync", "--window", QString::number(windowId), QString::number(position.x()),
             QString::number(position.y()), "click", "1"});
}

void Desktop::clickUntil(const Window& window, const QPoint& position, const Filter& filter) const
{
    EXPECT_TRUE(!window.id.isEmpty() && poll([&] {
        // Checked before each click, so no click is made once the window is up, and the pause
        // between looks gives it time to appear.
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
    // Compares the id and not the filter, so another window with the same title does not count as
    // this one staying.
    EXPECT_TRUE(poll([&] {
        return std::ranges::none_of(visibleWindows(), [&](const Window& other) { return other.id == window.id; });
    })) << "The window stayed";
}

} // namespace TestSupport
