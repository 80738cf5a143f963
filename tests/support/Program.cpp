#include "support/Program.h"

#include "support/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

namespace TestSupport {
namespace {

constexpr int kPatienceMs = 150000;
const QString kProgramName = QStringLiteral("Brisav4");

} // namespace

Program::Program(const QStringList& arguments, const Options& options)
{
    const QDir folder(options.folder.isEmpty() ? QCoreApplication::applicationDirPath() : options.folder);
    m_process.setWorkingDirectory(options.workingFolder);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(folder.filePath(kProgramName), arguments);
    m_process.waitForStarted(kPatienceMs);
}

Program::~Program()
{
    kill();
}

int Program::waitForExit()
{
    const bool hasEnded = waitUntil([this] { return m_process.state() == QProcess::NotRunning; });
    const bool isNormal =
        m_process.exitStatus() == QProcess::NormalExit && m_process.error() != QProcess::FailedToStart;
    return hasEnded && isNormal ? m_process.exitCode() : -1;
}

bool Program::waitForLog(const QString& text)
{
    return waitUntil([&] { return log().contains(text); });
}

bool Program::waitUntil(const std::function<bool()>& condition)
{
    // What held once counts, though it passed again since: the program may replace a window as it places it.
    bool held = false;
    const auto heldOrEnded = [&] { return (held = condition()) || m_process.state() == QProcess::NotRunning; };
    // A run that brings the condition about as it ends may end between the two looks.
    if (QTest::qWaitFor(heldOrEnded, kPatienceMs) && !held)
        held = condition();
    return held;
}

void Program::kill()
{
    m_process.kill();
    m_process.waitForFinished(kPatienceMs);
}

QString Program::output()
{
    m_output += m_process.readAll();
    return QString::fromUtf8(m_output);
}

QString Program::log()
{
    const QDir logs(qEnvironmentVariable("XDG_DATA_HOME") + "/Arvo_Labs/Arvo Brisa 4/Logs");
    QByteArray text;
    for (const QString& name : logs.entryList({kProgramName + "*.txt"}, QDir::Files, QDir::Name))
        text += readFile(logs.filePath(name));
    return QString::fromUtf8(text);
}

QString Program::installationWithout(const QStringList& fileNames)
{
    const QDir copy(newScratchDir());
    const QDir built(QCoreApplication::applicationDirPath());
    for (const QFileInfo& entry : built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (fileNames.contains(entry.fileName()))
            continue;
        // A program started through a link would still look for its data in the real folder.
        if (entry.fileName().startsWith(kProgramName))
            QFile::copy(entry.filePath(), copy.filePath(entry.fileName()));
        else
            QFile::link(entry.filePath(), copy.filePath(entry.fileName()));
    }
    return copy.path();
}

} // namespace TestSupport
