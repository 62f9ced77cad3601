#pragma once

#include "engine/render/sprite.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D {

namespace SpriteExtension {

/// In fractions of the texture; in pixels when there is no texture, and empty when there is no sprite. `pixelOffset`
/// is four insets: x from the left, y from the bottom, width from the right and height from the top. Sprites are never
/// trimmed, so this is always the full rectangle.
Rect GetUVRect(const Ref<Sprite>& sprite, Rect pixelOffset = {});

}

/// A sprite with its UV rectangle, worked out once for widgets that draw their own meshes.
class SpriteCache : public Object {
public:
    SpriteCache() = default;
    explicit SpriteCache(Ref<Sprite> sprite, Vector2 sizeOffset = {}) { Assign(std::move(sprite), sizeOffset); }
    SpriteCache(Ref<Sprite> sprite, Rect pixelOffset, Vector2 sizeOffset = {}) {
        Assign(std::move(sprite), pixelOffset, sizeOffset);
    }

    void Assign(Ref<Sprite> value, Vector2 offset = {}) { Assign(std::move(value), Rect(), offset); }
    void Assign(Ref<Sprite> value, Rect pixelOffset, Vector2 offset = {});

    /// These two accept an empty Ref.
    static Ref<Sprite> ToSprite(const Ref<SpriteCache>& cache) { return cache ? cache->sprite : nullptr; }
    static bool IsValid(const Ref<SpriteCache>& cache) { return bool(ToSprite(cache)); }

    const Ref<Sprite>& GetSprite() const { return sprite; }
    Ref<Texture> GetTexture() const { return sprite ? sprite->GetTexture() : nullptr; }
    Rect UVRect() const { return uvRect; }
    Vector2 SizeOffset() const { return sizeOffset; }
    /// In the texture's pixels, less the offset.
    Vector2 Size() const { return sprite ? sprite->TextureRect().Size() - sizeOffset : Vector2(); }

    std::string ToString() const override;

private:
    Ref<Sprite> sprite;
    Rect uvRect;
    Vector2 sizeOffset;
};

}
