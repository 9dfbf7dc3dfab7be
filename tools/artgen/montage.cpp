/*
 * Computes a sheet size from the tile count, draws title, pictures and captions at fixed offsets,
 * then saves the sheet. Problems are collected rather than ending the work, so one unreadable
 * picture still leaves a complete sheet.
 */
#include "tools/artgen/montage.h"

#include <algorithm>
#include <optional>

#include "tools/artgen/png_io.h"
#include "tools/artgen/shape.h"

namespace artgen {
namespace {

constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr int kTitleH = 30;
constexpr int kLabelH = 22;
constexpr float kPortraitRatio = 1136.0f / 640.0f;  // the game's reference canvas

void Caption(Canvas& sheet, const TextRenderer& labels, const std::string& text, Rect box) {
    // The mask is as large as the sheet, so the box is given in sheet coordinates.
    const Mask mask = labels.Fit(text, box, sheet.Width(), sheet.Height());
    sheet.Draw(mask, Color{0.93f, 0.94f, 0.96f, 1});
}

}  // namespace

std::vector<std::string> MakeMontage(const std::filesystem::path& out, const std::string& title,
                                     const std::vector<MontageTile>& tiles, int tileWidth,
                                     const TextRenderer& labels) {
    std::vector<std::string> errors;
    // Counting at least one tile keeps the gap term from going negative and leaves room for the
    // title when the list is empty.
    const int count = std::max<int>(1, static_cast<int>(tiles.size()));
    const int tileHeight = static_cast<int>(tileWidth * kPortraitRatio + 0.5f);
    // Three tiles of 160 px give 24 + 480 + 20 = 524 px; each is 284 px high.
    const int width = 2 * kMargin + count * tileWidth + (count - 1) * kGap;
    // The last 4 px separate a picture from its label.
    const int height = 2 * kMargin + kTitleH + tileHeight + kLabelH + 4;
    Canvas sheet(width, height);
    sheet.FillAll(Solid({0.13f, 0.14f, 0.17f, 1}));
    Caption(sheet, labels, title,
            {float(kMargin), float(kMargin), float(width - 2 * kMargin), float(kTitleH - 6)});
    for (size_t i = 0; i < tiles.size(); ++i) {
        const float x = kMargin + float(i) * (tileWidth + kGap);
        const float y = kMargin + kTitleH;
        const Rect box{x, y, float(tileWidth), float(tileHeight)};
        if (std::optional<Canvas> picture = LoadPng(tiles[i].picture)) {
            sheet.DrawImage(*picture, box);
        } else {
            errors.push_back("cannot read " + tiles[i].picture.string());
            sheet.Fill(RoundedRect(box, 0), Color{0.4f, 0.4f, 0.4f, 1});
        }
        Caption(sheet, labels, tiles[i].label,
                {x, y + tileHeight + 4, float(tileWidth), float(kLabelH - 4)});
    }
    std::error_code ec;
    // The error_code form does not throw, even for the empty parent of a bare file name. A
    // directory that could not be made shows up as a failed save below.
    std::filesystem::create_directories(out.parent_path(), ec);
    std::string error;
    if (!SavePng(sheet, out, error))
        errors.push_back(error);
    return errors;
}

}  // namespace artgen
