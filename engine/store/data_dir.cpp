/*
 * Chooses the directory for an app's saved data and makes sure it exists. The choice falls from
 * the caller's own path to the environment and then to the user database, without touching the
 * disk until EnsureDirectory creates what is missing. Failures are reported by an empty path or by
 * false with a reason.
 */
#include "engine/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

// An unset variable and one set to nothing both give an empty path, so one test covers them.
std::filesystem::path Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeDirectory() {
    std::filesystem::path home = Environment("HOME");
    if (!home.empty())
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, hence the test of found. pw_dir points
    // into buffer; the returned path copies it before buffer is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path UserDataDirectory(std::string_view appName,
                                        const std::filesystem::path& chosen) {
    if (!chosen.empty())
        return chosen;
    // Relative values are to be ignored by the XDG base directory rules.
    std::filesystem::path xdg = Environment("XDG_DATA_HOME");
    if (xdg.is_absolute())
        return xdg / appName;
    std::filesystem::path home = HomeDirectory();
    if (home.empty()) {
        log::Error("no home directory for the user data of " + std::string(appName) +
                   "; set HOME or XDG_DATA_HOME, or choose a data directory");
        return {};
    }
    return home / ".local" / "share" / appName;
}

bool EnsureDirectory(const std::filesystem::path& directory, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(directory, error))
        return true;
    const fs::file_status link = fs::symlink_status(directory, error);
    // is_directory follows links, so a dangling link gets this far and is named with its target
    // here, before create_directories is tried on it.
    if (fs::is_symlink(link) && !fs::exists(directory, error)) {
        why = "the data directory " + directory.string() + " is a link to " +
              fs::read_symlink(directory, error).string() + ", which does not exist";
        return false;
    }
    if (fs::exists(link)) {
        why = "the data directory " + directory.string() + " is not a directory";
        return false;
    }
    fs::create_directories(directory, error);
    if (error) {
        why = "cannot create the data directory " + directory.string() + ": " + error.message();
        return false;
    }
    return true;
}

}  // namespace engine
