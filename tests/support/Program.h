#pragma once

#include <QProcess>
#include <QStringList>

#include <functional>

namespace TestSupport {

/// One run of the built main program. It shares the test's sandbox, so the test prepares and reads its settings with
/// CSettings. The waits process events, and give up only after a time that no healthy run needs.
/// A run that is still going when this object dies is killed.
class Program
{
public:
    struct Options
    {
        QString workingFolder = {};
        QString folder = {}; ///< Where the program lies, if not beside the test.
    };

    explicit Program(const QStringList& arguments, const Options& options);
    explicit Program(const QStringList& arguments = {})
        : Program(arguments, Options())
    {}
    ~Program();

    /// The exit code; -1 for a crash or a run that does not end.
    int waitForExit();

    /// False when the run ends, or time runs out, before the log holds the text.
    bool waitForLog(const QString& text);
    /// True once the condition has held, though it may have passed again since; false when the run ends, or time runs
    /// out, before it held.
    bool waitUntil(const std::function<bool()>& condition);

    /// Ends it without any clean-up, as a power cut would.
    void kill();

    qint64 processId() const { return m_process.processId(); }

    /// What it has written to its standard output and error.
    QString output();

    /// The logs of the latest run of each mode in the default data folder, one after the other.
    static QString log();

    /// A folder that holds the program and everything beside it except the named files.
    static QString installationWithout(const QStringList& fileNames);

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace TestSupport
