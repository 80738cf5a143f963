/*
 * Checks the desktop integration against real servers: a private D-Bus daemon and a virtual X
 * display, each started by Server and found through the address it prints. Desktop entries are
 * written to scratch folders and read back as command lines or as the list of installed programs.
 * The tests change environment variables and the default locale of the whole process, and set them
 * before the calls that depend on them.
 */
#include "utils/platform/Desktop.h"
#include "utils/platform/DesktopEntry.h"

#include "support/Files.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>
#include <QUrl>

#include <gmock/gmock.h>
#include <xcb/xcb.h>

using namespace TestSupport;
using Platform::DesktopEntry;

namespace {

// Milliseconds, so a slow machine gets a minute before a wait gives up.
constexpr int kPatience = 60'000;

QString writeEntry(const QString& path, const QByteArray& keys)
{
    // The trailing action group has a Name and an Exec of its own, which must not replace those of
    // the main group.
    return writeFile(path, "[Desktop Entry]\nType=Application\n" + keys + "\n[Desktop Action new]\nName=No\nExec=no\n");
}

/// A server that prints its address once it is ready.
class Server
{
public:
    Server(const QString& program, const QStringList& arguments)
    {
        m_process.start(program, arguments);
        // Output may arrive in pieces, so this waits for a whole line. It also ends when the
        // program exits or stays silent too long, and the address is then incomplete or empty.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(kPatience)) {
        }
        address = m_process.readLine().trimmed();
    }

    ~Server()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }

    QByteArray address;

private:
    QProcess m_process;
};

} // namespace

// Stands in for both ways of showing a file: ShowItems is called over D-Bus and open by
// QDesktopServices. Both end in the same signal, so one spy sees which way was taken by the URLs
// it gets.
class FileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public slots:
    void ShowItems(const QStringList& urls, const QString&) { emit shown(urls); }
    void open(const QUrl& url) { emit shown({url.toString()}); }

signals:
    void shown(const QStringList& urls);
};

TEST(DesktopEntry, EachFileStaysOneArgument)
{
    // The name contains quotes, spaces and a field code of its own. It must arrive unchanged,
    // neither split nor expanded a second time.
    const QString a = "/p/a \"b\" %f.tif";
    const QString b = "/p/$(b).tif";
    // %F and %U put all files into one command, while %f and %u give one command for each file. A
    // line without a file code gets the files at its end. So does a quoted argument with more text
    // around the code: "edit %f" becomes "edit " and the files follow as separate arguments, out
    // of reach of the shell's parsing.
    const std::pair<QByteArray, QList<QStringList>> cases[] = {
        {"edit --new %F --last", {{"edit", "--new", a, b, "--last"}}},
        {"edit %U", {{"edit", a, b}}},
        {"edit --file=%f", {{"edit", "--file=" + a}, {"edit", "--file=" + b}}},
        {"edit \"%u\"", {{"edit", a}, {"edit", b}}},
        {R"("/opt/my app/edit" "x\\"y" 100%% %i %c %d)",
         {{"/opt/my app/edit", "x\"y", "100%", "--icon", "pen", "Edit", a, b}}},
        {"sh -c \"edit %f\"", {{"sh", "-c", "edit ", a, b}}},
    };
    for (const auto& [exec, commands] : cases) {
        const auto entry =
            DesktopEntry::read(writeEntry(newScratchDir() + "/e.desktop", "Name=Edit\nIcon=pen\nExec=" + exec));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->commandsFor({a, b}), commands) << exec.constData();
    }
    // Without files the program is still started once, with the code dropped.
    EXPECT_EQ(DesktopEntry::read(writeEntry(newScratchDir() + "/e.desktop", "Exec=edit %f"))->commandsFor({}),
              QList<QStringList>{{"edit"}});
}

TEST(DesktopEntry, TheUsersEntriesReplaceOrHideTheSystems)
{
    const QString system = newScratchDir();
    const QString user = qEnvironmentVariable("XDG_DATA_HOME");
    qputenv("XDG_DATA_DIRS", system.toUtf8());
    for (const QString name : {"kept", "replaced", "hidden"})
        writeEntry(system + "/applications/" + name + ".desktop", "Exec=x\nName=" + name.toUtf8());
    // An entry is replaced as a whole by the user's file of the same name. Under de_AT the name
    // comes from the key for de, as there is none for the exact locale.
    writeEntry(user + "/applications/replaced.desktop", "Exec=x\nName=mine\nName[de]=meins");
    writeEntry(user + "/applications/hidden.desktop", "Exec=x\nHidden=true");
    QLocale::setDefault(QLocale("de_AT"));

    QStringList names;
    for (const DesktopEntry& entry : DesktopEntry::installed())
        names << entry.name();
    EXPECT_THAT(names, testing::UnorderedElementsAre("kept", "meins"));
}

TEST(Desktop, SelectsInTheFileManagerOrElseOpensTheFolder)
{
    const QString config = writeFile(newScratchDir() + "/bus.conf", R"(<busconfig>
        <listen>unix:tmpdir=/tmp</listen>
        <policy context="default"><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/></policy>
        </busconfig>)");
    const Server bus("dbus-daemon", {"--config-file", config, "--print-address"});
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address);
    FileManager manager;
    QSignalSpy shown(&manager, &FileManager::shown);
    QDesktopServices::setUrlHandler("file", &manager, "open");

    // Nobody owns the file manager's name on the bus yet, so the folder itself is opened through
    // the URL handler.
    Platform::showInFileManager("/p", {"/p/a b.dng"});
    ASSERT_TRUE(shown.wait(kPatience));
    EXPECT_EQ(shown.takeFirst()[0].toStringList(), QStringList{"file:///p"});

    QDBusConnection service = QDBusConnection::connectToBus(bus.address, "file manager");
    ASSERT_TRUE(service.registerService("org.freedesktop.FileManager1"));
    ASSERT_TRUE(service.registerObject("/org/freedesktop/FileManager1", &manager, QDBusConnection::ExportAllSlots));
    Platform::showInFileManager("/p", {"/p/a b.dng", "/p/#2.dng"});
    ASSERT_TRUE(shown.wait(kPatience));
    // The # has to be encoded as %23, or the rest of the name would be taken for a URL fragment.
    EXPECT_EQ(shown.takeFirst()[0].toStringList(), (QStringList{"file:///p/a%20b.dng", "file:///p/%232.dng"}));
    QDesktopServices::unsetUrlHandler("file");
}

TEST(Desktop, ReadsTheMonitorProfileFromTheDisplay)
{
    qunsetenv("DISPLAY");
    EXPECT_EQ(Platform::displayProfilePath(0), "");

    // With -displayfd 1 the server picks a free display and prints its number, so an address of 5
    // becomes the display ":5".
    const Server display("Xvfb", {"-displayfd", "1", "-screen", "0", "64x64x24", "-noreset"});
    qputenv("DISPLAY", ':' + display.address);
    xcb_connection_t* const x = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(x));
    EXPECT_EQ(Platform::displayProfilePath(0), "");

    auto* const atom = xcb_intern_atom_reply(x, xcb_intern_atom(x, false, 12, "_ICC_PROFILE"), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // 3001 bytes are no multiple of the four-byte units in which X counts property lengths, and
    // zeros would end a C string early. The shorter second profile shows that a change is noticed
    // and no old bytes remain.
    for (const QByteArray& profile : {QByteArray(3001, '\0'), QByteArray("recalibrated")}) {
        // Waiting for the check makes sure that the server has stored the property before it is
        // read over another connection.
        xcb_request_check(x, xcb_change_property_checked(x, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL,
                                                         8, profile.size(), profile.data()));
        EXPECT_EQ(readFile(Platform::displayProfilePath(0)), profile);
    }
    std::free(atom);
    xcb_disconnect(x);
}

#include "DesktopTest.moc"
