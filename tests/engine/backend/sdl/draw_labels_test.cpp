/*
 * Draws text labels offscreen and measures the ink they leave on the black canvas. AddLabel puts a
 * white label in the scene, DrawCanvas returns the captured pixels, and FindInk reduces them to a
 * box and a count, so position, width and spacing are tested without comparing exact glyph shapes.
 * The font file is also opened directly to confirm that the chosen face has each character. The
 * last tests follow the backend's label texture counter to see when a label is rendered anew and
 * when its texture is reused.
 */
#include <SDL_ttf.h>

#include "engine/app/lifecycle.h"
#include "engine/backend/sdl/font_face.h"
#include "engine/input/input.h"
#include "tests/engine/backend/sdl/offscreen_fixture.h"

namespace engine::testing_sdl {
namespace {

// Bounds of the pixels that differ from the background, in canvas-frame pixels.
struct InkBox {
    int count = 0;
    // Starting inside out lets the first inked pixel set all four sides. With no ink the box stays
    // inverted, so only count is meaningful then.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

InkBox FindInk(const Frame& frame) {
    InkBox box;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgba c = frame.At(x, y);
            // Alpha is ignored, and even a faint antialiased edge pixel counts as ink.
            if (c.r + c.g + c.b == 0)
                continue;
            ++box.count;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

class DrawLabels : public OffscreenTest {
  protected:
    // Returns the component itself, so a test can change the label in place and draw it again.
    TextLabel& AddLabel(std::string text, Vec3 position = {}) {
        SceneObject& object = scene.CreateObject("label");
        object.SetLocalPosition(position);
        TextLabel& label = object.AddComponent<TextLabel>();
        label.text = std::move(text);
        label.fontSize = 40;
        label.width = 400;
        label.color = {1, 1, 1, 1};
        return label;
    }
};

struct LanguageCase {
    const char* name;
    const char* text;
    const char* language;
    sdl::FontFace face;
};

class LabelLanguages : public DrawLabels, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LabelLanguages, RendersGlyphsInsideTheLabelBoxFromAFaceThatHasThem) {
    const LanguageCase& c = GetParam();
    // The draw list is built with these settings, so the language must be set before drawing.
    settings.language = c.language;
    AddLabel(c.text, {0, 100, 0});
    const InkBox ink = FindInk(DrawCanvas());
    // Centred on (0, 100): frame pixel (320, 468), 40 canvas units tall, within 400 wide.
    EXPECT_GT(ink.count, 150);
    // Half of the 400-unit width on each side of 320 gives 120..520.
    EXPECT_GE(ink.left, 120);
    EXPECT_LE(ink.right, 520);
    EXPECT_GE(ink.top, 468 - 40);
    EXPECT_LE(ink.bottom, 468 + 40);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 320, 12);

    ASSERT_EQ(sdl::FontFaceForText(c.text, c.language), c.face);
    ASSERT_EQ(TTF_Init(), 0);
    // The face's enum value doubles as its index within the font collection file.
    TTF_Font* font = TTF_OpenFontIndex(backend->FontPath().c_str(), 40, static_cast<int>(c.face));
    ASSERT_NE(font, nullptr) << backend->FontPath();
    // A font without a character usually draws a placeholder box, which would pass the ink checks,
    // so each one is looked up in the face itself.
    for (char32_t cp : sdl::DecodeUtf8(c.text)) {
        if (cp != ' ') {
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << std::hex << static_cast<uint32_t>(cp);
        }
    }
    TTF_CloseFont(font);
    // SDL_ttf counts its initialisations, so this only undoes the TTF_Init above.
    TTF_Quit();
}

// The Korean text is paired with "en" so that only its characters can select the Korean face. The
// names become part of the test names, so they must be plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Languages, LabelLanguages,
    ::testing::Values(
        LanguageCase{"English", "Best Score", "en", sdl::FontFace::SimplifiedChinese},
        LanguageCase{"Simplified", "最高分数", "zh-Hans", sdl::FontFace::SimplifiedChinese},
        LanguageCase{"Traditional", "最高分數", "zh-Hant", sdl::FontFace::TraditionalChinese},
        LanguageCase{"Korean", "최고 점수", "en", sdl::FontFace::Korean}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DrawLabels, AlignsWithinItsWidth) {
    TextLabel& left = AddLabel("Left", {0, 300, 0});
    left.alignment = TextAlign::Left;
    const InkBox leftInk = FindInk(DrawCanvas());
    // The label's box spans canvas x -200..200: frame pixels 120..520.
    EXPECT_NEAR(leftInk.left, 120, 6);

    left.alignment = TextAlign::Right;
    const InkBox rightInk = FindInk(DrawCanvas());
    EXPECT_NEAR(rightInk.right, 520, 6);
}

TEST_F(DrawLabels, LinesStackAndSpacingWidens) {
    TextLabel& label = AddLabel("AB");
    const InkBox one = FindInk(DrawCanvas());
    label.text = "AB\nAB";
    const InkBox two = FindInk(DrawCanvas());
    // Two lines measure one line's ink plus the line step, so this holds only if the step exceeds
    // the ink height and the lines do not touch.
    EXPECT_GT(two.bottom - two.top, 2 * (one.bottom - one.top));
    EXPECT_NEAR(two.right - two.left, one.right - one.left, 2);

    label.text = "AB";
    label.letterSpacing = 30;
    const InkBox spaced = FindInk(DrawCanvas());
    // Two letters have one gap between them, so a spacing of 30 widens the ink by 30 once.
    EXPECT_NEAR((spaced.right - spaced.left) - (one.right - one.left), 30, 4);
}

TEST_F(DrawLabels, ColourAndAlphaTintTheGlyphs) {
    TextLabel& label = AddLabel("IIII");
    // Large upright strokes make sure the middle row crosses fully covered pixels, not just soft
    // edges; otherwise the peak would stay below 255.
    label.fontSize = 120;
    label.color = {1, 0, 0, 1};
    Frame frame = DrawCanvas();
    const InkBox ink = FindInk(frame);
    int brightest = 0;
    for (int x = ink.left; x <= ink.right; ++x) {
        const Rgba c = frame.At(x, (ink.top + ink.bottom) / 2);
        EXPECT_EQ(c.g + c.b, 0);
        brightest = std::max(brightest, c.r);
    }
    EXPECT_EQ(brightest, 255);

    label.color = {1, 0, 0, 0.5f};
    frame = DrawCanvas();
    brightest = 0;
    // Alpha does not move the glyphs, so the ink box of the opaque frame still applies. Half of
    // 255 gives the expected 128.
    for (int x = ink.left; x <= ink.right; ++x) {
        brightest = std::max(brightest, frame.At(x, (ink.top + ink.bottom) / 2).r);
    }
    EXPECT_NEAR(brightest, 128, 2);
}

TEST_F(DrawLabels, UnchangedLabelsAreNotRenderedAgain) {
    TextLabel& score = AddLabel("1024");
    AddLabel("Best", {0, 200, 0});
    DrawCanvas();
    EXPECT_EQ(backend->Stats().labelTexturesCreated, 2);
    DrawCanvas();
    EXPECT_EQ(backend->Stats().labelTexturesCreated, 2);

    // Colour, alpha, position and scale are applied when drawing.
    score.color = {0, 1, 0, 0.5f};
    score.Owner().SetLocalScale({1.5f, 1.5f, 1});
    score.Owner().SetLocalPosition({10, 10, 0});
    DrawCanvas();
    EXPECT_EQ(backend->Stats().labelTexturesCreated, 2);

    // Only the changed label needs a new texture: 2 + 1 = 3, also after a second frame.
    score.text = "2048";
    DrawCanvas();
    DrawCanvas();
    EXPECT_EQ(backend->Stats().labelTexturesCreated, 3);
}

TEST_F(DrawLabels, LostDeviceTexturesAreMadeAgain) {
    AddLabel("1024");
    // The first frame creates the texture that the reset then invalidates.
    EXPECT_GT(FindInk(DrawCanvas()).count, 0);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    Input input;
    Lifecycle lifecycle;
    backend->Poll(input, lifecycle);
    // The reset clears the counter along with the textures, so the next frame counts from zero and
    // reaches 1.
    EXPECT_EQ(backend->Stats().labelTexturesCreated, 0);
    EXPECT_GT(FindInk(DrawCanvas()).count, 0);
    EXPECT_EQ(backend->Stats().labelTexturesCreated, 1);
}

}  // namespace
}  // namespace engine::testing_sdl
