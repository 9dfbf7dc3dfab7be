/*
 * Applies spacing either through the label's letterSpacing or by moving mesh corners. The label
 * receives the value on enable, so a later change of _textSpacing reaches it at the next enable.
 */
#include "game/feedback/TextSpacing.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"

void TextSpacing::ApplyToLabel(float spacing) {
    if (auto* label = Owner().GetComponent<engine::TextLabel>())
        label->letterSpacing = spacing;
}

void TextSpacing::ModifyMesh(TextMeshBuilder& vh) const {
    if (!IsActiveAndEnabled() || vh.VertexCount() == 0)
        return;
    std::vector<TextMeshVertex> stream = vh.TriangleStream();
    if (stream.size() < 7)
        return;
    // Starts at 6 because the first character stays put. Entry 10, for example, is character 1,
    // entry 4, so vertex 1 * 4 + 3 = 7 moves by one spacing.
    for (size_t k = 6; k < stream.size(); ++k) {
        const size_t character = k / 6;
        const size_t entry = k % 6;
        stream[k].position.x += static_cast<float>(character) * _textSpacing;
        // Entries 0-2 are corners 0-2 and entry 4 is corner 3; 3 and 5 repeat corners 2 and 0.
        if (entry <= 2)
            vh.SetVertex(character * 4 + entry, stream[k]);
        else if (entry == 4)
            vh.SetVertex(character * 4 + 3, stream[k]);
    }
}
