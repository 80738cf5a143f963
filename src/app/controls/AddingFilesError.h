#pragma once

#include "app/controls/FramelessMessageBox.h"

#include <QFileInfoList>
#include <QPointer>
#include <QStringList>

/// Builds the warning that the `rejected`, listed by their paths, and the `undecodable` of `offeredCount` files could
/// not be added, and why: the files that the user may not read, among them folders that may not be listed, are told
/// apart from the rest.
/// `undecodable` are the names, as shownFileName() has them, of files that Qt cannot open by their names. The caller
/// runs it with exec() and deletes it. Quitting the application rejects it.
QPointer<FramelessMessageBox> showAddingFilesError(QWidget* parent, qsizetype offeredCount,
                                                   const QFileInfoList& rejected, bool stayOnTop,
                                                   const QStringList& undecodable = {});
