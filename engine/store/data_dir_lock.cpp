/*
 * Claims a data directory for one process by locking a file in it, and checks later that the claim
 * still covers the file at that path. Acquire opens and locks the file, and the resulting object
 * owns the descriptor until it is destroyed. The device and inode recorded at that moment let
 * Confirm notice a replaced file and go through Acquire again.
 */
#include "engine/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/base/log.h"
#include "engine/store/data_dir.h"

namespace engine {
namespace {

// The process id the holder wrote into the lock file, as text ("" when unreadable).
std::string HolderOf(int fd) {
    // Reads at most 31 bytes and drops trailing newlines and spaces, so "4120\n" gives "4120".
    char text[32] = {};
    const ssize_t count = pread(fd, text, sizeof text - 1, 0);
    if (count <= 0)
        return "";
    std::string_view id(text, static_cast<size_t>(count));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.remove_suffix(1);
    return std::string(id);
}

std::string OpenFailure(const std::filesystem::path& file, int code) {
    if (code == ELOOP) {
        return "cannot use " + file.string() +
               ": it is a symbolic link (remove it; the game makes its own lock file)";
    }
    return "cannot open " + file.string() + ": " + std::strerror(code);
}

}  // namespace

DataDirLock::Attempt DataDirLock::Acquire(const std::filesystem::path& directory) {
    Attempt attempt;
    if (!EnsureDirectory(directory, attempt.why))
        return attempt;
    const std::filesystem::path file = directory / kFileName;
    // O_CLOEXEC matters for the lock itself: a program started by this one would otherwise inherit
    // the descriptor and could keep the directory locked after this process ends.
    constexpr int kFlags = O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    int fd = open(file.c_str(), O_RDWR | kFlags, 0644);
    // flock needs no write access: a lock file left by another user, or on a read-only
    // medium, still serves.
    const int openError = errno;
    const bool readOnlyMedium = fd < 0 && openError == EROFS;
    if (fd < 0 && (openError == EACCES || readOnlyMedium))
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // errno now comes from the second open, which lacks O_CREAT, so ENOENT means that no lock file
    // exists there.
    if (fd < 0 && readOnlyMedium && errno == ENOENT) {
        attempt.readOnlyMedium = true;
        attempt.why = "the data directory " + directory.string() + " is on a read-only medium";
        return attempt;
    }
    if (fd < 0) {
        attempt.why = OpenFailure(file, openError);
        return attempt;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        attempt.why = "cannot use " + file.string() + ": it is not a regular file";
        close(fd);
        return attempt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the calls below may change errno.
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
    // The id only makes a second program's message clearer; the lock holds without it (and a
    // read-only lock file keeps the id it has).
    const std::string id = std::to_string(getpid()) + "\n";
    // Written only once the lock is held, so a holder's id is never overwritten. Truncating first
    // matters when the new id is shorter: "87\n" over "12345\n" would leave "87\n45\n".
    const bool noted = ftruncate(fd, 0) == 0 && pwrite(fd, id.data(), id.size(), 0) >= 0;
    static_cast<void>(noted);
    attempt.lock.reset(new DataDirLock(directory, fd));
    return attempt;
}

DataDirLock::DataDirLock(std::filesystem::path directory, int fd)
    : directory_(std::move(directory)), fd_(fd) {
    struct stat info {};
    if (fstat(fd_, &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
}

bool DataDirLock::StillInPlace() const {
    struct stat info {};
    const std::filesystem::path file = directory_ / kFileName;
    // lstat makes a link put in the file's place count as a replacement. While fd_ is open its
    // inode number cannot be reused, so a new file cannot pass for the locked one.
    return lstat(file.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

bool DataDirLock::Confirm(std::string& why) {
    if (StillInPlace())
        return true;
    // Reached only when the path no longer leads to the locked file; on that same file, a second
    // flock through a new descriptor would conflict with our own lock. On failure fd_ stays as it
    // was.
    Attempt again = Acquire(directory_);
    if (!again.lock) {
        why = "the lock file " + (directory_ / kFileName).string() +
              " was removed or replaced while the game ran, and it could not be taken again (" +
              again.why + ")";
        return false;
    }
    // The old lock is released only now, so the directory was never unclaimed by this game.
    std::swap(fd_, again.lock->fd_);
    device_ = again.lock->device_;
    inode_ = again.lock->inode_;
    log::Error("settings store: the lock file " + (directory_ / kFileName).string() +
               " was removed or replaced while the game ran; took it again");
    return true;
}

DataDirLock::~DataDirLock() {
    close(fd_);
}

}  // namespace engine
