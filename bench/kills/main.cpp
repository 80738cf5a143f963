// Kills saves that overwrite an output at random moments, on a volume of each kind, and counts what stays under the
// output's name: the earlier file, the new one, something corrupt or nothing; what the kill left beside it; and what
// of that is still there after the next save into the folder, of another output, has run to its end.
//
//   bench_kills [EXT4_KILLS [EXFAT_KILLS]]      (1000 and 200 by default; as root)
//
// The exit code is 1 when anything was corrupt, missing or left.

#include "support/Saving.h"
#include "support/Volumes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <filesystem>
#include <random>

using namespace TestSupport;

namespace {

struct Counts
{
    int old = 0;
    int fresh = 0;
    int corrupt = 0;
    int missing = 0;
    int leftAtKill = 0;
    int leftovers = 0;
    int finishedFirst = 0;
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeEarlier(const QString& path)
{
    // One FUSE driver of FAT ignores O_TRUNC.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("earlier") != 7)
        std::printf("cannot write %s\n", qPrintable(path));
}

QString saveProgram()
{
    return QCoreApplication::applicationDirPath() + "/arvo_save_once";
}

class Bench
{
public:
    Bench(VolumeKind kind, const QString& scratch)
        : m_volume(kind, scratch)
        , m_raw(makeRaw(scratch + "/IMG.dng", {.width = 960, .height = 640}))
        , m_out(m_volume.root() + "/DCIM/Arvo")
        , m_output(m_out + "/IMG.jpg")
        , m_next(m_out + "/IMG-2.jpg")
    {}

    bool prepare()
    {
        if (!m_volume.isMounted()) {
            std::printf("skipped: %s\n", qPrintable(m_volume.whyNot()));
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        if (QProcess::execute(saveProgram(), {m_raw, m_output}) != 0)
            return false;
        m_saveMicroseconds = timer.nsecsElapsed() / 1000;
        m_size = decodedSize(m_output);
        return m_size.isValid();
    }

    Counts run(int kills)
    {
        Counts counts;
        std::mt19937 random(kills);
        std::uniform_int_distribution<qint64> moment(0, m_saveMicroseconds * 5 / 4);
        for (int round = 0; round < kills; ++round) {
            writeEarlier(m_output);
            QProcess save;
            save.start(saveProgram(), {m_raw, m_output});
            save.waitForStarted();
            QThread::usleep(moment(random));
            save.kill();
            save.waitForFinished();
            if (save.exitStatus() == QProcess::NormalExit)
                ++counts.finishedFirst;

            if (!QFile::exists(m_output))
                ++counts.missing;
            else if (contentOf(m_output) == "earlier")
                ++counts.old;
            else if (decodedSize(m_output) == m_size)
                ++counts.fresh;
            else
                ++counts.corrupt;

            counts.leftAtKill += int(entriesOf(m_out).size()) - 1;
            QProcess::execute(saveProgram(), {m_raw, m_next});
            QFile::remove(m_next);
            counts.leftovers += int(entriesOf(m_out).size()) - 1;
        }
        return counts;
    }

    qint64 saveMicroseconds() const { return m_saveMicroseconds; }

private:
    ScratchVolume m_volume;
    QString m_raw;
    QString m_out;
    QString m_output;
    QString m_next;
    qint64 m_saveMicroseconds = 0;
    QSize m_size;
};

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const std::pair<VolumeKind, int> runs[] = {{VolumeKind::Ext4, arguments.value(1, "1000").toInt()},
                                               {VolumeKind::ExFat, arguments.value(2, "200").toInt()}};
    bool sound = true;
    for (const auto& [kind, kills] : runs) {
        const QTemporaryDir scratch;
        Bench bench(kind, scratch.path());
        std::printf("%s: ", qPrintable(nameOf(kind)));
        if (!bench.prepare())
            continue;
        const Counts counts = bench.run(kills);
        std::printf("%d kills within %lld ms of a save: old %d, new %d, corrupt %d, missing %d; %d files left by the"
                    " kills, leftovers after the next save %d (%d saves ended before their kill)\n",
                    kills, bench.saveMicroseconds() * 5 / 4000, counts.old, counts.fresh, counts.corrupt,
                    counts.missing, counts.leftAtKill, counts.leftovers, counts.finishedFirst);
        sound = sound && counts.corrupt == 0 && counts.missing == 0 && counts.leftovers == 0;
    }
    return sound ? 0 : 1;
}
