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
    SpriteSize{"coin", 96, 96},
    SpriteSize{"btn_wide", 360, 120},
    SpriteSize{"btn_round", 128, 128},
    SpriteSize{"panel", 600, 720},
    SpriteSize{"panel_small", 600, 400},
    SpriteSize{"background", 540, 960},
    SpriteSize{"icon_gear", 96, 96},
    SpriteSize{"icon_sound_on", 96, 96},
    SpriteSize{"icon_sound_off", 96, 96},
    SpriteSize{"icon_share", 96, 96},
    SpriteSize{"icon_restart", 96, 96},
    SpriteSize{"icon_home", 96, 96},
    SpriteSize{"icon_play", 96, 96},
    SpriteSize{"icon_video", 96, 96},
    SpriteSize{"icon_noads", 96, 96},
    SpriteSize{"star_on", 96, 96},
    SpriteSize{"star_off", 96, 96},
    SpriteSize{"finger", 128, 128},
    SpriteSize{"tutorial_highlight", 256, 256},
    SpriteSize{"store_card", 300, 380},
    SpriteSize{"store_use_icon", 64, 64},
    SpriteSize{"red_dot", 32, 32},
};

// A skin folder, the skin whose folder fills its gaps, and the interface pictures it leaves to
// that fallback on purpose. A fallback never has a gap its dependants rely on.
struct SkinSprites {
    std::string_view name;
    std::string_view fallback;
    std::span<const std::string_view> gaps;
};

inline constexpr std::string_view kNightGaps[] = {"finger", "tutorial_highlight"};
inline constexpr std::string_view kNeonGaps[] = {"icon_noads", "icon_video"};
inline constexpr std::string_view kNotebookGaps[] = {"red_dot"};
inline constexpr std::string_view kCoolSummerGaps[] = {"panel_small", "finger"};
inline constexpr std::string_view kOuterSpaceGaps[] = {"star_off", "icon_noads"};
inline constexpr std::string_view kWoodenGaps[] = {"tutorial_highlight"};

// In store order, named exactly like the skin identifiers.
inline constexpr std::array<SkinSprites, 7> kSkins = {{
    {"DAY", "DAY", {}},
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
