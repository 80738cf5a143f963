#pragma once

#include <memory>

class CBaseTesmoApplication;

namespace ExitCode {
inline constexpr int Success = 0;
/// Another instance runs and did not answer; also a batch that failed.
inline constexpr int Failure = -1;
/// The engine could not be started, or a batch mode cannot use its command line.
inline constexpr int NotInitialized = 5;
} // namespace ExitCode

/// Shown and logged when the system refuses the process a thread it keeps, before the process ends with NotInitialized.
inline constexpr char kThreadsRefusedMessage[] =
    "Could not start the threads that processing needs: the system refused "
    "them. Close some programs, or raise the limit on processes, and start "
    "again.";

/// The application object of the mode that the arguments choose. `argc` must outlive it.
std::unique_ptr<CBaseTesmoApplication> createApplication(int& argc, char** argv);

/// Hands over to a running instance of the mode or runs the event loop, and returns the exit code.
int runApplication(CBaseTesmoApplication& application);
