#pragma once

#include <memory>
#include <string_view>

namespace engine {
struct Sprite;
}

// The packaged sprite "<folder>/<spriteName>_<current language name>", the folder being `path`
// or "UI" when `path` is empty (UI/logo_English); null when there is none.
std::shared_ptr<const engine::Sprite> LoadLocalizedSprite(std::string_view path,
                                                          std::string_view spriteName);
