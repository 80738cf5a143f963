#pragma once

#include "app/controls/FramelessMessageBox.h"

#include <QFileInfoList>
#include <QPointer>

/// Builds the warning that the `rejected` of `offeredCount` files could not be added, and why: the files that the
/// user may not read are told apart from the rest. The caller runs it with exec() and deletes it. Quitting the
/// application rejects it.
QPointer<FramelessMessageBox> showAddingFilesError(QWidget* parent, qsizetype offeredCount,
                                                   const QFileInfoList& rejected, bool stayOnTop);
