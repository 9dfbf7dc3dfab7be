#pragma once

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/label_textures.h"
#include "engine/backend/sdl/sprite_textures.h"
#include "engine/input/input.h"

namespace engine {
class Scene;
class SceneObject;
class Image;
class TextLabel;
class SpriteRenderer;
class ParticleEmitter;
}  // namespace engine

namespace engine::sdl {

// Colours around and behind the canvas.
struct CanvasColors {
    Color letterbox{0.09f, 0.09f, 0.10f, 1};
    Color background{0, 0, 0, 1};
};

// Draws a scene's images, world sprites and labels onto the renderer's output: the canvas scaled
// uniformly to fit and centred, with the letterbox around it. Objects are drawn depth first, each
// after its parent, inactive subtrees skipped; y of the canvas points up, the renderer's down.
class ScenePainter {
  public:
    ScenePainter(SDL_Renderer& renderer, std::string fontPath, CanvasColors colors);

    // The language tag that picks the Chinese face for labels without Hangul.
    void SetLanguage(std::string language) { language_ = std::move(language); }
    const std::string& Language() const { return language_; }

    // Draws one frame for the given output size (in pixels) and canvas size.
    void Paint(Scene& scene, const ScreenGeometry& geometry);
    // The canvas area of the last frame, in output pixels (y down).
    SDL_Rect CanvasRect() const { return canvasRect_; }

    const SpriteTextures& Sprites() const { return sprites_; }
    const LabelTextures& Labels() const { return labels_; }

  private:
    void PaintObject(const SceneObject& object);
    void PaintImage(const Image& image, const SceneObject& object);
    void PaintSpriteRenderer(const SpriteRenderer& renderer, const SceneObject& object);
    void PaintQuad(const std::shared_ptr<const Sprite>& sprite, Vec2 size, Color color,
                   const SceneObject& object);
    void PaintTexture(SDL_Texture* texture, Vec3 worldCentre, Vec2 size, Vec3 scale,
                      float worldRotation, Color color);
    void PaintParticles(const ParticleEmitter& emitter, const SceneObject& object);
    void PaintLabel(const TextLabel& label, const SceneObject& object);
    SDL_FPoint ToPixels(Vec3 canvasPoint) const;

    SDL_Renderer& renderer_;
    CanvasColors colors_;
    SpriteTextures sprites_;
    LabelTextures labels_;
    TexturePtr white_;  // plain rectangles are this 1x1 texture, tinted and stretched
    std::string language_ = "en";
    ScreenGeometry geometry_;
    float scale_ = 1;
    SDL_Rect canvasRect_{};
    long frame_ = 0;
};

}  // namespace engine::sdl
