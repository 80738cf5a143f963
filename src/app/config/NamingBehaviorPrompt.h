#pragma once

#include "app/config/FileNaming.h"

#include <optional>

class QWidget;

// GUI thread only. `parent` may be null.
namespace FileNaming {

/// Asks whether to overwrite the named outputs that exist; when none does, chooses unique names without asking.
/// False, with `behavior` untouched, when the user cancels.
bool askNamingBehavior(QWidget* parent, NamingBehavior* behavior, const OutputNames& names);

/// Names the batch as if overwriting, asks about outputs that exist, and names it again when the user wants unique
/// names. The answer is stored in every configuration of `batch`. Empty when the user cancels.
std::optional<OutputNames> chooseOutputNames(QWidget* parent, Batch& batch, const QStringList& reservedPaths = {});

} // namespace FileNaming
