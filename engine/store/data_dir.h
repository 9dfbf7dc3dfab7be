#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The directory where the app `appName` keeps its user data: `chosen` when not empty (the app's
// --data-dir option), else $XDG_DATA_HOME/<appName> when that variable holds an absolute path,
// else <home>/.local/share/<appName> with the home from $HOME or the user database. Empty, with
// a logged error, when there is no home either.
std::filesystem::path UserDataDirectory(std::string_view appName,
                                        const std::filesystem::path& chosen = {});

// Creates `directory` (and its parents) when missing. False, with the reason and the path in
// `why`, when it cannot be had: a link to nowhere, a file in its place, no permission.
bool EnsureDirectory(const std::filesystem::path& directory, std::string& why);

}  // namespace engine
