#pragma once

// The names of every generated picture and sound, as the game looks them up. Standard library
// only, so the game can share the list.

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace artgen {

// Packaged pictures live at "UI/<skin>/<name>.png", sounds at "Sounds/<name>.wav".
inline constexpr std::string_view kSpriteRoot = "UI";
inline constexpr std::string_view kSoundRoot = "Sounds";

// Brick values with a picture in every skin; the file name is the value in decimal digits.
inline constexpr std::array<int, 13> kBrickValues = {2,   4,   8,    16,   32,   64,  128,
                                                     256, 512, 1024, 2048, 4096, 8192};
// The picture of a brick above the value limit, file name "-1".
inline constexpr int kOverLimitValue = -1;
inline constexpr int kBrickSize = 128;  // square, pixels

struct SpriteSize {
    std::string_view name;
    int width;
    int height;
};

// Interface pictures of a skin, with their sizes in pixels.
inline constexpr std::array kInterfaceSprites = {
    SpriteSize{"Coin", 96, 96},          SpriteSize{"ButtonWide", 360, 120},
    SpriteSize{"ButtonRound", 128, 128}, SpriteSize{"Panel", 600, 720},
    SpriteSize{"PanelSmall", 600, 400},  SpriteSize{"Background", 540, 960},
    SpriteSize{"IconGear", 96, 96},      SpriteSize{"IconSoundOn", 96, 96},
    SpriteSize{"IconSoundOff", 96, 96},  SpriteSize{"IconShare", 96, 96},
    SpriteSize{"IconRestart", 96, 96},   SpriteSize{"IconHome", 96, 96},
    SpriteSize{"IconPlay", 96, 96},      SpriteSize{"IconPause", 96, 96},
    SpriteSize{"IconVideo", 96, 96},     SpriteSize{"IconNoAds", 96, 96},
    SpriteSize{"StarOn", 96, 96},        SpriteSize{"StarOff", 96, 96},
    SpriteSize{"Finger", 128, 128},      SpriteSize{"TutorialHighlight", 256, 256},
    SpriteSize{"StoreCard", 300, 380},   SpriteSize{"StoreUseIcon", 64, 64},
    SpriteSize{"IconShake", 96, 96},     SpriteSize{"IconNoShake", 96, 96},
    SpriteSize{"IconClose", 96, 96},     SpriteSize{"IconCheck", 96, 96},
    SpriteSize{"IconSliders", 96, 96},   SpriteSize{"RedDot", 32, 32},
    SpriteSize{"BottomLine", 540, 24},   SpriteSize{"AlertDisc", 192, 192},
    SpriteSize{"ClockDisc", 192, 192},   SpriteSize{"IconHint", 96, 96},
};

// A skin folder, the skin whose folder fills its gaps, and the interface pictures it leaves to
// that fallback on purpose. A fallback never has a gap its dependants rely on.
struct SkinSprites {
    std::string_view name;
    std::string_view fallback;
    std::span<const std::string_view> gaps;
};

inline constexpr std::string_view kNightGaps[] = {"Finger", "TutorialHighlight"};
inline constexpr std::string_view kNeonGaps[] = {"IconNoAds", "IconVideo"};
inline constexpr std::string_view kNotebookGaps[] = {"RedDot"};
inline constexpr std::string_view kCoolSummerGaps[] = {"PanelSmall", "Finger"};
inline constexpr std::string_view kOuterSpaceGaps[] = {"StarOff", "IconNoAds"};
inline constexpr std::string_view kWoodenGaps[] = {"TutorialHighlight"};

// In store order, named exactly like the skin identifiers.
inline constexpr std::array<SkinSprites, 7> kSkins = {{
    {"DAY", "NOTEBOOK", {}},
    {"NIGHT", "DAY", kNightGaps},
    {"NEON", "NIGHT", kNeonGaps},
    {"NOTEBOOK", "DAY", kNotebookGaps},
    {"CoolSummer", "DAY", kCoolSummerGaps},
    {"OuterSpace", "NIGHT", kOuterSpaceGaps},
    {"Wooden", "DAY", kWoodenGaps},
}};

// Lower-case folder names that must reach the same pictures as a skin folder.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kFolderAliases = {{
    {"day", "DAY"},
    {"notebook", "NOTEBOOK"},
}};

// Language-specific pictures at "UI/<name>_<language>.png".
inline constexpr std::array<std::string_view, 3> kLanguageNames = {"ChineseSimplified",
                                                                   "ChineseTraditional", "English"};
inline constexpr std::array<SpriteSize, 1> kLocalizedSprites = {SpriteSize{"logo", 640, 220}};

// The particles' picture, one for every skin: "UI/Spark.png".
inline constexpr SpriteSize kSparkSprite{"Spark", 48, 48};

// Sound clips: a landing brick, a coin, and merge sounds rising one step per chained merge.
inline constexpr std::string_view kHitClip = "hit";
inline constexpr std::string_view kCoinClip = "coin";
inline constexpr std::string_view kMergeClipPrefix = "merge_";  // merge_0 .. merge_7
inline constexpr int kMergeClipCount = 8;
inline constexpr int kSampleRate = 44100;

inline constexpr bool IsGap(const SkinSprites& skin, std::string_view sprite) {
    for (std::string_view gap : skin.gaps) {
        if (gap == sprite) {
            return true;
        }
    }
    return false;
}

}  // namespace artgen
