#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_opacity.h"

namespace engine {
class Scene;
class SceneObject;
class Image;
class TextLabel;
class SpriteRenderer;
class ParticleEmitter;
}  // namespace engine

namespace engine::render {

// What the picture depends on besides the scene.
struct DrawSettings {
    Vec2 canvasSize{640, 1136};
    Color background{0, 0, 0, 1};  // under everything the scene draws
    // The language tag that picks the Chinese face for text without Hangul ("zh-Hant" and its
    // regions pick Traditional).
    std::string language = "en";
    // Every label is drawn up to this many times its font size (large text): no larger than
    // fits its width by `lineEms`, and never smaller than its own size.
    float textScale = 1;
    // The width of a line of text in ems (its width at font size 1); unset, labels grow freely.
    std::function<float(std::string_view line)> lineEms;
};

// The size a label is drawn at under the settings' text scale.
int DrawnFontSize(const TextLabel& label, const DrawSettings& settings);

// Turns scenes into draw lists, keeping what it learnt about sprites (whether they are opaque)
// from frame to frame.
class SceneDrawListBuilder {
  public:
    void Build(const Scene& scene, const DrawSettings& settings, DrawList& out);

  private:
    void AddObject(const SceneObject& object);
    void AddImage(const Image& image, const SceneObject& object);
    void AddSpriteRenderer(const SpriteRenderer& renderer, const SceneObject& object);
    void AddParticles(const ParticleEmitter& emitter, const SceneObject& object);
    void AddLabel(const TextLabel& label, const SceneObject& object);
    void AddPicture(const std::shared_ptr<const Sprite>& sprite, const Transform& transform,
                    Color tint);

    SpriteOpacity opacity_;
    const DrawSettings* settings_ = nullptr;
    DrawList* out_ = nullptr;
    ItemId id_;  // of the component being added
};

// Turns the scene into this frame's draw list: the background, then active objects depth
// first, each after its parent, every image, world sprite, particle and label as items in that
// order; the children of an object with a ClipRect between a clip to its rectangle and the end
// of the clip. Items wholly hidden under a later opaque item that covers the canvas are left out.
void BuildDrawList(const Scene& scene, const DrawSettings& settings, DrawList& out);

}  // namespace engine::render
