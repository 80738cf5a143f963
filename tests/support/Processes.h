#pragma once

#include <QStringList>

namespace TestSupport {

/// The processes that this one started, and those that they started, each as an identity that no later process of
/// the same id shares.
QStringList descendantsOf(qint64 process);

/// False too for one that has ended and waits for its parent to collect it.
bool isRunning(const QString& identity);

} // namespace TestSupport
