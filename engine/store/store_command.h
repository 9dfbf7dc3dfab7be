#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/store/settings_store.h"

namespace engine {

// The store command for support and tests, on `store`, with `args` after the command's name:
//   list                             every entry as "KEY<TAB>TYPE<TAB>VALUE", one a line
//   get KEY                          the value of KEY
//   set KEY int|float|string VALUE   stores VALUE under KEY with that type
//   delete KEY                       removes KEY
//   clear                            removes every key
//   help                             this usage
// Keys and values are printed with backslash escapes for "\\", tabs, line breaks and other
// control characters, so every entry takes one line. Returns the exit code: 0 when done, 1 when
// the key is missing or the write failed, 2 for bad usage (with the usage on `err`).
int RunStoreCommand(SettingsStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

// Runs the command on the settings file in `directory`, after checking its usage (exit 2
// before anything is created). `list` and `get` read the file without changing or creating
// anything (SqliteStore::ReadOnly) and take no lock. The writes open it as the game does
// (SqliteStore::Open) under the directory's lock, and are refused with 1 while another program
// holds it (DataDirLock). Exits with 1, touching nothing, when the file cannot be used: a store
// kept in memory would take writes and lose them.
int RunStoreCommandIn(const std::filesystem::path& directory, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err);

}  // namespace engine
