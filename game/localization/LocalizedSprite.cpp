/*
 * Builds a sprite's resource name from folder, name and current language, then asks the asset
 * store for it, logging a failure.
 */
#include "game/localization/LocalizedSprite.h"

#include <string>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "game/localization/Localization.h"

std::shared_ptr<const engine::Sprite> LoadLocalizedSprite(std::string_view path,
                                                          std::string_view spriteName) {
    const std::string folder = path.empty() ? "UI" : std::string(path);
    const std::string resource = folder + "/" + std::string(spriteName) + "_" +
                                 LanguageName(Localization::instance()->CurrentLanguage());
    // A context without assets ends like a missing sprite: the name is logged and the caller gets
    // null.
    engine::Assets* assets = engine::Current().assets;
    auto sprite = assets ? assets->LoadSprite(resource) : nullptr;
    if (sprite == nullptr)
        engine::log::Error("Localization: no sprite " + resource);
    return sprite;
}
