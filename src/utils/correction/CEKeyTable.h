#pragma once

#include "utils/correction/CEDualString.h"

#include <vector>

namespace CeKey {

/// The vocabulary of parameter dictionaries: names, and words that are values, each once. Those that the programs
/// use have constants in CEKeys.h; the engine accepts the others too. Any thread.
const std::vector<CCEDualString>& table();

} // namespace CeKey
