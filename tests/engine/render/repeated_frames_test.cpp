// Which frames a backend may leave undrawn: only those that draw exactly the shown picture.
#include "engine/render/repeated_frames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace engine::render {
namespace {

// Holds one item each of solid, quad, clip and text, so a case can reach its target at index 0 of
// that kind's array. Every call builds a separate list sharing only the sprite, so two calls match
// by content, not by being the same object.
DrawList Picture(const std::shared_ptr<const Sprite>& sprite) {
    DrawList list;
    list.Add(SolidItem{{{0, 0}, {640, 0}, {0, 1136}}, {0.2f, 0.1f, 0.3f, 1}, Blend::Opaque});
    list.Add(QuadItem{sprite, {0, 0, 8, 8}, {{10, 20}, {100, 0}, {0, 100}}, {1, 1, 1, 1}});
    list.Add(ClipItem{true, {-100, -100}, {100, 100}});
    list.Add(TextItem{{"Score 120"}, {{0, 300}, {1, 0}, {0, 1}}, 400, {1, 1, 1, 1}});
    return list;
}

TEST(RepeatedFrames, OnlyTheSamePictureOnTheSameOutputRepeats) {
    const auto sprite = std::make_shared<Sprite>();
    // Equal in content to `sprite` but at another address: the case using it expects a redraw, so
    // sprites count as the same only when they are the same object.
    const auto twin = std::make_shared<Sprite>(*sprite);
    const Vec2 output{1170, 2532};
    struct Case {
        const char* change;
        std::function<void(DrawList&)> edit;
        Vec2 output;
        bool repeats;
    };
    // The swap case touches only `order` and leaves the item arrays alone, so drawing order has to
    // count too. The resize case keeps the list and changes just the height, 2532 to 2400.
    const Case cases[] = {
        {"nothing", [](DrawList&) {}, output, true},
        {"a brick moved a hundredth", [](DrawList& l) { l.quads[0].transform.origin.y += 0.01f; },
         output, false},
        {"a fade's alpha", [](DrawList& l) { l.quads[0].tint.a = 0.99f; }, output, false},
        {"another sprite object", [&](DrawList& l) { l.quads[0].sprite = twin; }, output, false},
        {"the score's text", [](DrawList& l) { l.texts[0].key.text = "Score 121"; }, output, false},
        {"a background colour", [](DrawList& l) { l.solids[0].color.r = 0.21f; }, output, false},
        {"the clip", [](DrawList& l) { l.clips[0].enabled = false; }, output, false},
        {"one item more", [](DrawList& l) { l.Add(SolidItem{}); }, output, false},
        {"two items swapped", [](DrawList& l) { std::swap(l.order[0], l.order[1]); }, output,
         false},
        {"the window resized", [](DrawList&) {}, {1170, 2400}, false},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no earlier case's frame is left to compare with.
        RepeatedFrames repeats;
        ASSERT_FALSE(repeats.Repeats(Picture(sprite), output)) << "the first frame is drawn";
        DrawList next = Picture(sprite);
        c.edit(next);
        EXPECT_EQ(repeats.Repeats(next, c.output), c.repeats) << c.change;
    }
}

TEST(RepeatedFrames, ComparesWithTheLastFrameDrawnAndRedrawsAfterInvalidate) {
    const auto sprite = std::make_shared<Sprite>();
    const Vec2 output{640, 1136};
    DrawList moved = Picture(sprite);
    moved.quads[0].transform.origin.x = 50;
    RepeatedFrames repeats;
    EXPECT_FALSE(repeats.Repeats(Picture(sprite), output));
    EXPECT_FALSE(repeats.Repeats(moved, output));
    EXPECT_TRUE(repeats.Repeats(moved, output)) << "the moved picture is the one on screen now";
    // The quad's x went 10, 50, 50 and is now 10 again: the comparison is with the 50 last drawn,
    // not with any earlier frame.
    EXPECT_FALSE(repeats.Repeats(Picture(sprite), output)) << "back where it was is a change";
    repeats.Invalidate();
    // The same picture was passed just before, so only Invalidate makes this false. This call
    // records it anew, which lets the next one repeat.
    EXPECT_FALSE(repeats.Repeats(Picture(sprite), output)) << "a stale screen is drawn again";
    EXPECT_TRUE(repeats.Repeats(Picture(sprite), output));
}

}  // namespace
}  // namespace engine::render
