#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace Engine {

struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv0;
    /// The material's to interpret. A quad holds its own corners, (0, 0) to (1, 1), here; a glyph holds how far it is
    /// thickened in x, and how much of that one unit is in y.
    Vector2 uv1;
};

/// Triangles in the local space of a graphic. It keeps its memory when cleared, so refilling allocates nothing.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Clear();
    bool IsEmpty() const { return indices.empty(); }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    Rect Bounds() const;

    void AddVertex(const Vertex& vertex) { vertices.push_back(vertex); }
    /// Throws unless the three vertices are there.
    void AddTriangle(int a, int b, int c);
    /// The corners go round the quad; its triangles are (0, 1, 2) and (2, 3, 0).
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void AddQuad(Rect position, Color32 color, Rect uv0, Rect uv1 = {0, 0, 1, 1});
};

}
