/*
 * Adds shadows and outlines by appending recoloured copies of a graphic's own vertices to its
 * mesh. The setters store the new value and mark the graphic when it differs from the old one, so
 * that ModifyMesh runs on a rebuilt mesh.
 */
#include "engine/ui/mesh_effect.h"

namespace Engine {

REGISTER_COMPONENT(MeshEffect);
REGISTER_COMPONENT(Shadow, color, distance, useGraphicAlpha);
REGISTER_COMPONENT(Outline);

void MeshEffect::MarkGraphicDirty() {
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void Shadow::SetEffectColor(Color value) {
    if (std::exchange(color, value) != value) MarkGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 value) {
    if (std::exchange(distance, value) != value) MarkGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    if (std::exchange(useGraphicAlpha, value) != value) MarkGraphicDirty();
}

void Shadow::ModifyMesh(Mesh& mesh, const Graphic&) { AddCopies(mesh, {distance}, 0); }

void Shadow::AddCopies(Mesh& mesh, std::initializer_list<Vector2> offsets, float spread) const {
    // Counted before anything is added, so that later copies repeat the original and not the
    // copies before them.
    const size_t vertexCount = mesh.vertices.size(), indexCount = mesh.indices.size();
    for (Vector2 offset : offsets) {
        const uint32_t first = mesh.vertices.size();
        for (size_t i = 0; i < vertexCount; ++i) {
            Vertex copy = mesh.vertices[i];
            copy.position += offset;
            copy.color = color.WithAlpha(useGraphicAlpha ? color.a * copy.color.a / 255 : color.a);
            copy.uv1.x += copy.uv1.y * spread;
            mesh.vertices.push_back(copy);
        }
        for (size_t i = 0; i < indexCount; ++i) mesh.indices.push_back(first + mesh.indices[i]);
    }
    // The copies' indices must come first for the copies to lie behind. A quad with four offsets
    // has 30 indices: the 24 of the copies move ahead of the original 6.
    std::ranges::rotate(mesh.indices, mesh.indices.begin() + indexCount);
}

void Outline::ModifyMesh(Mesh& mesh, const Graphic& graphic) {
    const float x = std::abs(EffectDistance().x), y = std::abs(EffectDistance().y);
    // A distance field needs one thickened copy in place; other textures get four copies pushed
    // out to the corners.
    if (graphic.MainTexture()->Format() == TextureFormat::DistanceField) {
        AddCopies(mesh, {Vector2()}, std::max(x, y));
    } else {
        AddCopies(mesh, {{x, y}, {x, -y}, {-x, y}, {-x, -y}}, 0);
    }
}

}
