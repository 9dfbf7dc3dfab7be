/*
 * On a language change, swaps the image's sprite through LoadLocalizedSprite; an object without an
 * Image is left alone.
 */
#include "game/localization/LocalizationImage.h"

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/localization/LocalizedSprite.h"

void LocalizationImage::OnChangeLanguage() {
    if (auto* image = Owner().GetComponent<engine::Image>())
        image->sprite = LoadLocalizedSprite(path, spriteName);
}
