#include "utils/core/AnswerLimit.h"

#include <QNetworkReply>
#include <QVariant>

namespace AnswerLimit {
namespace {

constexpr auto kTooLargeProperty = "answerTooLarge";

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

} // namespace AnswerLimit
