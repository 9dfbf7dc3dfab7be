/*
 * Gives the artgen tests one shared set of generated assets, along with helpers to find and decode
 * pictures. GeneratedAssets runs the generator only when the stamp in the output folder does not
 * match the running test binary, and a file lock makes other processes wait for the result.
 * ScratchDir hands out folders private to the process instead, deleted when it exits.
 */
#include "tests/tools/artgen/generated_assets.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tools/artgen/asset_generator.h"
#include "tools/artgen/png_io.h"

namespace artgen::test {
namespace {

namespace fs = std::filesystem;

// Temporary folders of this test process, removed at exit.
struct ScratchFolders {
    ~ScratchFolders() {
        for (const fs::path& dir : dirs) {
            // The error_code overload reports file system errors without throwing; an exception
            // leaving a destructor would end the process.
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    }
    std::vector<fs::path> dirs;
};

ScratchFolders& Folders() {
    static ScratchFolders folders;
    return folders;
}

}  // namespace

fs::path ScratchDir(std::string_view name) {
    const fs::path dir = fs::temp_directory_path() /
                         ("artgen-" + std::string(name) + "-" + std::to_string(getpid()));
    // The process id in the name keeps parallel tests apart, but ids are reused, so leftovers of
    // an earlier process are cleared first. Asking twice for one name in a process empties the
    // first folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Folders().dirs.push_back(dir);
    return dir;
}

// Identifies this build of the tests (and so of the generator linked into them).
std::string BuildStamp() {
    std::error_code ec;
    const auto written = fs::last_write_time("/proc/self/exe", ec);
    return std::to_string(written.time_since_epoch().count());
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& GeneratedAssets() {
    // Every test case runs in its own process: they share one generator run per build of the
    // tests, made by whichever process gets the lock first.
    static const fs::path dir = [] {
        const fs::path out = ARTGEN_TEST_OUT;
        fs::create_directories(out.parent_path());
        // The lock file lies beside the output folder, not in it, because the folder is deleted
        // while the lock is held.
        const int lock = open((out.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
        flock(lock, LOCK_EX);
        const fs::path stampFile = out / ".complete";
        const std::string stamp = BuildStamp();
        // Compared only once the lock is held, so a process that waited sees the stamp just
        // written and skips its own run. A missing stamp file reads as empty text and counts as a
        // mismatch.
        if (ReadText(stampFile) != stamp) {
            fs::remove_all(out);
            const GeneratorReport report = GenerateAssets({out, ARTGEN_TEST_FONT});
            for (const std::string& error : report.errors) {
                ADD_FAILURE() << "generator: " << error;
            }
            if (report.Ok()) {
                // Written last and only after success, so a failed or interrupted run is repeated
                // by the next process.
                std::ofstream(stampFile) << stamp;
            }
        }
        flock(lock, LOCK_UN);
        close(lock);
        return out;
    }();
    return dir;
}

fs::path SpritePath(const fs::path& root, std::string_view folder, std::string_view name) {
    return root / "UI" / folder / (std::string(name) + ".png");
}

float Image::Grey(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    const float grey = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
    const float alpha = p[3] / 255.0f;
    // Blends with 0.5 by alpha: a fully transparent pixel gives 0.5 whatever its colour, and a
    // half-transparent white one about 0.75.
    return grey * alpha + 0.5f * (1 - alpha);
}

std::optional<Image> LoadImage(const fs::path& path) {
    const std::optional<Canvas> canvas = LoadPng(path);
    if (!canvas) {
        return std::nullopt;
    }
    return Image{canvas->Width(), canvas->Height(), canvas->Rgba8()};
}

}  // namespace artgen::test
