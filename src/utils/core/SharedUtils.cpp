/*
 * Reads the start-up switches, keeps the user's identifier, loads style sheets and sets the
 * application's icon. The switches are read through a new CSettings at each call, so a changed
 * value counts from the next call on, and the temporary store applies to them. The icon rests on
 * FileForEachSize, which is given only file names at start-up and decodes a picture when pixmap()
 * first needs it.
 */
#include "utils/core/SharedUtils.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/platform/Process.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace ARVO_Brisav4 {
namespace {

constexpr char kLoggerEnabledKey[] = "loggerEnabled";
constexpr char kLoggerLevelKey[] = "loggerLevel";
constexpr char kCrashWatcherEnabledKey[] = "CrashWatcherEnabled";
constexpr char kCrashKitDebugLoggingKey[] = "SentryDebugLoggingEnabled";

/// Only "0" turns one of these switches off.
bool isSwitchedOn(const char* key, bool byDefault)
{
    // The default goes in as a number, so an absent key compares as "1" or "0". A stored "false"
    // counts as on.
    return CSettings().value(key, int(byDefault)).toString() != "0";
}

/// An icon of one file for each size, which reads a file only when the icon is drawn at its size. Qt's own engine
/// decodes every file that it is given at once, the size given or not, which kept all of them up to the largest in
/// memory, also in modes that show no window.
class FileForEachSize final : public QIconEngine
{
public:
    explicit FileForEachSize(QMap<int, QString> files)
        : m_files(std::move(files))
    {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Past this point the map has at least one entry, which the step back from its end below
        // relies on.
        if (m_files.isEmpty() || size.isEmpty())
            return {};
        // The smallest file at least as large, else the largest, scaled down to fit as Qt's own engine does.
        auto file = m_files.lowerBound(std::max(size.width(), size.height()));
        // With files of 16, 32 and 48, a request for 40 x 20 looks up 40 and finds 48, while one
        // for 64 x 64 runs past the end and falls back to 48.
        if (file == m_files.end())
            --file;
        // A reference into the cache, so that load() fills the entry for later requests. A file
        // that cannot be decoded leaves it null and is tried again next time.
        QPixmap& read = m_read[file.key()];
        if (read.isNull())
            read.load(file.value());
        // Pictures are never scaled up: one of 48 asked for at 64 comes back at 48, and paint()
        // centres it.
        if (read.width() <= size.width() && read.height() <= size.height())
            return read;
        return read.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap drawn = pixmap(rect.size(), mode, state);
        const QSize fitted = drawn.size().boundedTo(rect.size());
        // A 48 x 48 picture in a 64 x 64 rectangle gets a margin of (64 - 48) / 2 = 8 at the left
        // and the top.
        const QPoint margin((rect.width() - fitted.width()) / 2, (rect.height() - fitted.height()) / 2);
        painter->drawPixmap(QRect(rect.topLeft() + margin, fitted), drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (m_files.isEmpty())
            return {};
        const int largest = m_files.lastKey();
        // Takes the pictures to be square. With a largest edge of 256, a request for 300 x 100 is
        // first cut to 256 x 100 and then answered with 100 x 100.
        return QSize(largest, largest).scaled(size.boundedTo({largest, largest}), Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int edge : m_files.keys())
            sizes.append({edge, edge});
        return sizes;
    }

    // The copy gets the file names but not the decoded pictures, and belongs to the caller.
    QIconEngine* clone() const override { return new FileForEachSize(m_files); }
    QString key() const override { return QStringLiteral("FileForEachSize"); }

private:
    QMap<int, QString> m_files;
    QMap<int, QPixmap> m_read;
};

} // namespace

bool isFirstLaunch()
{
    // Only the presence of the key counts, not its value.
    return CSettings().value(kAppLaunchedKey).isNull();
}

void setNotFirstLaunch()
{
    CSettings().setValue(kAppLaunchedKey, 1);
}

bool isLoggerEnabled()
{
    return isSwitchedOn(kLoggerEnabledKey, true);
}

QString getLogLevel()
{
    const QString level = CSettings().value(kLoggerLevelKey).toString();
    return level.isEmpty() ? QString("D") : level;
}

bool isCrashWatcherEnabled()
{
    return isSwitchedOn(kCrashWatcherEnabledKey, true);
}

bool isSentryDebugLoggingEnabled()
{
    return isSwitchedOn(kCrashKitDebugLoggingKey, false);
}

QString getUserID()
{
    // Not through CSettings, since in the temporary store the identifier would be lost with the
    // process and made anew at each start.
    QSettings company(kCompanyRegistryRoot);
    QString id = company.value(kUserIdKey).toString();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        company.setValue(kUserIdKey, id);
    }
    return id;
}

QString getResellerID()
{
    return "Arvo";
}

QString readQss(const QString& fileName)
{
    ASSERT_X_RETURN_VALUE(!fileName.isEmpty(), {}, "file name is empty");
    QFile file(fileName);
    ASSERT_X_RETURN_VALUE(file.open(QIODevice::ReadOnly), {}, "Cannot open file: ", fileName);
    const QString text = QString::fromUtf8(file.readAll());
    ASSERT_X(!text.isEmpty(), "File is empty: ", fileName);
    return text;
}

bool setupApplicationIcon()
{
    QMap<int, QString> files;
    for (const int size : {16, 32, 48, 64, 128, 256, 512, 1024}) {
        const QString file = QString(":/icons/app_icon/logo_%1.png").arg(size);
        // Sizes that the resources lack are left out, so that the look-up in pixmap() can choose
        // only among files that exist. The resources have to be registered by now.
        if (QFile::exists(file))
            files.insert(size, file);
    }
    if (files.isEmpty())
        return false;
    // The QIcon takes ownership of the engine.
    QGuiApplication::setWindowIcon(QIcon(new FileForEachSize(files)));
    return true;
}

void decreaseCurrentProcessPriority()
{
    if (const std::error_code error = Platform::lowerProcessPriority())
        qDebug().noquote() << QString("Failed to change priority (%1)").arg(error.value());
}

QStringList argsToStringList(int argc, const char* const* argv)
{
    // Converts each argument from UTF-8, the program's own name in argv[0] included.
    return QStringList(argv, argv + argc);
}

} // namespace ARVO_Brisav4
