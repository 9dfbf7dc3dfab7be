#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "game/skins/SkinInfo.h"

// Swaps every picture below its object for the notebook look, each time the object is enabled:
// an image showing sprite "X" shows "UI/notebook/X" instead, or "UI/day/X" when the notebook
// folder lacks it (folder names match in any letter case). Images with neither keep theirs.
class Reskin : public engine::Copyable<Reskin, engine::Behaviour> {
  public:
    void OnEnable() override { onReskin(); }

    void onReskin();
    // The sprite `name` of the notebook folder, else of the day folder, else null; loaded on
    // every call.
    static SpritePtr GetSpriteByName(std::string_view name);
};
