#pragma once

namespace ExitCode {
inline constexpr int Success = 0;
/// Another instance runs and did not answer; also a batch that failed.
inline constexpr int Failure = -1;
/// The engine could not be started, or a batch mode cannot use its command line.
inline constexpr int NotInitialized = 5;
} // namespace ExitCode

/// The whole life of the program: chooses the mode, hands over to a running instance of it or runs the event loop,
/// and returns the exit code.
int runApplication(int& argc, char** argv);
