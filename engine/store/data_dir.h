#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The directory where the app `appName` keeps its user data: `chosen` when not empty (the app's
// --data-dir option), else $XDG_DATA_HOME/<appName> when that variable holds an absolute path,
// else <home>/.local/share/<appName> with the home from $HOME or the user database. Empty, with
// a logged error, when there is no home either.
std::filesystem::path UserDataDirectory(std::string_view appName,
                                        const std::filesystem::path& chosen = {});

}  // namespace engine
