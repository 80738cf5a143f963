#include "crashreporter/HandlerGuard.h"

#include <algorithm>
#include <array>
#include <atomic>

#include <unistd.h>

// The C library's other names for the two functions replaced below. They must be bound when the program is loaded:
// QProcess calls signal() in its child on a stack of a few kilobytes, which a look-up at first use overflows.
#if __has_cpp_attribute(gnu::noplt)
#define BOUND_AT_LOAD [[gnu::noplt]]
#else
#define BOUND_AT_LOAD
#endif
extern "C" BOUND_AT_LOAD int librarySigaction(int, const struct sigaction*, struct sigaction*) asm("__sigaction");
extern "C" BOUND_AT_LOAD sighandler_t librarySignal(int, sighandler_t) asm("bsd_signal");

namespace crashreporter {
namespace {

// Not SIGILL and SIGSYS: libraries catch those to probe the processor and the kernel, and would die of a refusal.
constexpr std::array kGuardedSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGTRAP};

std::atomic<pid_t> guardedProcess = 0;

bool isGuarded(int number)
{
    return guardedProcess != 0 && std::ranges::count(kGuardedSignals, number) > 0 && guardedProcess == ::getpid();
}

} // namespace

void blockUnhandledExceptionHooks()
{
    guardedProcess = ::getpid();
}

int unguardedSigaction(int number, const struct sigaction* action, struct sigaction* previous)
{
    return librarySigaction(number, action, previous);
}

} // namespace crashreporter

// The dynamic linker prefers a program's definitions to the C library's, for the calls of every library too.

extern "C" [[gnu::visibility("default")]] int sigaction(int number, const struct sigaction* action,
                                                        struct sigaction* previous) noexcept
{
    return librarySigaction(number, crashreporter::isGuarded(number) ? nullptr : action, previous);
}

extern "C" [[gnu::visibility("default")]] sighandler_t signal(int number, sighandler_t handler) noexcept
{
    return crashreporter::isGuarded(number) ? SIG_DFL : librarySignal(number, handler);
}
