#include "utils/platform/QuitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGINT, SIGHUP};

// Never closed: the handlers write to it for as long as the process lives.
std::array<int, 2> pipeEnds = {-1, -1};
std::atomic<pid_t> watchingProcess = 0;
std::atomic_flag quitting;

// From here to onQuitSignal: signal-safe calls only.

void endAsByDefault(int number)
{
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(number, &fallback, nullptr);
    // Blocked until the handler returns, and then fatal.
    ::raise(number);
}

void onQuitSignal(int number)
{
    // A child between fork and exec shares the pipe, and must not make its parent quit.
    if (::getpid() != watchingProcess.load() || quitting.test_and_set())
        return endAsByDefault(number);
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

void installHandlers()
{
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    for (const int number : kQuitSignals)
        ::sigaddset(&action.sa_mask, number);

    for (const int number : kQuitSignals) {
        struct sigaction previous = {};
        // As under nohup, or in the background of a script.
        if (::sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(number, &action, nullptr);
    }
}

} // namespace

QuitSignals::QuitSignals()
{
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignals::onReadable);
    watchingProcess = ::getpid();
    installHandlers();
}

QuitSignals::~QuitSignals() = default;

void QuitSignals::onReadable()
{
    unsigned char first = 0;
    if (::read(pipeEnds[0], &first, 1) != 1)
        return;
    // The handlers write only once.
    m_notifier->setEnabled(false);
    emit quitRequested(first);
}

QString signalName(int signalNumber)
{
    const char* abbreviation = ::sigabbrev_np(signalNumber);
    return abbreviation ? QStringLiteral("SIG") + QLatin1String(abbreviation) : QString::number(signalNumber);
}

} // namespace Platform
