#pragma once

#include "app/options.h"

namespace tumblorax {

// `tumblorax store ...`: reads and edits the settings store of a data directory.
int RunStoreMode(const Options& options);

}  // namespace tumblorax
