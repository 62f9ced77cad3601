#pragma once

#include <vector>

#include "engine/render/affine.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture_pages.h"

namespace Engine {

/// What drawing a mesh does to the stencil buffer, which counts the sprite masks that a pixel lies in.
enum class StencilStep : uint8_t { Draw, EnterMask, LeaveMask };

/// Where a mesh may draw.
struct DrawClip {
    Rect rect;
    uint8_t maskDepth = 0;
    StencilStep step = StencilStep::Draw;

    bool operator==(const DrawClip&) const = default;
};

/// One frame's triangles in screen points, grouped into as few draw calls as the picture allows. It needs no GL, and
/// allocates nothing once it has grown to a frame's size. A small picture that is drawn plainly is drawn from a shared
/// page (`TexturePages`), so that the batch of its page takes the pictures beside it too.
class DrawList {
public:
    struct Batch {
        Ref<Texture> texture;
        Ref<Material> material;
        DrawClip clip;
        uint32_t firstIndex = 0, indexCount = 0;
    };

    void Begin(Vector2 screenSize, Color background);
    /// `bounds` is where the mesh lands on the screen. A batch's texture may be the page that holds `texture`.
    void Add(const Mesh& mesh, const Affine& toScreen, Rect bounds, Color tint, const Ref<Texture>& texture,
             const Ref<Material>& material, const DrawClip& clip);
    /// Puts the indices in the order of the batches.
    void End();

    Vector2 ScreenSize() const { return screenSize; }
    Color Background() const { return background; }
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<Batch>& Batches() const { return batches; }

private:
    struct Item {
        Rect bounds;
        uint32_t firstIndex = 0, indexCount = 0;
        int batch = 0, previousInBatch = -1;
    };

    int FindBatch(Rect bounds, const Ref<Texture>& texture, const Ref<Material>& material, const DrawClip& clip) const;
    /// Where the mesh's pictures lie in a shared page, or null when it is drawn from the texture itself.
    const TexturePages::Place* FindPage(const Mesh& mesh, const Ref<Texture>& texture, const Ref<Material>& material);

    Vector2 screenSize;
    Color background;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> unsortedIndices, indices;
    std::vector<Item> items;
    std::vector<Batch> batches;
    std::vector<int> lastItemOfBatch;
    TexturePages pages;
};

}
