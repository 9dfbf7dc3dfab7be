/*
 * Reskins images by using the name of the sprite each one shows now as the key for its
 * replacement. onReskin walks the images, and GetSpriteByName tries the two folders in order
 * through LoadFolderSprite.
 */
#include "game/unreached/Reskin.h"

#include <string>
#include <vector>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/skins/ConfigeManager.h"
#include "game/skins/SpriteTextureName.h"

namespace {

SpritePtr LoadFolderSprite(std::string_view folder, std::string_view name) {
    // Without loaded assets the result is the same null as for a missing sprite, so the caller
    // leaves the image as it is.
    if (!engine::HasCurrent() || engine::Current().assets == nullptr)
        return nullptr;
    return engine::Current().assets->LoadSprite("UI/" + std::string(folder) + "/" +
                                                std::string(name));
}

}  // namespace

void Reskin::onReskin() {
    if (ConfigeManager* config = ConfigeManager::Instance())
        config->Init();
    std::vector<engine::Image*> images;
    // Inactive children are included, so parts that are shown later already have the new look.
    Owner().GetComponentsInChildren(images, /*includeInactive=*/true);
    for (engine::Image* image : images) {
        if (image->sprite == nullptr)
            continue;
        const std::string name = SpriteTextureName(*image->sprite);
        // An empty name would ask for the bare folder path.
        if (name.empty())
            continue;
        if (SpritePtr sprite = GetSpriteByName(name))
            image->sprite = std::move(sprite);
    }
}

SpritePtr Reskin::GetSpriteByName(std::string_view name) {
    if (SpritePtr sprite = LoadFolderSprite("notebook", name))
        return sprite;
    return LoadFolderSprite("day", name);
}
