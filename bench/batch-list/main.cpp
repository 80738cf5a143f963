// Measures the reading of a batch list whose lines name missing files: bench_batch_list [LINES...]. The lines name, in
// turn, a file in a folder that exists, one in a folder that does not, and one beside the program. Each of them must
// come back named.

#include "app/modes/ParseHelper.h"
#include "support/Sandbox.h"
#include "utils/core/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <filesystem>

namespace {

/// The log lines are made, as in the program, but written nowhere.
class SilentLogger : public ARVO_Brisav4::ILoggerInterface
{
    void log(int, const std::string&) override {}
    std::string loggerFileBaseName() const override { return {}; }
};

QString writeList(const QString& folder, int lines)
{
    const QString shapes[] = {folder + "/gone", folder + "/missing/", "here"};
    QByteArray list;
    for (int line = 0; line < lines; ++line)
        list += QFile::encodeName(shapes[line % 3] + QString::number(line) + ".nef") + '\n';
    QFile file(folder + "/list.txt");
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size())
        return {};
    return file.fileName();
}

} // namespace

int main(int argc, char** argv)
{
    const TestSupport::Sandbox sandbox;
    const QCoreApplication application(argc, argv);
    ARVO_Brisav4::installLogger(std::make_unique<SilentLogger>());

    QStringList counts = QCoreApplication::arguments().mid(1);
    if (counts.isEmpty())
        counts = {"10000", "100000"};
    std::puts("   lines   seconds     named");
    for (const QString& count : std::as_const(counts)) {
        const QString folder = QString::fromStdString(TestSupport::newScratchFolder().string());
        QDir::setCurrent(folder);
        const QString list = writeList(folder, count.toInt());
        if (list.isEmpty())
            return 1;
        QList<ParseHelper::RejectedBatchEntry> rejected;
        QElapsedTimer clock;
        clock.start();
        ParseHelper::getFilesPathFromBatchFile(list, &rejected);
        std::printf("%8d %9.2f %9lld\n", count.toInt(), double(clock.elapsed()) / 1000, qlonglong(rejected.size()));
        std::fflush(stdout);
    }
}
