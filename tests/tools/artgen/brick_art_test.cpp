// Brick pictures: values told apart without colour, digits that stand out, a look per skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/tools/artgen/generated_assets.h"
#include "tools/artgen/asset_catalog.h"

namespace artgen::test {
namespace {

// Where the digits sit; everything outside it is the brick's frame.
constexpr int kDigitX0 = 22, kDigitX1 = 106, kDigitY0 = 38, kDigitY1 = 90;

// Value bands that must look different even without colour and digits; the over-limit brick
// is a band of its own.
int Band(int value) {
    // Tested before the ranges, because the chain below would put any number into one of the bands
    // 0 to 3.
    if (value == kOverLimitValue) {
        return 4;
    }
    // The upper limits are inclusive: 8 is in band 0, 64 in band 1, 512 in band 2 and 513 in band
    // 3.
    return value <= 8 ? 0 : value <= 64 ? 1 : value <= 512 ? 2 : 3;
}

// The right and bottom limits are exclusive, matching the loops that walk the box, which makes it
// 84 by 52 pixels.
bool InDigitBox(int x, int y) {
    return x >= kDigitX0 && x < kDigitX1 && y >= kDigitY0 && y < kDigitY1;
}

Image Load(std::string_view folder, std::string_view name) {
    std::optional<Image> image = LoadImage(SpritePath(GeneratedAssets(), folder, name));
    if (!image) {
        // ASSERT macros return without a value and so cannot be used in a function that returns an
        // Image; this records the failure instead.
        ADD_FAILURE() << "cannot load " << folder << "/" << name;
        return Image{1, 1, {0, 0, 0, 0}};
    }
    return *image;
}

Image LoadBrick(std::string_view skin, int value) {
    return Load(skin, std::to_string(value));
}

// Mean absolute grey difference over the whole picture.
float GreyDifference(const Image& a, const Image& b) {
    // Grey levels run from 0 to 1, so the result does too: 0 for identical pictures, 1 for opaque
    // black against opaque white. The loops follow the size of a and read b at the same positions,
    // so both must be equally large.
    double sum = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            sum += std::abs(a.Grey(x, y) - b.Grey(x, y));
        }
    }
    return static_cast<float>(sum / (a.width * a.height));
}

// Mean absolute difference of the frames' grey patterns, each taken relative to its own mean:
// a brick that is only lighter or darker overall scores zero here.
float FramePatternDifference(const Image& a, const Image& b) {
    // Averages the frame pixels only; otherwise lighter or darker digits would shift the mean and
    // show up as a frame difference.
    auto mean = [](const Image& image) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (!InDigitBox(x, y)) {
                    sum += image.Grey(x, y);
                    ++n;
                }
            }
        }
        return static_cast<float>(sum / n);
    };
    const float ma = mean(a);
    const float mb = mean(b);
    double sum = 0;
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!InDigitBox(x, y)) {
                // Taking off each picture's own mean cancels an even shift. Frame pixels 0.2 and
                // 0.4 have mean 0.3, and 0.5 and 0.7 have mean 0.6; both pairs become -0.1 and
                // 0.1, so the difference is 0.
                sum += std::abs((a.Grey(x, y) - ma) - (b.Grey(x, y) - mb));
                ++n;
            }
        }
    }
    return static_cast<float>(sum / n);
}

// Averages over bytes, not pixels, and counts alpha as a fourth channel: if only red differs, by
// 255 everywhere, the result is 0.25.
float MeanColourDifference(const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
        sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    }
    return static_cast<float>(sum / a.rgba.size() / 255.0);
}

TEST(BrickArt, ValuesDifferInGreyAndValueBandsInFramePattern) {
    for (const SkinSprites& skin : kSkins) {
        std::vector<std::pair<int, Image>> bricks;
        for (int value : kBrickValues) {
            bricks.emplace_back(value, LoadBrick(skin.name, value));
        }
        bricks.emplace_back(kOverLimitValue, LoadBrick(skin.name, kOverLimitValue));
        for (size_t i = 0; i < bricks.size(); ++i) {
            // Starting at i + 1 compares each pair once and keeps a brick from being compared with
            // itself.
            for (size_t j = i + 1; j < bricks.size(); ++j) {
                const auto& [va, a] = bricks[i];
                const auto& [vb, b] = bricks[j];
                SCOPED_TRACE(std::string(skin.name) + " " + std::to_string(va) + " vs " +
                             std::to_string(vb));
                EXPECT_GT(GreyDifference(a, b), 0.015f);
                // Values in one band, such as 2 and 4, may share a frame and need only the overall
                // grey difference; 8 and 16 lie in different bands and must differ in the frame as
                // well.
                if (Band(va) != Band(vb)) {
                    EXPECT_GT(FramePatternDifference(a, b), 0.015f);
                }
            }
        }
    }
}

TEST(BrickArt, DigitsStandOutFromTheBrickFace) {
    for (const SkinSprites& skin : kSkins) {
        for (int value : kBrickValues) {
            SCOPED_TRACE(std::string(skin.name) + " " + std::to_string(value));
            const Image brick = LoadBrick(skin.name, value);
            std::vector<float> greys;
            for (int y = kDigitY0; y < kDigitY1; ++y) {
                for (int x = kDigitX0; x < kDigitX1; ++x) {
                    greys.push_back(brick.Grey(x, y));
                }
            }
            std::sort(greys.begin(), greys.end());
            // The 5th and 95th percentiles stand in for the darkest and lightest grey, so a few
            // stray pixels cannot decide the result. With 84 * 52 = 4368 sorted greys the indexes
            // are 218 and 4149.
            const float dark = greys[greys.size() * 5 / 100];
            const float light = greys[greys.size() * 95 / 100];
            EXPECT_GT(light - dark, 0.3f) << "digits blend into the face";
        }
    }
}

TEST(BrickArt, EverySkinHasALookOfItsOwn) {
    for (std::string_view sprite : {"2", "64", "2048", "ButtonRound", "Background"}) {
        std::vector<std::pair<std::string_view, Image>> looks;
        for (const SkinSprites& skin : kSkins) {
            // A gap has no picture in the skin's own folder, so trying to load it would fail the
            // test; such a skin is left out for this sprite.
            if (!IsGap(skin, sprite)) {
                looks.emplace_back(skin.name, Load(skin.name, sprite));
            }
        }
        for (size_t i = 0; i < looks.size(); ++i) {
            for (size_t j = i + 1; j < looks.size(); ++j) {
                EXPECT_GT(MeanColourDifference(looks[i].second, looks[j].second), 0.03f)
                    << sprite << ": " << looks[i].first << " vs " << looks[j].first;
            }
        }
    }
}

}  // namespace
}  // namespace artgen::test
