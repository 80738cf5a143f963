#include "utils/correction/DefaultCorrections.h"

#include <QReadWriteLock>

#include <utility>

namespace {

QReadWriteLock g_lock(QReadWriteLock::Recursive);
DefaultCorrectionsProvider g_provider;

} // namespace

void setDefaultCorrectionsProvider(DefaultCorrectionsProvider provider)
{
    const QWriteLocker locker(&g_lock);
    g_provider = std::move(provider);
}

Arvo::Dictionary defaultCorrectionsDictionary(const Arvo::Dictionary& base,
                                              std::optional<Arvo::Metadata::ImageType> type, ArvoImageFeatures features)
{
    const QReadLocker locker(&g_lock);
    return g_provider ? g_provider(base, type, features) : base;
}
