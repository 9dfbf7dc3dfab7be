// What the frame loop hands the backend: the scene as a flat list, checked on the headless
// backend's kept list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/clip_rect.h"
#include "engine/scene/image.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_label.h"
#include "tests/engine/render/png_chunks.h"
#include "tests/support/temp_path.h"

namespace engine::render {
namespace {

using Kind = DrawItem::Kind;

class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest() {
        std::filesystem::create_directories(folder.Path());
        testing_render::WritePngChunks(folder.Path() / "opaque.png", 2, {"IDAT"});
        testing_render::WritePngChunks(folder.Path() / "clear.png", 6, {"IDAT"});
    }

    std::shared_ptr<const Sprite> FileSprite(const std::string& name, int w, int h) {
        auto sprite = std::make_shared<Sprite>();
        sprite->resourcePath = "UI/TEST/" + name;
        sprite->filePath = (folder.Path() / (name + ".png")).string();
        sprite->width = w;
        sprite->height = h;
        return sprite;
    }

    Image& AddImage(const std::string& name, Vec3 position, Vec2 size, Color color,
                    SceneObject* parent = nullptr) {
        SceneObject& object = app.GetScene().CreateObject(name, parent);
        object.SetLocalPosition(position);
        Image& image = object.AddComponent<Image>();
        image.size = size;
        image.color = color;
        return image;
    }

    const DrawList& DrawFrame() {
        app.RunFrame();
        return backend.LastDrawList();
    }

    static std::vector<Kind> Kinds(const DrawList& list) {
        std::vector<Kind> kinds;
        for (const DrawItem& item : list.order)
            kinds.push_back(item.kind);
        return kinds;
    }

    testing_support::TempPath folder{"sprites"};
    HeadlessBackend backend;
    App app{backend, 1};
};

// A screen of a backdrop, a button with its caption, a hidden panel, a faded picture, a world
// sprite and sparks: each is one item, in scene order, parents before children.
TEST_F(DrawListTest, AScreenDrawsItsVisibleItemsInSceneOrder) {
    AddImage("Backdrop", {}, {640, 1136}, {1, 1, 1, 1}).sprite = FileSprite("opaque", 54, 96);
    Image& button = AddImage("PlayBtn", {0, -300, 0}, {200, 80}, {0.2f, 0.6f, 1, 1});
    TextLabel& caption =
        app.GetScene().CreateObject("Caption", &button.Owner()).AddComponent<TextLabel>();
    caption.text = "Play";
    caption.color = {1, 1, 0.5f, 1};
    caption.fontSize = 40;
    Image& panel = AddImage("Panel", {}, {500, 500}, {1, 0, 0, 1});
    AddImage("PanelTitle", {0, 200, 0}, {100, 40}, {0, 1, 0, 1}, &panel.Owner());
    panel.Owner().SetActive(false);
    Image& faded = AddImage("Faded", {100, 100, 0}, {64, 64}, {1, 1, 1, 0.5f});
    faded.sprite = FileSprite("opaque", 8, 8);
    SceneObject& world = app.GetScene().CreateObject("Coin");
    world.SetLocalPosition({-200, 400, 0});
    world.AddComponent<SpriteRenderer>().sprite = FileSprite("clear", 30, 20);
    ParticleEmitter& sparks = app.GetScene().CreateObject("Sparks").AddComponent<ParticleEmitter>();
    sparks.Clear();  // the burst it sent out when it was added
    sparks.Emit(3);

    const DrawList& list = DrawFrame();
    // The black background under the opaque backdrop is left out.
    ASSERT_EQ(Kinds(list), (std::vector<Kind>{Kind::Quad, Kind::Solid, Kind::Text, Kind::Quad,
                                              Kind::Quad, Kind::Solid, Kind::Solid, Kind::Solid}));
    const QuadItem& backdrop = list.quads[0];
    EXPECT_EQ(backdrop.sprite->resourcePath, "UI/TEST/opaque");
    EXPECT_EQ(backdrop.transform, (Transform{{0, 0}, {640, 0}, {0, 1136}}));
    EXPECT_EQ(backdrop.source, (SourceRect{0, 0, 54, 96}));

    const SolidItem& rectangle = list.solids[0];
    EXPECT_EQ(rectangle.transform, (Transform{{0, -300}, {200, 0}, {0, 80}}));
    EXPECT_EQ(rectangle.color, (Color{0.2f, 0.6f, 1, 1}));

    const TextItem& text = list.texts[0];
    EXPECT_EQ(text.key.text, "Play");
    EXPECT_EQ(text.key.fontSize, 40);
    EXPECT_EQ(text.key.face, FontFace::SimplifiedChinese);
    EXPECT_EQ(text.color, (Color{1, 1, 0.5f, 1}));
    EXPECT_EQ(text.transform.origin, (Vec2{0, -300}));  // at its parent, the button

    EXPECT_EQ(list.quads[1].tint.a, 0.5f);
    // A world sprite is as many canvas units as it has pixels.
    EXPECT_EQ(list.quads[2].transform, (Transform{{-200, 400}, {30, 0}, {0, 20}}));
    // Each spark is a square of its own size.
    for (size_t i = 1; i < 4; ++i) {
        const Transform& spark = list.solids[i].transform;
        EXPECT_NEAR(std::hypot(spark.axisX.x, spark.axisX.y),
                    std::hypot(spark.axisY.x, spark.axisY.y), 1e-3);
    }
}

TEST_F(DrawListTest, TheBackgroundComesFirstUnlessAnOpaqueCoverHidesIt) {
    Image& backdrop = AddImage("Backdrop", {}, {640, 1136}, {1, 1, 1, 1});
    backdrop.sprite = FileSprite("clear", 54, 96);
    AddImage("Button", {0, 0, 0}, {100, 100}, {1, 0, 0, 1});
    app.DrawSettings().background = {0.1f, 0.2f, 0.3f, 1};

    const DrawList& list = DrawFrame();
    ASSERT_EQ(Kinds(list), (std::vector<Kind>{Kind::Solid, Kind::Quad, Kind::Solid}));
    EXPECT_EQ(list.solids[0].color, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(list.solids[0].transform, (Transform{{0, 0}, {640, 0}, {0, 1136}}));
    EXPECT_TRUE(StartsWithCanvasCover(list));

    // An opaque backdrop a pixel short of the canvas hides nothing.
    backdrop.sprite = FileSprite("opaque", 54, 96);
    backdrop.size = {640, 1135};
    EXPECT_EQ(Kinds(DrawFrame()), (std::vector<Kind>{Kind::Solid, Kind::Quad, Kind::Solid}));
    // A full one hides the background, and so does a full opaque rectangle above it.
    backdrop.size = {640, 1136};
    EXPECT_EQ(Kinds(DrawFrame()), (std::vector<Kind>{Kind::Quad, Kind::Solid}));
    AddImage("Curtain", {}, {700, 1200}, {0, 0, 0, 1});
    EXPECT_EQ(Kinds(DrawFrame()), (std::vector<Kind>{Kind::Solid}));
}

struct BlendCase {
    const char* name;
    const char* sprite;  // "" for a plain rectangle
    float alpha;
    Blend blend;
};

const BlendCase kBlends[] = {
    {"OpaqueRectangle", "", 1, Blend::Opaque},
    {"TranslucentRectangle", "", 0.99f, Blend::Alpha},
    {"OpaqueArt", "opaque", 1, Blend::Opaque},
    {"FadedOpaqueArt", "opaque", 0.5f, Blend::Alpha},
    {"ArtWithAnAlphaChannel", "clear", 1, Blend::Alpha},
};

class OpaqueItems : public DrawListTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(OpaqueItems, AreMarkedOpaqueOnlyWhenEveryPixelIsOpaque) {
    const BlendCase& c = GetParam();
    Image& image = AddImage("Item", {10, 20, 0}, {50, 50}, {1, 1, 1, c.alpha});
    if (*c.sprite != '\0')
        image.sprite = FileSprite(c.sprite, 4, 4);
    image.Owner().SetLocalRotation(30);  // turned items stay opaque: they cover their rectangle
    const DrawList& list = DrawFrame();
    ASSERT_EQ(list.order.size(), 2u);
    const DrawItem& item = list.order[1];
    const Blend blend =
        item.kind == Kind::Quad ? list.quads[item.index].blend : list.solids[item.index].blend;
    EXPECT_EQ(blend, c.blend);
    EXPECT_EQ(list.solids[0].blend, Blend::Opaque);  // the black background
}

INSTANTIATE_TEST_SUITE_P(DrawList, OpaqueItems, ::testing::ValuesIn(kBlends),
                         [](const auto& test) { return std::string(test.param.name); });

// Scale, mirroring and rotation of the parents end up in the item's axes.
TEST_F(DrawListTest, TransformsCarryTheWorldScaleMirrorAndTurn) {
    SceneObject& parent = app.GetScene().CreateObject("Parent");
    parent.SetLocalPosition({100, 0, 0});
    parent.SetLocalScale({-2, 1, 1});
    parent.SetLocalRotation(90);
    AddImage("Bar", {0, 0, 0}, {40, 10}, {1, 1, 1, 1}, &parent);
    TextLabel& label = app.GetScene().CreateObject("Label", &parent).AddComponent<TextLabel>();
    label.text = "점수";
    label.width = 300;

    const DrawList& list = DrawFrame();
    ASSERT_EQ(list.solids.size(), 2u);
    const Transform& bar = list.solids[1].transform;
    EXPECT_NEAR(bar.axisX.x, 0, 1e-4);
    EXPECT_NEAR(bar.axisX.y, -80, 1e-4);  // 40 wide, doubled, mirrored, turned up
    EXPECT_NEAR(bar.axisY.x, -10, 1e-4);
    EXPECT_NEAR(bar.axisY.y, 0, 1e-4);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].key.face, FontFace::Korean);
    EXPECT_EQ(list.texts[0].boxWidth, 300);
    EXPECT_NEAR(list.texts[0].transform.axisX.y, -2, 1e-5);
}

TEST_F(DrawListTest, InvisibleThingsDrawNothing) {
    AddImage("Clear", {}, {100, 100}, {1, 1, 1, 0});
    AddImage("Flat", {}, {100, 0}, {1, 1, 1, 1});
    AddImage("Squashed", {}, {100, 100}, {1, 1, 1, 1}).Owner().SetLocalScale({0, 1, 1});
    TextLabel& empty = app.GetScene().CreateObject("Empty").AddComponent<TextLabel>();
    empty.text = "";
    TextLabel& clear = app.GetScene().CreateObject("ClearText").AddComponent<TextLabel>();
    clear.text = "x";
    clear.color.a = 0;
    app.GetScene().CreateObject("NoSprite").AddComponent<SpriteRenderer>();
    SceneObject& gone = AddImage("Gone", {}, {100, 100}, {1, 0, 0, 1}).Owner();
    app.GetScene().Destroy(gone);
    EXPECT_EQ(Kinds(DrawFrame()), (std::vector<Kind>{Kind::Solid}));  // the background only
}

// A clip rectangle holds its object's children only: its clip comes before them and ends after
// them, it follows the object's place, and an opaque child filling the canvas inside it hides
// nothing drawn before (it shows only inside the clip).
TEST_F(DrawListTest, AClipRectClipsItsChildrenOnly) {
    AddImage("Before", {}, {100, 100}, {1, 0, 0, 1});
    SceneObject& view = app.GetScene().CreateObject("View");
    view.SetLocalPosition({10, -20, 0});
    view.AddComponent<ClipRect>().size = {200, 100};
    AddImage("Inside", {}, {640, 1136}, {0, 1, 0, 1}, &view);
    AddImage("After", {}, {100, 100}, {0, 0, 1, 1});
    const DrawList& list = DrawFrame();
    EXPECT_EQ(Kinds(list), (std::vector<Kind>{Kind::Solid, Kind::Solid, Kind::Clip, Kind::Solid,
                                              Kind::Clip, Kind::Solid}));
    ASSERT_EQ(list.clips.size(), 2u);
    EXPECT_TRUE(list.clips[0].enabled);
    EXPECT_FLOAT_EQ(list.clips[0].min.x, -90);
    EXPECT_FLOAT_EQ(list.clips[0].min.y, -70);
    EXPECT_FLOAT_EQ(list.clips[0].max.x, 110);
    EXPECT_FLOAT_EQ(list.clips[0].max.y, 30);
    EXPECT_FALSE(list.clips[1].enabled);
}

}  // namespace
}  // namespace engine::render
