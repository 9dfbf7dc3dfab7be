/*
 * Checks the two translations between browser and engine: CSS points to and from screen points,
 * and browser key names to game key names. Touch points are run in both directions through the
 * same phone geometry, so an error in either one shows up.
 */
#include <gtest/gtest.h>

#include "engine/backend/web/web_input.h"

namespace engine::web {
namespace {

// A 390 x 844 CSS-pixel phone at devicePixelRatio 3: the canvas is letterboxed top and bottom.
const ScreenGeometry kPhone{{1170, 2532}, {640, 1136}};
const Vec2 kPhoneCss{390, 844};

TEST(WebInputTest, TouchesMapThroughTheLetterboxLikeTheDesktop) {
    // Width limits the fit: s is 0.609375, the canvas is 692.25 CSS pixels tall, and each bar is
    // 75.875.
    const float s = 390.0f / 640;
    const float top = (844 - 1136 * s) / 2;
    struct Case {
        Vec2 canvas;
    } const cases[] = {{{0, 0}}, {{-320, 568}}, {{320, -568}}, {{105, -400}}};
    for (const Case& c : cases) {
        // CSS y grows downward and canvas y upward, hence 568 - y. The expected point lies half a
        // CSS pixel before the exact position, an offset both conversions must account for.
        const Vec2 css{195 + c.canvas.x * s - 0.5f, top + (568 - c.canvas.y) * s - 0.5f};
        const Vec2 canvas = kPhone.ScreenToCanvas(CssToScreen(css, kPhoneCss, kPhone));
        EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f);
        const Vec2 back = ScreenToCss(kPhone.CanvasToScreen(c.canvas), kPhoneCss, kPhone);
        EXPECT_NEAR(back.x, css.x, 0.01f);
        EXPECT_NEAR(back.y, css.y, 0.01f);
    }
}

TEST(WebInputTest, BrowserKeysGetTheGamesNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"ArrowLeft", "left"},
        {"ArrowRight", "right"},
        {" ", "space"},
        {"Enter", "return"},
        {"Escape", "escape"},
        {"T", "t"},
        {"d", "d"},
        {"7", "7"},
        {"Shift", ""},
        {"F5", ""},
        {"é", ""},
    };
    for (const auto& [browser, game] : cases)
        EXPECT_EQ(KeyName(browser), game) << browser;
}

}  // namespace
}  // namespace engine::web
