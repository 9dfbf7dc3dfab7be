// Checks over every screen of the real scene (see ScreenWalkTest): no control hides another,
// everything lies on the screen, in every skin and language, and every text reads on what is
// drawn behind it, in every skin.
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "game/localization/DeviceLanguage.h"
#include "game/panels/TextWrap.h"
#include "game/progress/ComfortSettings.h"
#include "game/skins/SkinType.h"
#include "tests/game/panels/screen_walk.h"
#include "tests/game/skins/contrast_reading.h"

namespace {

using screen_walk::Box;
using screen_walk::PathOf;

// A phone finger needs about 44 pt: 80 canvas units on the control's shorter side.
constexpr float kMinControlSide = 80;
// Enough coins for a seven-digit counter and every skin affordable.
constexpr int kManyCoins = 1234567;

constexpr SkinType kSkins[] = {SkinType::DAY,      SkinType::NIGHT,      SkinType::NEON,
                               SkinType::NOTEBOOK, SkinType::CoolSummer, SkinType::OuterSpace,
                               SkinType::Wooden};
constexpr const char* kLanguages[] = {"en", "zh-Hans", "zh-Hant", "ko"};

// One walk per skin and language, the skin in use and owned, the device in the language.
class ScreenCheck : public ScreenWalkTest,
                    public ::testing::WithParamInterface<std::tuple<SkinType, const char*>> {
  protected:
    ScreenCheck() {
        language = std::get<1>(GetParam());
        SetDeviceLanguageOverride(language);
        store.SetString("USESKIN", std::string(SkinTypeName(std::get<0>(GetParam()))));
        store.SetString("UNLOCKSKIN", std::to_string(static_cast<int>(std::get<0>(GetParam()))));
    }
    ~ScreenCheck() override { SetDeviceLanguageOverride(""); }

    void Report(const std::string& screen, const std::string& problem) {
        // One line per problem, however many screens show it.
        problems.try_emplace(problem, screen);
    }
    void ExpectNoProblems() {
        std::string all;
        for (const auto& [problem, screen] : problems)
            all += "\n  " + problem + "   (first on: " + screen + ")";
        EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all;
    }

    std::string language;
    screen_walk::TextMeasure measure;
    std::map<std::string, std::string> problems;
};

std::string Name(const ::testing::TestParamInfo<std::tuple<SkinType, const char*>>& info) {
    std::string language = std::get<1>(info.param);
    for (char& c : language)
        if (c == '-')
            c = '_';
    return std::string(SkinTypeName(std::get<0>(info.param))) + "_" + language;
}

// In every panel and state, no two active controls overlap, none lies under a picture that is
// not its own (one that blocks the pointer loses its taps, one that lets them through reads as
// the control's own label), and each is big enough for a finger.
class NoControlHidesAnother : public ScreenCheck {
  protected:
    void Check(const std::string& screen) override {
        const screen_walk::Frame frame = screen_walk::Capture(app_.GetScene(), measure, language);
        for (size_t i = 0; i < frame.controls.size(); ++i) {
            const screen_walk::Control& control = frame.controls[i];
            const std::string name = PathOf(control.object);
            const float side = std::min(control.Whole().Width(), control.Whole().Height());
            if (side < kMinControlSide - 0.5f)
                Report(screen, name + " is " + std::to_string(static_cast<int>(side)) +
                                   " units on its shorter side");
            for (size_t j = i + 1; j < frame.controls.size(); ++j) {
                if (control.box.Overlaps(frame.controls[j].box))
                    Report(screen, name + " overlaps " + PathOf(frame.controls[j].object));
            }
            for (const screen_walk::Picture& picture : frame.pictures) {
                if (picture.order <= control.order || picture.owner == control.object ||
                    (picture.hit && picture.owner != nullptr) || !picture.box.Overlaps(control.box))
                    continue;
                Report(screen, name + " lies under " + PathOf(picture.object) +
                                   (picture.hit ? " (which takes its taps)"
                                                : " (which reads as part of it)"));
            }
        }
    }
};

TEST_P(NoControlHidesAnother, InEveryPanelAndFoldOutState) {
    WalkEverything(kManyCoins);
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(Skins, NoControlHidesAnother,
                         ::testing::Combine(::testing::ValuesIn(kSkins), ::testing::Values("en")),
                         Name);

// Every label's text and every active control lies inside the canvas; in a scroll view, what
// shows at the end of the scroll lies inside the view.
class EverythingOnScreen : public ScreenCheck {
  protected:
    void Check(const std::string& screen) override {
        const screen_walk::Frame frame = screen_walk::Capture(app_.GetScene(), measure, language);
        const Box canvas = screen_walk::CanvasBox();
        for (const screen_walk::Label& label : frame.labels) {
            if (!canvas.Contains(label.box))
                Report(screen, "label " + PathOf(label.object) + " " + label.box.Text() +
                                   " leaves the screen");
        }
        for (const screen_walk::Control& control : frame.controls) {
            if (control.scroll == nullptr && !canvas.Contains(control.box))
                Report(screen, "control " + PathOf(control.object) + " " + control.box.Text() +
                                   " leaves the screen");
        }
        // Scrolled to its end, a view shows its last items whole: each item that shows there
        // and has not scrolled away past the top lies inside the view and the screen.
        for (const screen_walk::ScrollView& scroll : frame.scrolls) {
            if (!scroll.atEnd)
                continue;
            const Box view = scroll.viewport;
            for (const screen_walk::Label& item : scroll.items) {
                if (item.box.Overlaps(view) && item.box.maxY <= view.maxY &&
                    !(view.Contains(item.box) && canvas.Contains(item.box)))
                    Report(screen, PathOf(item.object) + " " + item.box.Text() +
                                       " cannot be scrolled wholly into view " + view.Text());
            }
        }
    }
};

TEST_P(EverythingOnScreen, InEveryLanguageAndSkin) {
    WalkEverything(kManyCoins);
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(SkinsAndLanguages, EverythingOnScreen,
                         ::testing::Combine(::testing::ValuesIn(kSkins),
                                            ::testing::ValuesIn(kLanguages)),
                         Name);

// The same with large text on: every label as large as the game draws it then.
class EverythingOnScreenWithLargeText : public EverythingOnScreen {
  protected:
    EverythingOnScreenWithLargeText() {
        store.SetInt(ComfortSettings::kLargeTextKey, 1);
        measure.drawing.textScale = ComfortSettings::kLargeTextScale;
        measure.drawing.lineEms = [](std::string_view line) { return EstimatedLineWidth(line, 1); };
    }
};

TEST_P(EverythingOnScreenWithLargeText, InEveryLanguageAndSkin) {
    WalkEverything(kManyCoins);
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(SkinsAndLanguages, EverythingOnScreenWithLargeText,
                         ::testing::Combine(::testing::ValuesIn(kSkins),
                                            ::testing::ValuesIn(kLanguages)),
                         Name);

// Every text and meaningful icon of every walked state stands out from what is drawn behind it
// (the contrast it needs: see contrast_reading.h): badges, tips, notices, empty states and the
// tutorial as much as the buttons.
class EveryTextReads : public ScreenCheck {
  protected:
    void Check(const std::string& screen) override {
        ASSERT_TRUE(painter.Ready()) << painter.Error();
        const auto draw = [this] { return painter.Draw(app_.GetScene(), app_.DrawSettings()); };
        for (const contrast_reading::Reading& r :
             contrast_reading::ReadScreen(app_.GetScene(), draw)) {
            // Drawn nowhere is a matter for the overlap check: here, the board under a panel.
            if (!r.drawn || r.ratio >= r.needed)
                continue;
            char ratio[64];
            std::snprintf(ratio, sizeof ratio, " reads %.1f:1 (needs %.1f)", r.ratio, r.needed);
            Report(screen, r.name + ratio);
        }
    }
    contrast_reading::OffscreenPainter painter;
};

TEST_P(EveryTextReads, InEveryStateAndSkin) {
    WalkEverything(kManyCoins);
    ExpectNoProblems();
}

INSTANTIATE_TEST_SUITE_P(Skins, EveryTextReads,
                         ::testing::Combine(::testing::ValuesIn(kSkins), ::testing::Values("en")),
                         Name);

}  // namespace
