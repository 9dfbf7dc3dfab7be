/*
 * Reads and writes whole files as raw bytes through C stdio, with FilePtr closing the handle on
 * paths that leave early.
 */
#include "engine/base/file_bytes.h"

#include <cstdio>
#include <memory>

namespace engine {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, long maxBytes) {
    FilePtr in(std::fopen(file.c_str(), "rb"));
    if (!in)
        return std::nullopt;
    std::string bytes;
    char buffer[8192];
    // With maxBytes 10000 the loop asks for 8192 bytes, then 1808, and stops; with 0 it reads
    // nothing and returns an empty string.
    while (maxBytes < 0 || static_cast<long>(bytes.size()) < maxBytes) {
        size_t want = sizeof buffer;
        if (maxBytes >= 0)
            want = std::min(want, static_cast<size_t>(maxBytes) - bytes.size());
        const size_t got = std::fread(buffer, 1, want, in.get());
        bytes.append(buffer, got);
        if (got < want)
            break;
    }
    // A short read means end of file or an error; only ferror tells them apart.
    if (std::ferror(in.get()))
        return std::nullopt;
    return bytes;
}

bool WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
    FilePtr out(std::fopen(file.c_str(), "wb"));
    if (!out)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
    // fclose flushes buffered bytes, so it can fail after a full fwrite. It stands first so that
    // it runs even when the write fell short.
    return std::fclose(out.release()) == 0 && written;
}

}  // namespace engine
