#pragma once

#include <QtGlobal>

#include <functional>

class QNetworkReply;

namespace AnswerLimit {

/// Ends `reply` once its answer announces or holds more than `largest` bytes, before Qt has taken all of it into
/// memory: calls `refused`, once, then aborts it. wasTooLarge() tells that this is why it ended.
void refuseLargerThan(QNetworkReply* reply, qint64 largest, std::function<void()> refused = {});

bool wasTooLarge(const QNetworkReply* reply);

} // namespace AnswerLimit
