#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The claim of one running program on a data directory: an advisory lock (flock) on the file
// "settings.lock" in it, which holds the claimer's process id. The lock is released when this
// is destroyed, and by the kernel when the process ends, however it ends. The lock file is
// never followed through a symbolic link.
class DataDirLock {
  public:
    static constexpr const char* kFileName = "settings.lock";

    struct Attempt {
        std::unique_ptr<DataDirLock> lock;  // null when not taken
        bool heldByAnother = false;         // another process holds the directory
        // The directory is on a read-only medium and has no lock file: no program can
        // change a save there, so none needs the lock.
        bool readOnlyMedium = false;
        std::string why;  // why not taken: the holder, or the system's reason
    };

    // Creates `directory` when missing and takes its lock without waiting. A lock file this
    // user may only read (left by a run as another user) is still locked, read-only.
    static Attempt Acquire(const std::filesystem::path& directory);

    // Whether this still holds the directory, checked before each save: true when the lock file
    // at the directory's path is the one locked. When it was removed or replaced (with the
    // directory, too), the lock is taken anew on the file now there; false, with `why`, when
    // that fails (another program took the directory meanwhile, or the system refused).
    bool Confirm(std::string& why);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

  private:
    DataDirLock(std::filesystem::path directory, int fd);
    bool StillInPlace() const;

    std::filesystem::path directory_;
    int fd_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace engine
