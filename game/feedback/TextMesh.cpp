/*
 * Expands four-corner characters into a triangle list and writes single corners back.
 */
#include "game/feedback/TextMesh.h"

namespace {

constexpr size_t kCornerOrder[6] = {0, 1, 2, 2, 3, 0};

}  // namespace

std::vector<TextMeshVertex> TextMeshBuilder::TriangleStream() const {
    std::vector<TextMeshVertex> stream;
    // Integer division drops an incomplete last character: 10 vertices give 2 characters and 12
    // entries.
    const size_t characters = vertices.size() / 4;
    stream.reserve(characters * 6);
    for (size_t c = 0; c < characters; ++c) {
        for (size_t corner : kCornerOrder)
            stream.push_back(vertices[c * 4 + corner]);
    }
    return stream;
}

// An index past the end is ignored, so the mesh never grows here.
void TextMeshBuilder::SetVertex(size_t index, const TextMeshVertex& vertex) {
    if (index < vertices.size())
        vertices[index] = vertex;
}
