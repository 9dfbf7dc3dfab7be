/*
 * Claims a data directory by locking a file in it and noting the process id there for others to
 * report. The open descriptor carries the lock, so it passes to the DataDirLock on success and is
 * closed on failure.
 */
#include "engine/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// The process id the holder wrote into the lock file, as text ("" when unreadable).
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t count = pread(fd, text, sizeof text - 1, 0);
    if (count <= 0)
        return "";
    std::string_view id(text, static_cast<size_t>(count));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.remove_suffix(1);
    return std::string(id);
}

}  // namespace

DataDirLock::Attempt DataDirLock::Acquire(const std::filesystem::path& directory) {
    Attempt attempt;
    std::error_code error;
    // The error is not examined, since a directory that is still missing makes the open below fail
    // with a reason.
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path file = directory / kFileName;
    // Opened without O_TRUNC, so a failed attempt leaves the holder's id readable. O_CLOEXEC keeps
    // a program started by exec from inheriting the descriptor and with it the lock.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return attempt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, as later calls may overwrite errno.
        const int code = errno;
        if (code == EWOULDBLOCK) {
            attempt.heldByAnother = true;
            const std::string holder = HolderOf(fd);
            attempt.why = "another program (" +
                          (holder.empty() ? std::string("process unknown") : "process " + holder) +
                          ") is using the data directory " + directory.string();
        } else {
            attempt.why = "cannot lock " + file.string() + ": " + std::strerror(code);
        }
        close(fd);
        return attempt;
    }
    // The id only makes a second program's message clearer; the lock holds without it.
    const std::string id = std::to_string(getpid()) + "\n";
    const bool noted = ftruncate(fd, 0) == 0 && pwrite(fd, id.data(), id.size(), 0) >= 0;
    static_cast<void>(noted);
    attempt.lock.reset(new DataDirLock(fd));
    return attempt;
}

DataDirLock::~DataDirLock() {
    // Closing releases the lock; the file itself stays for the next run.
    close(fd_);
}

}  // namespace engine
