/*
 * Generates the whole asset tree by turning the catalog into independent jobs and running them on
 * several threads. Both font faces are opened first, since the jobs share them read-only. Each job
 * writes to a report of its own, and these are merged once all threads have ended. The folder
 * aliases are linked last, when the skin folders are in place. Most failures are recorded as
 * errors and cost only the affected asset or job, while a missing font face ends the run before
 * anything is painted.
 */
#include "tools/artgen/asset_generator.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include "tools/artgen/app_icon_painter.h"
#include "tools/artgen/asset_catalog.h"
#include "tools/artgen/brick_painter.h"
#include "tools/artgen/interface_painter.h"
#include "tools/artgen/logo_painter.h"
#include "tools/artgen/looks/looks.h"
#include "tools/artgen/png_io.h"
#include "tools/artgen/sound_synth.h"
#include "tools/artgen/spark_painter.h"
#include "tools/artgen/wav_writer.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Noto Sans CJK collection faces: 2 is Simplified Chinese, 3 Traditional Chinese.
constexpr int kSimplifiedFace = 2;
constexpr int kTraditionalFace = 3;

struct LocalizedTitle {
    std::string_view language;
    std::string_view title;
    // Picks the font face that draws the title; the English one uses the simplified face too.
    bool traditional;
};
constexpr LocalizedTitle kTitles[] = {
    {"ChineseSimplified", "翻滚砖块", false},
    {"ChineseTraditional", "翻滾磚塊", true},
    {"English", "TUMBLORAX", false},
};

class Generator {
  public:
    // Both arguments are kept as references and have to outlive the generator.
    Generator(const GeneratorOptions& options, GeneratorReport& report)
        : options_(options), report_(report) {}

    void Run() {
        std::string error;
        simplified_ = TextRenderer::Open(options_.fontPath, kSimplifiedFace, error);
        traditional_ = TextRenderer::Open(options_.fontPath, kTraditionalFace, error);
        if (!simplified_ || !traditional_) {
            report_.errors.push_back(error);
            return;
        }
        // Independent jobs, each with its own report, spread over the cores.
        std::vector<std::function<void(GeneratorReport&)>> jobs;
        // The lambda may hold a reference to the loop's element because kSkins has static storage;
        // it stays valid after the loop.
        for (const SkinSprites& skin : kSkins) {
            jobs.emplace_back([this, &skin](GeneratorReport& out) { PaintSkin(skin, out); });
        }
        jobs.emplace_back([this](GeneratorReport& out) { PaintLocalizedSprites(out); });
        jobs.emplace_back([this](GeneratorReport& out) { PaintSharedSprites(out); });
        jobs.emplace_back([this](GeneratorReport& out) { WriteSounds(out); });
        jobs.emplace_back(
            [this](GeneratorReport& out) { WriteAppIcons(options_.outDir, *simplified_, out); });
        // Sized before any thread starts and never resized, so each job can fill its own element
        // without a lock.
        std::vector<GeneratorReport> parts(jobs.size());
        std::atomic<size_t> next{0};
        // The atomic increment hands every index to exactly one thread, and a thread that draws an
        // index past the end stops. Slow jobs therefore do not hold up the rest, as idle threads
        // keep taking the next one.
        auto worker = [&] {
            for (size_t i = next++; i < jobs.size(); i = next++) {
                jobs[i](parts[i]);
            }
        };
        // hardware_concurrency may return 0 when the count is unknown; the calling thread still
        // works then.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        {
            // The jthreads join when this scope closes. The merge below depends on that, because
            // until then the parts may still be written.
            std::vector<std::jthread> helpers;
            // Counting starts at 1 because the calling thread is a worker as well. With 11 jobs, 4
            // cores give 3 helpers and 16 cores give 10.
            for (unsigned i = 1; i < std::min<unsigned>(cores, jobs.size()); ++i) {
                helpers.emplace_back(worker);
            }
            worker();
        }
        // Merging in job order keeps the order of the errors independent of how the threads were
        // scheduled.
        for (const GeneratorReport& part : parts) {
            report_.sprites += part.sprites;
            report_.clips += part.clips;
            report_.errors.insert(report_.errors.end(), part.errors.begin(), part.errors.end());
        }
        LinkFolderAliases();
    }

  private:
    // A folder that already exists counts as success, which matters because several jobs ask for
    // the same one.
    static bool MakeDir(const fs::path& dir, GeneratorReport& out) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            out.errors.push_back("cannot create " + dir.string() + ": " + ec.message());
            return false;
        }
        return true;
    }

    static void Save(const Canvas& canvas, const fs::path& path, GeneratorReport& out,
                     bool palette = false) {
        std::string error;
        if (SavePng(canvas, path, error, palette)) {
            ++out.sprites;
        } else {
            out.errors.push_back(error);
        }
    }

    // Writes 13 brick values, the over-limit brick and the 28 interface pictures less the skin's
    // gaps. NIGHT has two gaps, so it ends up with 14 + 26 = 40 files.
    void PaintSkin(const SkinSprites& skin, GeneratorReport& out) const {
        const std::unique_ptr<SkinLook> look = MakeLook(skin.name);
        if (!look) {
            out.errors.push_back("no look for skin " + std::string(skin.name));
            return;
        }
        const fs::path dir = options_.outDir / kSpriteRoot / skin.name;
        if (!MakeDir(dir, out)) {
            return;
        }
        // The brick painter keeps references to the look and the font face, so the look must stay
        // alive until the painting is done.
        const BrickPainter bricks(*look, *simplified_);
        for (int value : kBrickValues) {
            Save(bricks.Paint(value), dir / (std::to_string(value) + ".png"), out);
        }
        Save(bricks.Paint(kOverLimitValue), dir / (std::to_string(kOverLimitValue) + ".png"), out);
        const InterfacePainter interface(*look, *simplified_, bricks);
        for (const SpriteSize& sprite : kInterfaceSprites) {
            const fs::path path = dir / (std::string(sprite.name) + ".png");
            if (IsGap(skin, sprite.name)) {
                std::error_code ignored;
                fs::remove(path, ignored);  // an earlier run may have painted it
                continue;
            }
            // An empty result means the catalog lists a name the painter does not handle. It is
            // reported, and the skin's other pictures are still painted.
            std::optional<Canvas> canvas =
                interface.Paint(sprite.name, sprite.width, sprite.height);
            if (!canvas) {
                out.errors.push_back("no painter for sprite " + std::string(sprite.name));
                continue;
            }
            // The backdrop is the largest picture of the load screen: a palette where its few
            // colours allow keeps the first screen quick to fetch.
            Save(*canvas, path, out, sprite.name == std::string_view("Background"));
        }
    }

    // Some lookups spell the day and notebook folders in lower case: link them where the file
    // system tells the spellings apart.
    void LinkFolderAliases() {
        for (const auto& [alias, target] : kFolderAliases) {
            const fs::path link = options_.outDir / kSpriteRoot / alias;
            std::error_code ec;
            // exists follows links and reports a dangling one as absent, so the link itself is
            // tested first. Where the file system ignores case, "day" already finds "DAY" and no
            // link is made.
            if (fs::is_symlink(link, ec) || fs::exists(link, ec)) {
                continue;
            }
            // The target is the bare folder name, which resolves relative to the link's own
            // folder, so the tree can be moved as a whole.
            fs::create_directory_symlink(target, link, ec);
            if (ec) {
                report_.errors.push_back("cannot link " + link.string() + ": " + ec.message());
            }
        }
    }

    void PaintLocalizedSprites(GeneratorReport& out) const {
        const fs::path dir = options_.outDir / kSpriteRoot;
        if (!MakeDir(dir, out)) {
            return;
        }
        for (const LocalizedTitle& entry : kTitles) {
            const TextRenderer& face = entry.traditional ? *traditional_ : *simplified_;
            // A title the face cannot draw completely is left out rather than saved with missing
            // characters; the other languages carry on.
            if (!face.Covers(entry.title)) {
                out.errors.push_back("font lacks glyphs for the " + std::string(entry.language) +
                                     " title");
                continue;
            }
            for (const SpriteSize& sprite : kLocalizedSprites) {
                const std::string name =
                    std::string(sprite.name) + "_" + std::string(entry.language) + ".png";
                Save(PaintLogo(face, entry.title, sprite.width, sprite.height), dir / name, out);
            }
        }
    }

    // Pictures every skin uses as they are.
    void PaintSharedSprites(GeneratorReport& out) const {
        const fs::path dir = options_.outDir / kSpriteRoot;
        if (!MakeDir(dir, out)) {
            return;
        }
        // The painter takes a single side length, so the catalog entry has to stay square.
        Save(PaintSpark(kSparkSprite.width), dir / (std::string(kSparkSprite.name) + ".png"), out);
    }

    // Expects the sound folder to exist already; WriteSounds creates it before the first clip.
    void WriteClip(const std::vector<float>& samples, std::string_view name,
                   GeneratorReport& out) const {
        std::string error;
        const fs::path path = options_.outDir / kSoundRoot / (std::string(name) + ".wav");
        if (WriteWav(path, samples, kSampleRate, error)) {
            ++out.clips;
        } else {
            out.errors.push_back(error);
        }
    }

    void WriteSounds(GeneratorReport& out) const {
        if (!MakeDir(options_.outDir / kSoundRoot, out)) {
            return;
        }
        WriteClip(SynthHit(), kHitClip, out);
        WriteClip(SynthCoin(), kCoinClip, out);
        // The step is both the input of the synthesis and the file's suffix, giving merge_0 to
        // merge_7. With the hit and the coin that makes ten clips.
        for (int step = 0; step < kMergeClipCount; ++step) {
            WriteClip(SynthMerge(step), std::string(kMergeClipPrefix) + std::to_string(step), out);
        }
    }

    const GeneratorOptions& options_;
    GeneratorReport& report_;
    // Set in Run before the jobs start and only read afterwards. Several jobs use the simplified
    // face at once, so its const calls must tolerate concurrent use.
    std::unique_ptr<TextRenderer> simplified_;
    std::unique_ptr<TextRenderer> traditional_;
};

}  // namespace

// The report may hold errors alongside counts of files that were written, so callers should check
// Ok() and not the counts.
GeneratorReport GenerateAssets(const GeneratorOptions& options) {
    GeneratorReport report;
    Generator(options, report).Run();
    return report;
}

}  // namespace artgen
