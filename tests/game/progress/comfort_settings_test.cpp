// The comfort choices: each under its own key, written the moment it changes, read back at the
// next start, and a stored value the game cannot use reads as the default.
#include <functional>
#include <string>

#include "game/progress/ComfortSettings.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

using ComfortTest = GameTest;

// Each setter is given a value that differs from its default, so each call is a real change and
// must notify the listener once.
TEST_F(ComfortTest, EachChoiceIsStoredAtOnceAndReadBackAtTheNextStart) {
    Start();
    ComfortSettings& comfort = *ComfortSettings::instance();
    int changes = 0;
    auto subscription = comfort.OnChange.Add([&] { ++changes; });
    comfort.SetLanguage("ko");
    comfort.SetPace(AnimationPace::Reduced);
    comfort.SetLargeText(true);
    comfort.SetValueShapes(true);
    EXPECT_EQ(changes, 4);
    // Written before any save of the progress record.
    EXPECT_EQ(memory.GetString(ComfortSettings::kLanguageKey), "ko");
    // The pace is stored as a plain number, Reduced as 2, so renumbering the enumerators would
    // change what an already stored setting means.
    EXPECT_EQ(memory.GetInt(ComfortSettings::kPaceKey), 2);
    EXPECT_EQ(memory.GetInt(ComfortSettings::kLargeTextKey), 1);
    EXPECT_EQ(memory.GetInt(ComfortSettings::kValueShapesKey), 1);

    // Without the reset, the checks below could pass on values still held by the old object
    // instead of values read from the store.
    ComfortSettings::ResetInstance();
    Start();
    const ComfortSettings& restarted = *ComfortSettings::instance();
    EXPECT_EQ(restarted.Language(), "ko");
    EXPECT_TRUE(restarted.ReducedMotion());
    EXPECT_TRUE(restarted.LargeText());
    EXPECT_TRUE(restarted.ValueShapes());
    // Only the direction of the two scales is pinned, so the exact factors can be tuned without
    // touching this test.
    EXPECT_GT(restarted.TextScale(), 1.0f);
    EXPECT_LT(restarted.TransitionScale(), 1.0f);
}

// The paces 7 and -1 lie on both sides of the valid range, 2 is not accepted as a switched-on
// flag, and text under a number's key is not converted.
TEST_F(ComfortTest, StoredValuesTheGameCannotUseReadAsDefaults) {
    const struct {
        const char* what;
        std::function<void(engine::SettingsStore&)> store;
    } cases[] = {
        {"an unknown language", [](auto& s) { s.SetString(ComfortSettings::kLanguageKey, "fr"); }},
        {"a pace past the last", [](auto& s) { s.SetInt(ComfortSettings::kPaceKey, 7); }},
        {"a negative pace", [](auto& s) { s.SetInt(ComfortSettings::kPaceKey, -1); }},
        {"large text as 2", [](auto& s) { s.SetInt(ComfortSettings::kLargeTextKey, 2); }},
        {"shapes as text", [](auto& s) { s.SetString(ComfortSettings::kValueShapesKey, "yes"); }},
    };
    for (const auto& c : cases) {
        // Clearing the store leaves one bad value per case, so the other three settings are
        // checked with their keys absent.
        memory.DeleteAll();
        c.store(memory);
        ComfortSettings::ResetInstance();
        Start();
        const ComfortSettings& comfort = *ComfortSettings::instance();
        EXPECT_EQ(comfort.Language(), "") << c.what;
        EXPECT_EQ(comfort.Pace(), AnimationPace::Normal) << c.what;
        EXPECT_FALSE(comfort.LargeText()) << c.what;
        EXPECT_FALSE(comfort.ValueShapes()) << c.what;
    }
}

}  // namespace
