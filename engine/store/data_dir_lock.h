#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The claim of one running program on a data directory: an advisory lock (flock) on the file
// "settings.lock" in it, which holds the claimer's process id. The lock is released when this
// is destroyed, and by the kernel when the process ends, however it ends.
class DataDirLock {
  public:
    static constexpr const char* kFileName = "settings.lock";

    struct Attempt {
        std::unique_ptr<DataDirLock> lock;  // null when not taken
        bool heldByAnother = false;         // another process holds the directory
        std::string why;                    // why not taken: the holder, or the system's reason
    };

    // Creates `directory` when missing and takes its lock without waiting.
    static Attempt Acquire(const std::filesystem::path& directory);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

  private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
