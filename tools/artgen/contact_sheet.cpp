/*
 * Builds one preview picture per skin from PNG files on disk and saves it, gathering problems as
 * text instead of stopping at the first. MakeContactSheets owns the error list and the builder
 * writes to it by reference, so load failures inside Build and save failures after it land in one
 * list, in the order they occur. A sheet is painted back to front: backdrop, heading, brick row,
 * then the grid of labelled interface pictures.
 */
#include "tools/artgen/contact_sheet.h"

#include <algorithm>

#include "tools/artgen/asset_catalog.h"
#include "tools/artgen/png_io.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

constexpr int kBrickDrawSize = 101;  // canvas units a brick is drawn at
constexpr int kMargin = 16;
constexpr int kCellW = 176;
constexpr int kCellH = 196;
constexpr int kColumns = 8;
constexpr int kLabelH = 18;

// The wider of the brick row and the grid wins; the extra brick is the over-limit one. The grid
// needs 8 * 176 = 1408, so at 105 a brick the row takes over from 14 bricks on.
int SheetWidth() {
    const int bricks = static_cast<int>(kBrickValues.size()) + 1;
    return std::max(bricks * (kBrickDrawSize + 4), kColumns * kCellW) + 2 * kMargin;
}

// The cap of 1 keeps small pictures at their own size. A 336 by 166 picture in a 168 by 166 box
// gets scale 0.5, becomes 168 by 83 and sits 41.5 below the box's top.
Rect FitInside(const Canvas& image, Rect box) {
    const float scale = std::min({box.w / image.Width(), box.h / image.Height(), 1.0f});
    const float w = image.Width() * scale;
    const float h = image.Height() * scale;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

class SheetBuilder {
  public:
    SheetBuilder(const fs::path& assetsDir, const TextRenderer& labels,
                 std::vector<std::string>& errors)
        : assets_(assetsDir), labels_(labels), errors_(errors) {}

    Canvas Build(const SkinSprites& skin) {
        // Rounds up so a part-filled last row still gets its height: 17 sprites give (17 + 7) / 8
        // = 3 rows.
        const int rows = (static_cast<int>(kInterfaceSprites.size()) + kColumns - 1) / kColumns;
        const int top = kMargin + kLabelH + 8;
        Canvas sheet(SheetWidth(), top + kBrickDrawSize + 24 + rows * kCellH + kMargin);
        if (auto backdrop = Load(skin.name, "Background")) {
            sheet.DrawImage(*backdrop, sheet.Bounds());
        } else {
            sheet.FillAll(Solid({0.5f, 0.5f, 0.5f, 1}));
        }
        Label(sheet, std::string(skin.name) + "  (gaps from " + std::string(skin.fallback) + ")",
              {float(kMargin), float(kMargin), 600, float(kLabelH)});
        float x = kMargin;
        auto brick = [&](int value) {
            if (auto image = Load(skin.name, std::to_string(value))) {
                sheet.DrawImage(*image,
                                {x, float(top), float(kBrickDrawSize), float(kBrickDrawSize)});
            }
            // Advances even when the load failed, so a missing brick leaves a hole and the later
            // ones keep their places.
            x += kBrickDrawSize + 4;
        };
        for (int value : kBrickValues) {
            brick(value);
        }
        brick(kOverLimitValue);
        const int gridTop = top + kBrickDrawSize + 24;
        for (size_t i = 0; i < kInterfaceSprites.size(); ++i) {
            const SpriteSize& sprite = kInterfaceSprites[i];
            const float cx = kMargin + float(i % kColumns) * kCellW;
            // The division is done on integers before the cast: i = 8 gives row 1, and column 0
            // above.
            const float cy = gridTop + float(i / kColumns) * kCellH;
            const bool gap = IsGap(skin, sprite.name);
            const auto image = Load(gap ? skin.fallback : skin.name, sprite.name);
            if (image) {
                sheet.DrawImage(*image,
                                FitInside(*image, {cx + 4, cy, kCellW - 8.0f, kCellH - 30.0f}));
            }
            const std::string label = std::string(sprite.name) + (gap ? " *" : "");
            Label(sheet, label, {cx + 4, cy + kCellH - 26.0f, kCellW - 8.0f, 14});
        }
        return sheet;
    }

  private:
    std::optional<Canvas> Load(std::string_view skin, std::string_view name) {
        const fs::path path = assets_ / kSpriteRoot / skin / (std::string(name) + ".png");
        std::optional<Canvas> image = LoadPng(path);
        if (!image) {
            errors_.push_back("cannot load " + path.string());
        }
        return image;
    }

    // The shift is measured on the letters and applied to the rim as well, which keeps the two
    // aligned. The rim is drawn first so the letters stay on top.
    void Label(Canvas& sheet, const std::string& text, Rect box) {
        const Mask mask = labels_.Fit(text, box, sheet.Width(), sheet.Height());
        const Mask rim = labels_.FitOutline(text, box, sheet.Width(), sheet.Height(), 2);
        // Shrink-to-fit centres the text; move it to the box's left edge.
        const int dx = int(box.x - mask.Bounds().x);
        sheet.Draw(rim.Shifted(dx, 0), Color{0, 0, 0, 0.7f});
        sheet.Draw(mask.Shifted(dx, 0), Color{1, 1, 1, 1});
    }

    fs::path assets_;
    // Both references must outlive the builder.
    const TextRenderer& labels_;
    std::vector<std::string>& errors_;
};

}  // namespace

std::vector<std::string> MakeContactSheets(const fs::path& assetsDir, const fs::path& sheetDir,
                                           const TextRenderer& labels) {
    std::vector<std::string> errors;
    std::error_code ec;
    fs::create_directories(sheetDir, ec);
    if (ec) {
        errors.push_back("cannot create " + sheetDir.string() + ": " + ec.message());
        return errors;
    }
    SheetBuilder builder(assetsDir, labels, errors);
    for (const SkinSprites& skin : kSkins) {
        std::string error;
        // A sheet with missing pictures is still saved, and a failed save doesn't stop the
        // remaining skins.
        if (!SavePng(builder.Build(skin), sheetDir / (std::string(skin.name) + ".png"), error)) {
            errors.push_back(error);
        }
    }
    return errors;
}

}  // namespace artgen
