/*
 * Saves unusable settings rows in a text file beside the database, skipping lines already there.
 * KeepRow reports success only after the line is synced.
 */
#include "engine/store/kept_rows.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/store/store_value.h"

namespace engine {

std::filesystem::path KeptRowsFile(const std::filesystem::path& databaseFile) {
    return databaseFile.string() + ".kept";
}

bool KeepRow(const std::filesystem::path& databaseFile, std::string_view key, std::string_view type,
             std::string_view value) {
    const std::filesystem::path file = KeptRowsFile(databaseFile);
    const std::string line =
        EscapedText(key) + "\t" + EscapedText(type) + "\t" + EscapedText(value) + "\n";
    {
        // A file that does not exist yet yields no lines, so the row counts as new.
        std::ifstream in(file, std::ios::binary);
        for (std::string kept; std::getline(in, kept);) {
            if (kept + "\n" == line)
                return false;
        }
    }
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    // write may accept part of the line; the loop resumes at `done` until all bytes are out or a
    // call fails.
    for (size_t done = 0; written && done < line.size();) {
        const ssize_t count = write(fd, line.data() + done, line.size() - done);
        written = count > 0;
        done += written ? static_cast<size_t>(count) : 0;
    }
    written = written && fdatasync(fd) == 0;
    // Taken before close and the logging, which may change errno.
    const int code = errno;
    if (fd >= 0)
        close(fd);
    if (!written) {
        log::Error("settings store: could not keep the unusable entry '" + LoggedText(key) +
                   "' in " + file.string() + ": " + std::strerror(code));
    }
    return written;
}

}  // namespace engine
