/*
 * Lays out the active children in child order, changing only their x.
 */
#include "game/panels/ButtonRow.h"

#include <vector>

#include "engine/scene/scene_object.h"

void ButtonRow::Arrange() {
    std::vector<engine::SceneObject*> shown;
    for (const auto& child : Owner().Children()) {
        if (child->ActiveSelf())
            shown.push_back(child.get());
    }
    // Three buttons at spacing 160 start at -160 and land on -160, 0 and 160; two land on -80 and
    // 80.
    const float first = -m_Spacing * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::Vec3 position = shown[i]->LocalPosition();
        position.x = first + m_Spacing * static_cast<float>(i);
        shown[i]->SetLocalPosition(position);
    }
}
