#include "engine/render/draw_list.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr int BatchesToLookBack = 24;

}

void DrawList::Begin(Vector2 size, Color color) {
    screenSize = size;
    background = color;
    vertices.clear();
    unsortedIndices.clear();
    items.clear();
    batches.clear();
    lastItemOfBatch.clear();
    pages.Sweep();
}

void DrawList::Add(const Mesh& mesh, const Affine& toScreen, Rect bounds, Color tint, const Ref<Texture>& texture,
                   const Ref<Material>& material, const DrawClip& clip) {
    bounds = bounds.Intersection(clip.rect);
    const TexturePages::Place* page = FindPage(mesh, texture, material);
    const Ref<Texture>& drawn = page ? page->page : texture;
    int batch = FindBatch(bounds, drawn, material, clip);
    if (batch < 0) {
        batch = static_cast<int>(batches.size());
        batches.push_back({drawn, material, clip});
        lastItemOfBatch.push_back(-1);
    }
    const uint32_t firstVertex = vertices.size(), firstIndex = unsortedIndices.size(), count = mesh.indices.size();
    items.push_back({bounds, firstIndex, count, batch, lastItemOfBatch[batch]});
    lastItemOfBatch[batch] = static_cast<int>(items.size()) - 1;
    batches[batch].indexCount += count;

    vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    const bool isTinted = tint != Color::White();
    for (Vertex& vertex : std::span(vertices).subspan(firstVertex)) {
        vertex.position = toScreen.Apply(vertex.position);
        if (isTinted) vertex.color = Color(vertex.color) * tint;
        if (page) vertex.uv0 = page->offset + vertex.uv0 * page->scale;
    }
    unsortedIndices.insert(unsortedIndices.end(), mesh.indices.begin(), mesh.indices.end());
    for (uint32_t& index : std::span(unsortedIndices).subspan(firstIndex)) index += firstVertex;
}

// A clamped picture reads its edge past its uv range, but a page would read the neighbouring slot there.
const TexturePages::Place* DrawList::FindPage(const Mesh& mesh, const Ref<Texture>& texture,
                                              const Ref<Material>& material) {
    if (!texture || !TexturePages::Fits(*texture) || !material->GetShader()->SamplesUv0AsGiven()) return nullptr;
    const bool staysInside = std::ranges::all_of(mesh.vertices, [](const Vertex& vertex) {
        return vertex.uv0.x >= 0 && vertex.uv0.x <= 1 && vertex.uv0.y >= 0 && vertex.uv0.y <= 1;
    });
    return staysInside ? pages.Find(texture) : nullptr;
}

// A mesh may join an earlier batch as long as it covers nothing that was added in between. It joins the earliest it
// may: a row of cards, each a frame under a picture of its own under a badge, then puts every frame into the first
// card's batch, where the next card's picture can go over it, instead of into the first badge's batch, which that
// picture could not pass.
int DrawList::FindBatch(Rect bounds, const Ref<Texture>& texture, const Ref<Material>& material,
                        const DrawClip& clip) const {
    const int last = static_cast<int>(batches.size()) - 1;
    int found = -1;
    for (int i = last; i >= 0 && i > last - BatchesToLookBack; --i) {
        const Batch& batch = batches[i];
        if (batch.texture == texture && batch.material == material && batch.clip == clip) found = i;
        for (int item = lastItemOfBatch[i]; item >= 0; item = items[item].previousInBatch) {
            if (items[item].bounds.Overlaps(bounds)) return found;
        }
    }
    return found;
}

void DrawList::End() {
    uint32_t next = 0;
    for (Batch& batch : batches) {
        batch.firstIndex = next;
        next += std::exchange(batch.indexCount, 0);
    }
    indices.resize(next);
    for (const Item& item : items) {
        Batch& batch = batches[item.batch];
        std::copy_n(unsortedIndices.data() + item.firstIndex, item.indexCount,
                    indices.data() + batch.firstIndex + batch.indexCount);
        batch.indexCount += item.indexCount;
    }
}

}
