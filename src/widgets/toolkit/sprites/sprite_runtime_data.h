#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/sprite.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D::UI {

/// The outline mesh of one sprite, read once and shared by every list and image that shows it.
class SpriteRuntimeData : public Object {
public:
    explicit SpriteRuntimeData(const Ref<Sprite>& sprite) { Update(sprite); }

    /// Reads the sprite's arrays again; without a sprite they are empty.
    void Update(const Ref<Sprite>& sprite);

    /// In the sprite's units, around its pivot: left-top, right-top, left-bottom, right-bottom.
    const std::vector<Vector2>& Vertices() const { return vertices; }
    const std::vector<Vector2>& UVs() const { return uv; }
    /// Three vertex indices a triangle.
    const std::vector<uint16_t>& Triangles() const { return triangles; }
    int RefCount() const { return refCount; }

    /// Counted entries by sprite, for sprites shown outside any list. Main thread only.
    class Shared {
    public:
        /// Empty for no sprite; otherwise the sprite's entry, made or counted up by one.
        static Ref<SpriteRuntimeData> Regist(const Ref<Sprite>& sprite);
        /// Counts the entry down and removes it at zero. True once nothing holds the sprite, also when nothing did.
        static bool Unregist(const Ref<Sprite>& sprite);
        /// At shutdown. Entries that components still hold stay usable, but are forgotten.
        static void Clear();
        /// Every entry reads its sprite again.
        static void UpdateAll();

        static int Count();
        /// Empty when the sprite has no entry.
        static Ref<SpriteRuntimeData> Find(const Ref<Sprite>& sprite);
    };

private:
    std::vector<Vector2> vertices;
    std::vector<Vector2> uv;
    std::vector<uint16_t> triangles;
    int refCount = 1;
};

}
