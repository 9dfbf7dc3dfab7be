/*
 * Draws images and sprites with an offscreen backend and checks single pixels of the captured
 * canvas. A test fills the fixture's scene, DrawCanvas turns it into a draw list, draws it and
 * returns the pixels, and AtCanvas looks up a point with the origin at the centre and y up. Sample
 * points sit a few units inside or outside an expected edge, so rounding and filtering do not
 * decide the result. Tests about caching also read the backend's texture counters, which keep
 * counting from frame to frame, and the clipping test skips the scene and hands the backend its
 * own draw list.
 */
#include <SDL_image.h>

#include <filesystem>

#include "engine/scene/sprite_renderer.h"
#include "tests/engine/backend/sdl/offscreen_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_path.h"

namespace engine::testing_sdl {
namespace {

class DrawImages : public OffscreenTest {};

TEST_F(DrawImages, ColourRectangleFillsItsCanvasRectangle) {
    // Position is the centre, so the rectangle spans x 70..130 and y 180..220.
    AddImage({100, 200, 0}, {60, 40}, {1, 0, 0, 1});
    const Frame frame = DrawCanvas();
    // A failed capture comes back as an empty frame; stopping here keeps the pixel lookups from
    // indexing an empty buffer.
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 1136);
    // Inside, near each corner, and just outside each edge.
    EXPECT_EQ(AtCanvas(frame, 100, 200), kRed);
    EXPECT_EQ(AtCanvas(frame, 71, 219), kRed);
    EXPECT_EQ(AtCanvas(frame, 129, 181), kRed);
    EXPECT_EQ(AtCanvas(frame, 68, 200), kBlack);
    EXPECT_EQ(AtCanvas(frame, 132, 200), kBlack);
    EXPECT_EQ(AtCanvas(frame, 100, 222), kBlack);
    EXPECT_EQ(AtCanvas(frame, 100, 178), kBlack);
}

TEST_F(DrawImages, ChildFollowsParentPositionScaleAndRotation) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetLocalPosition({-100, -300, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalRotation(90);
    // Local (50, 0) under a parent turned 90 degrees counter-clockwise and scaled 2 lands at
    // (-100, -200); the 40 x 10 bar becomes 20 wide and 80 tall.
    AddImage({50, 0, 0}, {40, 10}, {0, 1, 0, 1}, &parent);
    const Frame frame = DrawCanvas();
    // The turned bar spans x -110..-90 and y -240..-160, so these points lie 5 units inside its
    // ends and the black ones 5 units outside its sides and lower end.
    EXPECT_EQ(AtCanvas(frame, -100, -200), kGreen);
    EXPECT_EQ(AtCanvas(frame, -100, -165), kGreen);
    EXPECT_EQ(AtCanvas(frame, -100, -235), kGreen);
    EXPECT_EQ(AtCanvas(frame, -115, -200), kBlack);
    EXPECT_EQ(AtCanvas(frame, -85, -200), kBlack);
    EXPECT_EQ(AtCanvas(frame, -100, -245), kBlack);
}

TEST_F(DrawImages, PositiveRotationTurnsCounterClockwise) {
    // Half the bar is 100 units long, so its end reaches about 70.7 on both axes and covers (50,
    // 50). A clockwise turn would cover (50, -50) instead.
    AddImage({0, 0, 0}, {200, 10}, {1, 0, 0, 1}).SetLocalRotation(45);
    const Frame frame = DrawCanvas();
    EXPECT_EQ(AtCanvas(frame, 50, 50), kRed);
    EXPECT_EQ(AtCanvas(frame, -50, -50), kRed);
    EXPECT_EQ(AtCanvas(frame, 50, -50), kBlack);
    EXPECT_EQ(AtCanvas(frame, -50, 50), kBlack);
}

TEST_F(DrawImages, AlphaBlendsOverWhatIsBelow) {
    AddImage({0, 0, 0}, {200, 200}, {1, 1, 1, 1});
    AddImage({0, 0, 0}, {100, 100}, {0, 0, 1, 0.5f});
    AddImage({0, 300, 0}, {100, 100}, {1, 0, 0, 0.25f});
    const Frame frame = DrawCanvas();
    // Half blue over white leaves 255 * 0.5 = 127.5 in red and green. A quarter red over the black
    // background gives 63.75, hence 64.
    EXPECT_TRUE(Near(AtCanvas(frame, 0, 0), {127, 127, 255, 255})) << AtCanvas(frame, 0, 0);
    // Beyond the blue square's edge at 50 but within the white one's at 100, so nothing is blended
    // here.
    EXPECT_TRUE(Near(AtCanvas(frame, 80, 0), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(AtCanvas(frame, 0, 300), {64, 0, 0, 255})) << AtCanvas(frame, 0, 300);
}

TEST_F(DrawImages, InactiveObjectsAndTheirChildrenAreNotDrawn) {
    SceneObject& hidden = AddImage({-150, 0, 0}, {50, 50}, {1, 0, 0, 1});
    AddImage({150, 0, 0}, {50, 50}, {0, 1, 0, 1}, &hidden);  // at (0, 0) in the world
    hidden.SetActive(false);
    // An active object in the same frame shows that the black points come from hiding, not from a
    // frame that drew nothing.
    SceneObject& shown = AddImage({0, 400, 0}, {50, 50}, {0, 0, 1, 1});
    Frame frame = DrawCanvas();
    EXPECT_EQ(AtCanvas(frame, -150, 0), kBlack);
    EXPECT_EQ(AtCanvas(frame, 0, 0), kBlack);
    EXPECT_EQ(AtCanvas(frame, 0, 400), kBlue);

    // Activating the parent alone brings the child back as well, since the child's own flag was
    // never changed.
    hidden.SetActive(true);
    shown.SetActive(false);
    frame = DrawCanvas();
    EXPECT_EQ(AtCanvas(frame, -150, 0), kRed);
    EXPECT_EQ(AtCanvas(frame, 0, 0), kGreen);
    EXPECT_EQ(AtCanvas(frame, 0, 400), kBlack);
}

TEST_F(DrawImages, LaterObjectsAndChildrenDrawOnTop) {
    SceneObject& back = AddImage({0, 0, 0}, {100, 100}, {1, 0, 0, 1});
    AddImage({0, 0, 0}, {50, 50}, {0, 1, 0, 1}, &back);  // child: over its parent
    SceneObject& front = AddImage({60, 0, 0}, {100, 100}, {0, 0, 1, 1});
    Frame frame = DrawCanvas();
    // The squares span x -50..50 (red), -25..25 (green) and 10..110 (blue). So 0 shows child over
    // parent, 30 shows the later sibling over red, and -30 is red alone.
    EXPECT_EQ(AtCanvas(frame, 0, 0), kGreen);
    EXPECT_EQ(AtCanvas(frame, 30, 0), kBlue);
    EXPECT_EQ(AtCanvas(frame, -30, 0), kRed);

    front.SetSiblingIndex(0);  // now drawn first, under the red one
    frame = DrawCanvas();
    // At 40 red and blue overlap and red now wins; at 80 only blue is present.
    EXPECT_EQ(AtCanvas(frame, 40, 0), kRed);
    EXPECT_EQ(AtCanvas(frame, 80, 0), kBlue);
}

// Adds sprites to the offscreen fixture in two forms: a PNG on disk, of which the sprite holds
// only path and size, and pixels held in memory with no file. Helpers return shared pointers, so a
// test decides how long a sprite lives by what still points to it.
class DrawSprites : public OffscreenTest {
  protected:
    // The sprite carries no pixels of its own, so this file has to be there when the backend first
    // draws it.
    testing_support::TempPath pngFile_{"sprite.png"};

    // A 4 x 4 PNG: left half green, right half blue.
    std::shared_ptr<const Sprite> MakePngSprite() {
        return WritePngSprite(pngFile_.Path(), [](int x) { return x < 2 ? kGreen : kBlue; });
    }
    // A 4 x 4 PNG at `path`, each column of `colourOfColumn(x)`.
    template <class ColourOfColumn>
    static std::shared_ptr<const Sprite> WritePngSprite(const std::filesystem::path& path,
                                                        ColourOfColumn colourOfColumn) {
        // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is what the byte
        // writes below rely on.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const Rgba c = colourOfColumn(x);
                // Rows are found by pitch, because SDL may pad a row beyond width * 4 bytes.
                auto* px = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                px[0] = static_cast<uint8_t>(c.r), px[1] = static_cast<uint8_t>(c.g);
                px[2] = static_cast<uint8_t>(c.b), px[3] = static_cast<uint8_t>(c.a);
            }
        }
        // EXPECT rather than ASSERT: the ASSERT macros return without a value, so they cannot be
        // used in a function that returns a sprite.
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        auto sprite = std::make_shared<Sprite>();
        sprite->filePath = path.string();
        sprite->width = sprite->height = 4;
        return sprite;
    }
    // The pixel buffer must hold width * height * 4 bytes: here 2 * 2 * 4 = 16, written as four
    // equal pixels.
    static std::shared_ptr<const Sprite> MakePixelSprite(Rgba c) {
        auto sprite = std::make_shared<Sprite>();
        sprite->width = sprite->height = 2;
        for (int i = 0; i < 4; ++i) {
            sprite->rgba.insert(sprite->rgba.end(),
                                {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                 static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.a)});
        }
        return sprite;
    }
};

TEST_F(DrawSprites, PngSpriteIsDrawnStretchedAndTinted) {
    SceneObject& object = AddImage({0, 0, 0}, {80, 80}, {1, 1, 1, 1});
    object.GetComponent<Image>()->sprite = MakePngSprite();
    // Both images share one sprite object but differ in alpha; since tint is applied when drawing,
    // a single texture serves both.
    AddImage({200, 0, 0}, {80, 80}, {1, 1, 1, 0.5f}).GetComponent<Image>()->sprite =
        object.GetComponent<Image>()->sprite;
    const Frame frame = DrawCanvas();
    // Each of the four columns becomes 20 units wide, so green spans -40..0 and blue 0..40. The
    // samples keep away from the seam at 0, where filtering mixes the two.
    EXPECT_EQ(AtCanvas(frame, -25, 0), kGreen);
    EXPECT_EQ(AtCanvas(frame, 25, 0), kBlue);
    EXPECT_EQ(AtCanvas(frame, -45, 0), kBlack);
    EXPECT_TRUE(Near(AtCanvas(frame, 225, 0), {0, 0, 128, 255})) << AtCanvas(frame, 225, 0);
    EXPECT_EQ(backend->Stats().spriteTexturesCreated, 1);  // one texture for both images
}

TEST_F(DrawSprites, MirroredScaleFlipsTheSprite) {
    SceneObject& object = AddImage({0, 0, 0}, {80, 80}, {1, 1, 1, 1});
    object.GetComponent<Image>()->sprite = MakePngSprite();
    // A negative x scale swaps left and right but keeps the 80-unit size.
    object.SetLocalScale({-1, 1, 1});
    const Frame frame = DrawCanvas();
    EXPECT_EQ(AtCanvas(frame, -25, 0), kBlue);
    EXPECT_EQ(AtCanvas(frame, 25, 0), kGreen);
}

TEST_F(DrawSprites, WorldSpriteShowsAtItsPixelSizeTimesItsScale) {
    SceneObject& object = scene.CreateObject("world");
    object.SetLocalPosition({-100, 100, 0});
    object.SetLocalScale({20, 20, 1});
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = MakePngSprite();  // 4 x 4 pixels: 80 x 80 canvas units here
    const Frame frame = DrawCanvas();
    // The sprite spans x -140..-60 around its centre at -100, so -145 and -55 fall just outside.
    EXPECT_EQ(AtCanvas(frame, -125, 100), kGreen);
    EXPECT_EQ(AtCanvas(frame, -75, 100), kBlue);
    EXPECT_EQ(AtCanvas(frame, -145, 100), kBlack);
    EXPECT_EQ(AtCanvas(frame, -55, 100), kBlack);
}

TEST_F(DrawSprites, MaterialTextureReplacesTheSprite) {
    Image& image = *AddImage({0, 0, 0}, {80, 80}, {1, 1, 1, 1}).GetComponent<Image>();
    image.sprite = MakePixelSprite({255, 0, 0, 255});
    // With both set, the material texture supplies the pixels and the sprite's red must not show.
    image.materialTexture = MakePixelSprite({0, 0, 255, 255});
    EXPECT_EQ(AtCanvas(DrawCanvas(), 0, 0), kBlue);
}

TEST_F(DrawSprites, RunTimeTexturesAreKeptWhileTheSpriteLivesAndDroppedAfter) {
    Image& image = *AddImage({0, 0, 0}, {80, 80}, {1, 1, 1, 1}).GetComponent<Image>();
    image.sprite = MakePixelSprite({0, 255, 0, 255});
    EXPECT_EQ(AtCanvas(DrawCanvas(), 0, 0), kGreen);
    DrawCanvas();
    // The second frame reuses the first frame's texture, so the count stays at one.
    EXPECT_EQ(backend->Stats().spriteTexturesCreated, 1);
    EXPECT_EQ(backend->Stats().cachedSpriteTextures, 1u);

    // The image held the last reference to the old sprite, so this assignment destroys it. The
    // next draw makes a second texture, and the cache count staying at 1 shows that the first one
    // was dropped.
    image.sprite = MakePixelSprite({255, 0, 0, 255});  // the green sprite is freed
    EXPECT_EQ(AtCanvas(DrawCanvas(), 0, 0), kRed);
    EXPECT_EQ(backend->Stats().spriteTexturesCreated, 2);
    EXPECT_EQ(backend->Stats().cachedSpriteTextures, 1u);
}

// A scale animation draws a new size every frame. Sizes it left are kept within a small budget
// of bytes, oldest freed first; the size drawn last is never freed.
TEST_F(DrawSprites, SizesLeftByAnAnimationAreKeptOnlyWithinABudget) {
    struct Case {
        const char* what;
        int firstSide;  // pixels; each frame draws one more
        bool firstSizeRemade;
    };
    // At four bytes a pixel, the sides 10..29 add up to about 33 KB, while 300..319 add up to
    // about 7.7 MB. The first total fits the budget and the second does not.
    const Case cases[] = {
        {"small sizes all stay cached", 10, false},
        {"large sizes beyond the budget are freed, oldest first", 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& object = AddImage({0, 0, 0}, {1, 1}, {1, 1, 1, 1});
        Image& image = *object.GetComponent<Image>();
        image.sprite = MakePixelSprite({0, 255, 0, 255});
        constexpr int kFrames = 20;  // well within the second unused sizes are kept
        const auto side = [&](int frame) { return static_cast<float>(c.firstSide + frame); };
        for (int frame = 0; frame < kFrames; ++frame) {
            image.size = {side(frame), side(frame)};
            DrawScene();
        }
        // The counter carries over from the previous case, so the checks below compare with this
        // value instead of a fixed number.
        const int created = backend->Stats().spriteTexturesCreated;
        DrawScene();  // the last size again
        EXPECT_EQ(backend->Stats().spriteTexturesCreated, created);
        // Going back to the first size tells the cases apart: a size still cached adds no texture,
        // a freed one adds exactly one.
        image.size = {side(0), side(0)};
        DrawScene();
        EXPECT_EQ(backend->Stats().spriteTexturesCreated, created + (c.firstSizeRemade ? 1 : 0));
        EXPECT_EQ(AtCanvas(DrawCanvas(), 0, 0), kGreen);
        // The scene is shared by both cases; hiding this object keeps it out of the next case's
        // frames and counts.
        object.SetActive(false);
    }
}

// A large picture's decoded pixels are freed once its copy is made and unused for a second; a
// new size then makes them again and draws the same picture.
TEST_F(DrawSprites, LargePictureDrawsANewSizeAfterItsPixelsWereFreed) {
    auto big = std::make_shared<Sprite>();
    big->width = big->height = 600;  // 1.4 MB of pixels
    for (int i = 0; i < big->width * big->height; ++i)
        big->rgba.insert(big->rgba.end(), {0, 255, 0, 255});
    // Drawn at 500 rather than the picture's own 600, so the backend needs a copy scaled to that
    // size.
    Image& image = *AddImage({0, 0, 0}, {500, 500}, {1, 1, 1, 1}).GetComponent<Image>();
    image.sprite = big;
    EXPECT_EQ(AtCanvas(DrawCanvas(), 0, 0), kGreen);
    // Repeating one size needs no further copy, which leaves the decoded pixels unused meanwhile.
    for (int frame = 0; frame < 40; ++frame)
        DrawScene();
    const int created = backend->Stats().spriteTexturesCreated;
    image.size = {520, 520};
    const Frame frame = DrawCanvas();
    EXPECT_EQ(AtCanvas(frame, 0, 0), kGreen);
    // At 500 the picture ended at 250 and at 520 it ends at 260, so green at 255 proves the new
    // size was drawn and black at 265 that it is no larger.
    EXPECT_EQ(AtCanvas(frame, 255, 0), kGreen);
    EXPECT_EQ(AtCanvas(frame, 265, 0), kBlack);
    EXPECT_EQ(backend->Stats().spriteTexturesCreated, created + 1);
}

// A frame that first shows many pictures decodes them side by side: each is drawn with its own
// pixels, and a file that cannot be decoded is still skipped with one logged error.
TEST_F(DrawSprites, ManyNewPicturesInOneFrameAreEachDrawn) {
    testing_support::TempPath folder{"pictures"};
    // The folder must exist before the PNG files are saved into it.
    std::filesystem::create_directories(folder.Path());
    const Rgba colours[] = {
        kRed, kGreen, kBlue, {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    // Pictures are 80 wide and 90 apart, which leaves 10 units of black between neighbours; the
    // six centres run from -250 to 200.
    constexpr float kStep = 90;
    for (size_t i = 0; i < std::size(colours); ++i) {
        const auto path = folder.Path() / ("picture" + std::to_string(i) + ".png");
        const Rgba colour = colours[i];
        AddImage({-250 + kStep * static_cast<float>(i), 0, 0}, {80, 80}, {1, 1, 1, 1})
            .GetComponent<Image>()
            ->sprite = WritePngSprite(path, [colour](int) { return colour; });
    }
    auto missing = std::make_shared<Sprite>();
    missing->filePath = (folder.Path() / "missing.png").string();
    // Placed above the row, which spans y -40..40, so its empty spot cannot be covered by another
    // picture.
    AddImage({0, 200, 0}, {80, 80}, {1, 1, 1, 1}).GetComponent<Image>()->sprite = missing;
    testing_support::LogCapture log;
    const Frame frame = DrawCanvas();
    for (size_t i = 0; i < std::size(colours); ++i)
        EXPECT_EQ(AtCanvas(frame, -250 + kStep * static_cast<float>(i), 0), colours[i]) << i;
    EXPECT_EQ(AtCanvas(frame, 0, 200), kBlack);
    // A second frame meets the missing file again; the error count must still be one.
    DrawCanvas();
    EXPECT_EQ(log.At(log::Level::Error).size(), 1u);
}

TEST_F(DrawSprites, BrokenSpritesAreSkippedWithOneLoggedError) {
    auto missing = std::make_shared<Sprite>();
    missing->filePath = "/nonexistent/sprite.png";
    AddImage({0, 0, 0}, {80, 80}, {1, 1, 1, 1}).GetComponent<Image>()->sprite = missing;
    auto shortPixels = std::make_shared<Sprite>();
    shortPixels->width = shortPixels->height = 8;
    // 8 x 8 pixels need 256 bytes, and this buffer has 10. Drawing it would read past the end, so
    // the backend has to compare the sizes first.
    shortPixels->rgba.assign(10, 255);
    AddImage({200, 0, 0}, {80, 80}, {1, 1, 1, 1}).GetComponent<Image>()->sprite = shortPixels;
    testing_support::LogCapture log;
    Frame frame = DrawCanvas();
    // The second frame shows that each sprite is reported once, not once a frame: two sprites, two
    // errors.
    frame = DrawCanvas();
    EXPECT_EQ(log.At(log::Level::Error).size(), 2u);
    EXPECT_EQ(AtCanvas(frame, 0, 0), kBlack);
    EXPECT_EQ(AtCanvas(frame, 200, 0), kBlack);
}

// Clip items of a list limit what follows them to a canvas rectangle; an empty one hides it
// (SDL itself would take an empty clip rectangle as no clip at all).
TEST_F(DrawImages, ClipItemsLimitWhatFollowsThem) {
    // The transform is a position followed by two edge vectors, here 640 along x and 1136 along y,
    // the size of the canvas. Both items reach far beyond the clips, so only the clips limit them.
    const render::SolidItem red{{{0, 0}, {640, 0}, {0, 1136}}, {1, 0, 0, 1}, render::Blend::Opaque};
    const render::SolidItem green{
        {{0, 0}, {640, 0}, {0, 1136}}, {0, 1, 0, 1}, render::Blend::Alpha};
    render::DrawList clipped;
    // Without a scene the list has to paint its own background, so black goes in first, before any
    // clip.
    clipped.Add(render::SolidItem{red.transform, {0, 0, 0, 1}, render::Blend::Opaque});
    clipped.Add(render::ClipItem{true, {-100, -50}, {100, 50}});
    clipped.Add(red);
    // The canvas ends at x 320, so nothing is left of this rectangle and the green item after it
    // must vanish completely.
    clipped.Add(render::ClipItem{true, {500, 0}, {600, 100}});  // outside the canvas: empty
    clipped.Add(green);
    // A default clip item switches clipping off for what follows.
    clipped.Add(render::ClipItem{});
    clipped.Add(
        render::SolidItem{{{0, 300}, {20, 0}, {0, 20}}, {0, 0, 1, 1}, render::Blend::Opaque});
    backend->Draw(clipped);
    // Captured before Present, since SDL treats the back buffer's contents as invalid once
    // presented.
    auto sprite = capture->CaptureFrame();
    backend->Present();
    ASSERT_NE(sprite, nullptr);
    const Frame frame{sprite->width, sprite->height, sprite->rgba};
    EXPECT_EQ(AtCanvas(frame, 0, 0), kRed);
    EXPECT_EQ(AtCanvas(frame, 95, 45), kRed);
    EXPECT_EQ(AtCanvas(frame, 105, 0), kBlack);
    EXPECT_EQ(AtCanvas(frame, 0, 55), kBlack);
    // The blue square lies outside the first clip's y range of -50..50, so it would be missing if
    // either clip still applied.
    EXPECT_EQ(AtCanvas(frame, 0, 300), kBlue);  // after the clip is lifted
}

}  // namespace
}  // namespace engine::testing_sdl
