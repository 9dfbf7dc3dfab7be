#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/math.h"

// One corner of a character of a text mesh.
struct TextMeshVertex {
    engine::Vec3 position;
    engine::Color color;
    engine::Vec2 uv;
};

// The vertices of a text as its mesh is built, handed to mesh modifiers: four corners per
// character, in character order, each character drawn as the triangles (0, 1, 2) and (2, 3, 0).
class TextMeshBuilder {
  public:
    std::vector<TextMeshVertex> vertices;

    size_t VertexCount() const { return vertices.size(); }
    // Six entries per character: its corners 0, 1, 2, 2, 3, 0.
    std::vector<TextMeshVertex> TriangleStream() const;
    void SetVertex(size_t index, const TextMeshVertex& vertex);
};
