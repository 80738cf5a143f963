// Starts as the main program does, and then crashes in the way that its argument names.

#include "crashreporter/CrashReporter.h"
#include "utils/core/AppStatus.h"
#include "utils/core/Log.h"
#include "utils/core/Logger.h"
#include "utils/core/StorageLocation.h"

#include <QCoreApplication>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace ARVO_Brisav4;

namespace {

/// Room for the tags and the start of the stack trace, not for the logs.
constexpr rlim_t kCrampedFileBytes = 600;

int overflowStack(int depth)
{
    volatile char frame[1024] = {};
    return depth < 0 ? 0 : overflowStack(depth + 1) + frame[depth % 1024];
}

/// Finds the functions as a library that is loaded later would.
void displaceHandlersFromLibrary()
{
    const struct sigaction byDefault = {};
    reinterpret_cast<decltype(&::sigaction)>(::dlsym(RTLD_DEFAULT, "sigaction"))(SIGABRT, &byDefault, nullptr);
    reinterpret_cast<decltype(&::signal)>(::dlsym(RTLD_DEFAULT, "signal"))(SIGABRT, SIG_DFL);
}

} // namespace

int main(int argc, char** argv)
{
    const rlimit noCoreFile = {};
    ::setrlimit(RLIMIT_CORE, &noCoreFile);

    const QCoreApplication application(argc, argv);
    const QString way = QCoreApplication::arguments().value(1);
    AppStatus status("victim");
    CStorageLocation::initializeFromPreferencesFile(CStorageLocation::getDefaultPreferencesFilePath());
    initLogger("Victim.txt", FileLogger);
    // No room is left for the stack of a new thread while the reporter starts.
    rlimit addressSpace = {};
    ::getrlimit(RLIMIT_AS, &addressSpace);
    if (way == "threadless") {
        std::ifstream pages("/proc/self/statm");
        std::size_t size = 0;
        pages >> size;
        const rlimit cramped = {size * std::size_t(::sysconf(_SC_PAGESIZE)) + (4 << 20), addressSpace.rlim_max};
        ::setrlimit(RLIMIT_AS, &cramped);
    }
    auto reporter = crashreporter::CrashReporter::create("Victim");
    ::setrlimit(RLIMIT_AS, &addressSpace);
    if (way == "threadless")
        return reporter ? EXIT_SUCCESS : EXIT_FAILURE;

    std::mutex held;
    QObject::connect(reporter.get(), &crashreporter::CrashReporter::crashOccurred,
                     [&] { const std::lock_guard lock(held); });
    reporter->recordCrashesIn(status);
    LOG_INFO("last words");

    if (way == "cramped") {
        // As a full disk does, writes end part way and then fail, and do not end the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize = {kCrampedFileBytes, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
    }
    if (way == "worker" || way == "cramped")
        std::thread([] { std::raise(SIGSEGV); }).join();
    if (way == "overflow")
        return overflowStack(0);
    if (way == "deadlock")
        held.lock();
    if (way == "late")
        reporter.reset();
    if (way == "displaced")
        displaceHandlersFromLibrary();
    std::abort();
}
