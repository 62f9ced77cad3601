/*
 * Fills and measures a triangle mesh held as two arrays, in which three indices in a row name one
 * triangle's vertices. The quad builders append to both arrays together, and the rectangle form
 * works out four corners and passes them to the other.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "runtime/exception.h"

namespace Engine {

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
}

Rect Mesh::Bounds() const {
    if (vertices.empty()) return {};
    Vector2 min = vertices[0].position, max = min;
    for (const Vertex& vertex : vertices) {
        min = {std::min(min.x, vertex.position.x), std::min(min.y, vertex.position.y)};
        max = {std::max(max.x, vertex.position.x), std::max(max.y, vertex.position.y)};
    }
    return Rect::FromMinMax(min, max);
}

void Mesh::AddTriangle(int a, int b, int c) {
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= VertexCount()) {
        throw ArgumentOutOfRangeException("A triangle names a vertex that the mesh lacks");
    }
    for (int index : {a, b, c}) indices.push_back(index);
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Taken before the insert, so that the indices count from this quad's first corner: with 4
    // vertices already there, the triangles are (4, 5, 6) and (6, 7, 4).
    const uint32_t first = vertices.size();
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Mesh::AddQuad(Rect position, Color32 color, Rect uv0, Rect uv1) {
    const auto corner = [&](Vector2 at) {
        return Vertex{position.PointAt(at), color, uv0.PointAt(at), uv1.PointAt(at)};
    };
    AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
}

}
