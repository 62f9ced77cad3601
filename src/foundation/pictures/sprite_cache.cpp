/*
 * Works out which part of its texture a sprite covers and keeps the result beside the sprite.
 * Assign is the one place that computes the rectangle, so a cache must be assigned again if the
 * sprite's texture or rectangle changes.
 */
#include "foundation/pictures/sprite_cache.h"

#include "runtime/format.h"

namespace Extension::Lumo3D {

namespace {

std::string QuotedName(const Ref<Resource>& resource) { return resource ? '"' + resource->Name() + '"' : "null"; }

}

Rect SpriteExtension::GetUVRect(const Ref<Sprite>& sprite, Rect pixelOffset) {
    if (!sprite) return {};
    const Vector2 min = sprite->TextureRect().Min() + pixelOffset.Min();
    // The offset's size serves as the right and top insets: a sprite from x = 0 to 10 with an
    // offset of x 2 and width 3 leaves 2 to 7.
    const Vector2 max = sprite->TextureRect().Max() - pixelOffset.Size();
    // Without a texture, dividing by 1 leaves the result in pixels.
    const Vector2 size = sprite->GetTexture() ? sprite->GetTexture()->Size() : Vector2::One();
    return Rect::FromMinMax({min.x / size.x, min.y / size.y}, {max.x / size.x, max.y / size.y});
}

void SpriteCache::Assign(Ref<Sprite> value, Rect pixelOffset, Vector2 offset) {
    sprite = std::move(value);
    // Reads the member, since `value` has been moved from by now.
    uvRect = SpriteExtension::GetUVRect(sprite, pixelOffset);
    sizeOffset = offset;
}

std::string SpriteCache::ToString() const {
    return Format(R"({{"sprite":{0}, "texture":{1}, "uv":[{2}, {3}, {4}, {5}], "offset":[{6}, {7}]}})",
                  QuotedName(sprite), QuotedName(GetTexture()), uvRect.XMin(), uvRect.YMin(), uvRect.XMax(),
                  uvRect.YMax(), sizeOffset.x, sizeOffset.y);
}

}
