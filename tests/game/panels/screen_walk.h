#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/sdl/label_textures.h"
#include "engine/base/math.h"
#include "engine/render/scene_draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/game/panels/panels_fixture.h"
#include "tests/game/panels/ranking_book.h"

class GameShow;

namespace screen_walk {

// An axis-aligned rectangle in canvas units. Turned objects (the gear) are taken unturned:
// their pictures are round and turn in place.
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float Width() const { return maxX - minX; }
    float Height() const { return maxY - minY; }
    bool Overlaps(const Box& o, float slack = 0.5f) const;
    bool Contains(const Box& o, float slack = 0.5f) const;
    std::string Text() const;
};

// The canvas of the portrait reference layout.
Box CanvasBox();

// The size of a label's text as the SDL backend renders it, in canvas units.
class TextMeasure {
  public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    engine::Vec2 Size(const engine::TextLabel& label, const std::string& language);
    // Labels are measured at the size these settings draw them (large text).
    engine::render::DrawSettings drawing;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::sdl::LabelTextures> labels_;
};

// What a frame shows that the checks look at: tappable controls, the images that take pointer
// hits, the pictures drawn over them, and the labels, each with its canvas box.
struct ScrollView;
struct Control {
    const engine::SceneObject* object = nullptr;
    Box box;        // inside a scroll view, the part the view shows
    int order = 0;  // drawing order
    const ScrollView* scroll = nullptr;
    Box fullBox;  // inside a scroll view, the whole control
    Box Whole() const { return scroll != nullptr ? fullBox : box; }
};
struct Picture {
    const engine::SceneObject* object = nullptr;
    Box box;
    int order = 0;
    bool hit = false;                            // takes pointer hits
    const engine::SceneObject* owner = nullptr;  // the control a hit on it reaches, or null
};
struct Label {
    const engine::SceneObject* object = nullptr;
    Box box;
};
// A scroll view: the box it shows its content in, whether it is scrolled to its end, and the
// labels and controls of its content.
struct ScrollView {
    Box viewport;
    bool atEnd = false;
    std::vector<Label> items;
};
struct Frame {
    std::vector<Control> controls;  // every reachable control (not shielded by a panel above)
    std::vector<Picture> pictures;
    std::vector<Label> labels;  // labels outside scroll views
    std::vector<ScrollView> scrolls;
};
Frame Capture(const engine::Scene& scene, TextMeasure& measure, const std::string& language);

// A path for messages: "PanelCanvas/HomePanel/TopBar/Audio".
std::string PathOf(const engine::SceneObject* object);

}  // namespace screen_walk

// Drives the real scene through every panel of the panel manager and every state of their
// fold-outs, scroll views and tips, with both ads states and with and without a video ready,
// and calls Check on each still screen with its name. Fails the test when a panel of the scene
// was never visited.
class ScreenWalkTest : public PanelsTest {
  protected:
    virtual void Check(const std::string& screen) = 0;
    void WalkEverything(int coins);

  private:
    void CheckHere(const std::string& screen);
    void Settle(float seconds = 0.8f);
    void WalkFoldOuts(GameShow* panel, const std::string& name);
    void WalkScroll(GameShow* panel, const std::string& name);
    void OpenAlone(const std::function<void()>& open);
    void WalkAdsState(const std::string& ads);
    void WalkOnce();

    std::set<const GameShow*> visited_;
    records::RecordBook book_;
};
