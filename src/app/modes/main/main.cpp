#include "app/modes/BaseTesmoApplication.h"
#include "app/modes/Startup.h"
#include "utils/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>

namespace {

std::terminate_handler g_terminateHandler = nullptr;

/// The logging library starts its threads while it is loaded, before main, and ends the process when the system
/// refuses one: the user is then told why, as when the threads that the program keeps are refused. There is no log
/// yet to write it to.
[[noreturn]] void endWhenAThreadIsRefused()
{
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::system_error& error) {
            if (error.code() == std::errc::resource_unavailable_try_again) {
                std::fprintf(stderr, "%s\n", kThreadsRefusedMessage);
                std::_Exit(ExitCode::NotInitialized);
            }
        } catch (...) {
        }
    }
    if (g_terminateHandler)
        g_terminateHandler();
    std::abort();
}

void watchTheLibrariesStart(int, char**, char**)
{
    g_terminateHandler = std::set_terminate(endWhenAThreadIsRefused);
}

using Initializer = void (*)(int, char**, char**);
// Those of this section run before any library is initialised.
[[gnu::used, gnu::section(".preinit_array")]] Initializer g_beforeTheLibraries = watchTheLibrariesStart;

} // namespace

int main(int argc, char** argv)
{
    std::set_terminate(g_terminateHandler);
    const auto application = createApplication(argc, argv);
    const int result = runApplication(*application);
    LOG_DEBUG("Return with result: ", result);
    return result;
}
