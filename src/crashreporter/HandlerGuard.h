#pragma once

#include <csignal>

namespace crashreporter {

/// From now on sigaction() and signal() report success but leave the handlers of the crash signals alone, whichever
/// library calls them. Forked children are free to choose their own.
void blockUnhandledExceptionHooks();

/// The sigaction() of the C library, which is never blocked. Signal-safe.
int unguardedSigaction(int number, const struct sigaction* action, struct sigaction* previous);

} // namespace crashreporter
