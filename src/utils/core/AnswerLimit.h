#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>

class QNetworkReply;

namespace AnswerLimit {

/// Ends `reply` once its answer announces or holds more than `largest` bytes, before Qt has taken all of it into
/// memory: calls `refused`, once, then aborts it. wasTooLarge() tells that this is why it ended.
void refuseLargerThan(QNetworkReply* reply, qint64 largest, std::function<void()> refused = {});

bool wasTooLarge(const QNetworkReply* reply);

/// Ends `reply` when its answer has not come whole within `longest` of its head: calls `refused`, then aborts it. Qt's
/// time-out waits only for silence, so a service that sends a byte now and then would be waited for without end.
/// wasTooSlow() tells that this is why it ended.
void refuseSlowerThan(QNetworkReply* reply, std::chrono::milliseconds longest, std::function<void()> refused = {});

bool wasTooSlow(const QNetworkReply* reply);

} // namespace AnswerLimit
