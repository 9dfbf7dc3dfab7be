// artgen: paints the game's sprites and synthesises its sound clips.
//
//   artgen [--font FILE] OUT_DIR
//       writes OUT_DIR/UI/<skin>/<name>.png, OUT_DIR/UI/<name>_<language>.png and
//       OUT_DIR/Sounds/<name>.wav
//   artgen [--font FILE] --contact-sheets ASSETS_DIR SHEET_DIR
//       writes one overview picture per skin, for looking the art over
//   artgen [--font FILE] --montage OUT.png TITLE TILE_WIDTH LABEL=PICTURE...
//       lays pictures (e.g. screenshots) out in one row of labelled tiles
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/artgen/asset_generator.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/montage.h"

namespace {

// Used whenever --font is not the first argument.
constexpr const char* kDefaultFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

// Status 2 marks a bad command line, as distinct from 1 for a run that reported errors.
int Usage() {
    std::fprintf(stderr,
                 "usage: artgen [--font FILE] OUT_DIR\n"
                 "       artgen [--font FILE] --contact-sheets ASSETS_DIR SHEET_DIR\n"
                 "       artgen [--font FILE] --montage OUT.png TITLE TILE_WIDTH "
                 "LABEL=PICTURE...\n");
    return 2;
}

// Turns a list of problems into the exit status: a run that did most of its work but reported one
// problem still ends with 1.
int ReportErrors(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) {
        std::fprintf(stderr, "artgen: %s\n", e.c_str());
    }
    return errors.empty() ? 0 : 1;
}

int Generate(const std::string& font, const std::string& outDir) {
    const auto start = std::chrono::steady_clock::now();
    const artgen::GeneratorReport report = artgen::GenerateAssets({outDir, font});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The totals are printed even when errors follow; they go to stdout, the errors to stderr.
    std::printf("artgen: %d sprites, %d clips in %.2f s\n", report.sprites, report.clips,
                elapsed.count());
    return ReportErrors(report.errors);
}

int ContactSheets(const std::string& font, const std::string& assetsDir,
                  const std::string& sheetDir) {
    std::string error;
    auto labels = artgen::TextRenderer::Open(font, 2, error);
    // A failed open leaves its reason in `error`, which becomes the only reported line.
    if (!labels) {
        return ReportErrors({error});
    }
    return ReportErrors(artgen::MakeContactSheets(assetsDir, sheetDir, *labels));
}

// Here args[0] is still the --montage flag, so output, title and width are 1 to 3 and tiles start
// at 4. The indexing relies on main having checked for at least five entries.
int Montage(const std::string& font, const std::vector<std::string>& args) {
    const int tileWidth = std::atoi(args[3].c_str());
    // atoi gives 0 for text that is not a number, so this check rejects that as well.
    if (tileWidth < 16) {
        return ReportErrors({"TILE_WIDTH must be at least 16"});
    }
    std::vector<artgen::MontageTile> tiles;
    for (size_t i = 4; i < args.size(); ++i) {
        // Splitting at the first '=' lets a path contain one but not a label: "Day=a=b.png" gives
        // "Day" and "a=b.png". One malformed tile ends the run before anything is drawn.
        const size_t eq = args[i].find('=');
        if (eq == std::string::npos) {
            return ReportErrors({"tile " + args[i] + " is not LABEL=PICTURE"});
        }
        tiles.push_back({args[i].substr(0, eq), args[i].substr(eq + 1)});
    }
    std::string error;
    auto labels = artgen::TextRenderer::Open(font, 2, error);
    if (!labels) {
        return ReportErrors({error});
    }
    return ReportErrors(artgen::MakeMontage(args[1], args[2], tiles, tileWidth, *labels));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string font = kDefaultFont;
    // Recognised only in front; both entries are removed so the mode checks below can count from
    // args[0].
    if (args.size() >= 2 && args[0] == "--font") {
        font = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    // SDL_Init(0) starts no subsystem, so no display is needed. IMG_Init returns the formats it
    // has ready, so zero means failure here, unlike the other two calls.
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "artgen: SDL start-up failed: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    // rfind with position 0 tests only the prefix, so a lone "--help" prints the usage instead of
    // becoming an output directory.
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) {
        status = Generate(font, args[0]);
    } else if (args.size() == 3 && args[0] == "--contact-sheets") {
        status = ContactSheets(font, args[1], args[2]);
    } else if (args.size() >= 5 && args[0] == "--montage") {
        status = Montage(font, args);
    } else {
        status = Usage();
    }
    // The label renderers are locals of the mode functions and are already destroyed by now,
    // before the font library shuts down.
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
