#include "utils/correction/IccProfile.h"

#include "utils/core/Log.h"
#include "utils/core/ShellUtils.h"

#include <QFile>
#include <QReadWriteLock>

namespace IccProfile {

namespace {

QReadWriteLock g_lock;
std::string g_path;

/// Reads the header alone: QColorSpace would refuse the table-based profiles that calibration tools make.
bool isRgbProfile(const std::string& path)
{
    constexpr int kHeaderSize = 128;
    constexpr int kColorSpaceOffset = 16;
    constexpr int kSignatureOffset = 36;

    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(kHeaderSize);
    return header.size() == kHeaderSize && header.mid(kSignatureOffset).startsWith("acsp")
           && header.mid(kColorSpaceOffset).startsWith("RGB ");
}

} // namespace

std::string currentPath()
{
    const QReadLocker locker(&g_lock);
    return g_path;
}

void setCurrentPath(const std::string& path)
{
    const bool isUnusable = !path.empty() && !isRgbProfile(path);
    if (isUnusable)
        LOG_WARNING("Not a valid display profile: ", path);

    const QWriteLocker locker(&g_lock);
    g_path = isUnusable ? std::string() : path;
}

void UpdateCurrentValidIccProfile(unsigned long long windowId)
{
    setCurrentPath(ARVO_Brisav4::getIccProfileFilePathFromSystem(windowId));
}

} // namespace IccProfile
