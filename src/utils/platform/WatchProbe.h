#pragma once

#include <QString>

namespace Platform {

/// Asks the system whether it would watch a path for changes, without the warning that a file system watcher gives of
/// each refusal, and keeps no watch. Watches count against the user who made the probe, so it is made beside the
/// watcher that it speaks for. One thread at a time.
class WatchProbe
{
public:
    enum class Answer {
        Granted,
        /// The user has as many watches as the system allows: any other path is refused too.
        NoWatchToSpare,
        /// This path, as one that is missing or may not be read.
        Refused,
    };

    WatchProbe();
    ~WatchProbe();
    WatchProbe(const WatchProbe&) = delete;
    WatchProbe& operator=(const WatchProbe&) = delete;

    /// Granted where the system would not make the probe itself, which tells nothing.
    Answer answerFor(const QString& path) const;

private:
    int m_instance;
};

} // namespace Platform
