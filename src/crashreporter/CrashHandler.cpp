#include "crashreporter/CrashHandler.h"

#include "crashreporter/HandlerGuard.h"
#include "crashreporter/ReportWriter.h"

#include <QFile>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace crashreporter::CrashHandler {
namespace {

constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kWitnessTimeoutMs = 2000;
constexpr unsigned kHandlerTimeoutSeconds = 15;
constexpr size_t kHandlerStackBytes = 256 * 1024;

struct Plan
{
    ReportLayout report;
    std::string marker;
};

struct State
{
    /// The handler takes no lock, so a change makes a new plan and the old ones stay valid.
    std::deque<Plan> plans{1};
    std::atomic<const Plan*> plan = &plans.back();

    std::mutex witnessMutex;
    std::function<void()> witness;
    int witnessWanted = ::eventfd(0, EFD_CLOEXEC);
    int witnessDone = ::eventfd(0, EFD_CLOEXEC);

    pid_t process = 0;
    std::atomic_flag crashing;
    std::array<struct sigaction, NSIG> previousActions = {};
    std::vector<char> handlerStack = std::vector<char>(kHandlerStackBytes);
};

State& state()
{
    // Never destroyed: a process can crash while it exits.
    static State* const instance = new State;
    return *instance;
}

template <typename Change>
void changePlan(Change change)
{
    Plan& plan = state().plans.emplace_back(*state().plan.load());
    change(plan);
    state().plan = &plan;
}

std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void awaitCrash()
{
    State& shared = state();
    eventfd_t ignored = 0;
    while (::eventfd_read(shared.witnessWanted, &ignored) != 0) {
        if (errno != EINTR)
            return;
    }
    const std::lock_guard lock(shared.witnessMutex);
    if (shared.witness)
        shared.witness();
    ::eventfd_write(shared.witnessDone, 1);
}

// From here to the end of the namespace: signal-safe calls only. No lock, no allocation, no log.

void recordCrash(State& shared, const siginfo_t& signal)
{
    const Plan& plan = *shared.plan;
    if (!plan.marker.empty())
        ::close(::open(plan.marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    writeReport(plan.report, signal);

    ::eventfd_write(shared.witnessWanted, 1);
    pollfd done = {shared.witnessDone, POLLIN, 0};
    ::poll(&done, 1, kWitnessTimeoutMs);
}

void onFatalSignal(int number, siginfo_t* signal, void*)
{
    State& shared = state();
    // A forked child has this handler until it runs its own program.
    if (::getpid() == shared.process) {
        while (shared.crashing.test_and_set())
            ::pause();
        ::alarm(kHandlerTimeoutSeconds);
        recordCrash(shared, *signal);
    }
    unguardedSigaction(number, &shared.previousActions[number], nullptr);
    ::raise(number);
}

} // namespace

bool install(const QString& reportPath, const QStringList& attachments)
{
    changePlan([&](Plan& plan) {
        plan.report.path = nativePath(reportPath);
        plan.report.attachments.clear();
        for (const QString& attachment : attachments)
            plan.report.attachments.push_back(nativePath(attachment));
    });

    State& shared = state();
    if (std::exchange(shared.process, ::getpid()) != 0)
        return true;
    if (shared.witnessWanted < 0 || shared.witnessDone < 0)
        return false;
    prepareStackTraces();
    try {
        std::thread(awaitCrash).detach();
    } catch (const std::system_error&) {
        // The system refuses threads, and this start goes on without the handler.
        shared.process = 0;
        return false;
    }

    // The handler needs a stack of its own to report that the main thread's has overflowed.
    const stack_t stack = {shared.handlerStack.data(), 0, shared.handlerStack.size()};
    ::sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigfillset(&action.sa_mask);
    ::sigdelset(&action.sa_mask, SIGALRM);
    bool installed = true;
    for (const int number : kFatalSignals)
        installed &= unguardedSigaction(number, &action, &shared.previousActions[number]) == 0;
    return installed;
}

void setTag(const std::string& key, const std::string& value)
{
    changePlan([&](Plan& plan) { plan.report.tags[key] = value; });
}

void setMarker(const QString& path)
{
    changePlan([&](Plan& plan) { plan.marker = nativePath(path); });
}

void setWitness(std::function<void()> witness)
{
    const std::lock_guard lock(state().witnessMutex);
    state().witness = std::move(witness);
}

} // namespace crashreporter::CrashHandler
