/*
 * Builds list rows by copying a template and finds a row's label or image by its part's name, so
 * callers can fill a row without keeping pointers into the template.
 */
#include "game/panels/ListRows.h"

#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"

engine::SceneObject& MakeListRow(const engine::SceneObject& rowTemplate, engine::SceneObject* root,
                                 float firstY, float height, size_t index) {
    engine::SceneObject& row = rowTemplate.GetScene().Instantiate(rowTemplate, root);
    // Rows count from 0 and go downwards: with firstY 200 and height 80, row 2 lies at y 40.
    row.SetLocalPosition({0, firstY - height * static_cast<float>(index), 0});
    row.SetLocalScale({1, 1, 1});
    return row;
}

engine::TextLabel* RowLabel(engine::SceneObject& row, const char* name) {
    engine::SceneObject* part = row.FindDescendant(name);
    return part == nullptr ? nullptr : part->GetComponent<engine::TextLabel>();
}

engine::Image* RowImage(engine::SceneObject& row, const char* name) {
    engine::SceneObject* part = row.FindDescendant(name);
    return part == nullptr ? nullptr : part->GetComponent<engine::Image>();
}
