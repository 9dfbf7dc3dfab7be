/*
 * On a language change, gives the object's SpriteRenderer the sprite LoadLocalizedSprite finds;
 * without a renderer nothing is loaded.
 */
#include "game/localization/LocalizationSpriteRenderer.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/sprite_renderer.h"
#include "game/localization/LocalizedSprite.h"

void LocalizationSpriteRenderer::OnChangeLanguage() {
    if (auto* renderer = Owner().GetComponent<engine::SpriteRenderer>())
        renderer->sprite = LoadLocalizedSprite(path, spriteName);
}
