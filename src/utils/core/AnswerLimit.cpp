#include "utils/core/AnswerLimit.h"

#include <QNetworkReply>
#include <QTimer>
#include <QVariant>

namespace AnswerLimit {
namespace {

constexpr auto kTooLargeProperty = "answerTooLarge";
constexpr auto kTooSlowProperty = "answerTooSlow";

} // namespace

void refuseLargerThan(QNetworkReply* reply, qint64 largest, std::function<void()> refused)
{
    // Qt's progress signal withholds the last bytes before a pause, so the size is looked at as bytes come.
    const auto refuseWhenTooLarge = [reply, largest, refused = std::move(refused)] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const bool tooLarge = reply->bytesAvailable() > largest || (length.isValid() && length.toLongLong() > largest);
        if (!tooLarge || wasTooLarge(reply))
            return;
        reply->setProperty(kTooLargeProperty, true);
        if (refused)
            refused();
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, refuseWhenTooLarge);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, refuseWhenTooLarge);
}

bool wasTooLarge(const QNetworkReply* reply)
{
    return reply->property(kTooLargeProperty).toBool();
}

void refuseSlowerThan(QNetworkReply* reply, std::chrono::milliseconds longest, std::function<void()> refused)
{
    auto* const timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(longest);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, refused = std::move(refused)] {
        if (reply->isFinished())
            return;
        reply->setProperty(kTooSlowProperty, true);
        if (refused)
            refused();
        reply->abort();
    });

    // Before its head the answer is silence, which the callers' time-outs for silence take care of.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, [timer] {
        if (!timer->isActive())
            timer->start();
    });
}

bool wasTooSlow(const QNetworkReply* reply)
{
    return reply->property(kTooSlowProperty).toBool();
}

} // namespace AnswerLimit
