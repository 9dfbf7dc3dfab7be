#pragma once

#include <optional>

#include "app/options.h"
#include "game/records/RecordBook.h"

namespace tumblorax {

// The record book of the data directory's save, read without a lock (so it never keeps a game
// from starting; an empty book when none was stored), or nullopt with the reason on stderr when
// the save or its book cannot be read.
std::optional<records::RecordBook> ReadStoredBook(const Options& options);

}  // namespace tumblorax
