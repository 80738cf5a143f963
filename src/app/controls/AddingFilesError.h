#pragma once

#include "app/controls/FramelessMessageBox.h"

#include <QPointer>
#include <QStringList>

/// Builds the warning that some of `offeredCount` files could not be added. The caller runs it with exec() and
/// deletes it. Quitting the application rejects it.
QPointer<FramelessMessageBox> showAddingFilesError(QWidget* parent, qsizetype offeredCount,
                                                   const QStringList& rejectedPaths, bool stayOnTop);
