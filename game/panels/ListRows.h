#pragma once

#include <cstddef>

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

// A list's rows are copies of one template under one root, `height` apart downwards from
// `firstY`. Makes row `index`.
engine::SceneObject& MakeListRow(const engine::SceneObject& rowTemplate, engine::SceneObject* root,
                                 float firstY, float height, size_t index);

// The text label, or image, on a row's part `name`; null when the row has no such part.
engine::TextLabel* RowLabel(engine::SceneObject& row, const char* name);
engine::Image* RowImage(engine::SceneObject& row, const char* name);
