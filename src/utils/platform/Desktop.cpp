#include "utils/platform/Desktop.h"

#include "utils/platform/DesktopEntry.h"
#include "utils/platform/Folders.h"
#include "utils/platform/Process.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSemaphore>
#include <QThread>
#include <QUrl>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

namespace Platform {
namespace {

constexpr uint32_t kLargestProfileInWords = 16 * 1024 * 1024;
/// A thread that the system grants starts at once, and the connection gives up on a bus that does not answer after 25
/// s.
constexpr int kBusPatienceMs = 30'000;

template <typename Reply>
auto owned(Reply* reply)
{
    return std::unique_ptr<Reply, void (*)(void*)>(reply, std::free);
}

QByteArray rootWindowProperty(const QByteArray& name)
{
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, nullptr),
                                                                                    xcb_disconnect);
    xcb_connection_t* const x = connection.get();
    if (xcb_connection_has_error(x))
        return {};

    const auto atom = owned(xcb_intern_atom_reply(x, xcb_intern_atom(x, true, name.size(), name.constData()), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const auto request = xcb_get_property(x, false, root, atom->atom, XCB_ATOM_ANY, 0, kLargestProfileInWords);
    const auto property = owned(xcb_get_property_reply(x, request, nullptr));
    if (!property)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(property.get())),
            xcb_get_property_value_length(property.get())};
}

/// 0 is the primary monitor, for Qt as for the colour managers.
qsizetype monitorIndex(quint64 windowId)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || QThread::currentThread() != qGuiApp->thread())
        return 0;
    for (const QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && window->winId() == windowId)
            return std::max<qsizetype>(0, QGuiApplication::screens().indexOf(window->screen()));
    }
    return 0;
}

} // namespace

void showInFileManager(const QString& folder, const QStringList& files)
{
    const auto openFolder = [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder();
        return;
    }

    QStringList urls;
    for (const QString& file : files)
        urls.append(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    const QString service = "org.freedesktop.FileManager1";
    auto request = QDBusMessage::createMethodCall(service, "/org/freedesktop/FileManager1", service, "ShowItems");
    request << urls << QString();

    auto* const call = new QDBusPendingCallWatcher(bus.asyncCall(request), QCoreApplication::instance());
    QObject::connect(call, &QDBusPendingCallWatcher::finished, call, [call, openFolder] {
        // A file manager that is merely slow to answer still opens its window.
        if (call->isError() && call->error().type() != QDBusError::NoReply)
            openFolder();
        call->deleteLater();
    });
}

bool connectToSessionBus()
{
    // Made on a thread of its own, which is given up on when it does not come back: a thread of the bus that the system
    // refused then holds only that one.
    const auto connected = std::make_shared<QSemaphore>();
    try {
        std::thread([connected] {
            QDBusConnection::sessionBus();
            connected->release();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return connected->tryAcquire(1, kBusPatienceMs);
}

bool launchApplication(const QString& application, const QStringList& files)
{
    const auto entry = DesktopEntry::read(application);
    if (!entry)
        return startDetached(application, files);
    return std::ranges::all_of(entry->commandsFor(files), [&](const QStringList& command) {
        return startDetached(command.value(0), command.mid(1), entry->value("Path"));
    });
}

QString applicationDisplayName(const QString& application)
{
    const auto entry = DesktopEntry::read(application);
    return entry ? entry->name() : QString();
}

QString applicationFilePattern()
{
    return "*";
}

QString displayProfilePath(quint64 windowId)
{
    const qsizetype monitor = monitorIndex(windowId);
    const QByteArray profile =
        rootWindowProperty(monitor == 0 ? QByteArray("_ICC_PROFILE") : "_ICC_PROFILE_" + QByteArray::number(monitor));
    if (profile.isEmpty())
        return {};

    // Named after its content, so that a path stands for one profile for ever.
    const QByteArray digest = QCryptographicHash::hash(profile, QCryptographicHash::Sha1).toHex();
    const QString path = runtimeFilePath("Brisav4_display_" + digest + ".icc");
    if (QFile::exists(path))
        return path;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(profile) == profile.size() && file.commit() ? path : QString();
}

} // namespace Platform
