/*
 * Builds sprites from a texture or a rectangle of one, and finds pictures by path. The search goes
 * below "art/" first and then to the path itself; at each place an SVG, drawn through the atlas,
 * comes before a picture loaded as a texture of its own.
 */
#include "engine/render/sprite.h"

#include "engine/render/atlas.h"

namespace Engine {

Sprite::Sprite(const Ref<Texture>& texture) : Sprite(texture, {{}, texture->Size()}) {}

Sprite::Sprite(Ref<Texture> source, Rect rect, Vector2 pivot, float pixelsPerUnit, Border border)
    : texture(std::move(source)), rect(rect), pivot(pivot), pixelsPerUnit(pixelsPerUnit), border(border) {
    SetName(texture->Name());
    const Vector2 size = texture->Size();
    const bool isInside = rect.x >= 0 && rect.y >= 0 && rect.XMax() <= size.x && rect.YMax() <= size.y;
    if (rect.IsEmpty() || !(isInside || texture->IsClearOutside())) {
        throw ArgumentOutOfRangeException("A sprite must lie inside its texture: " + Name());
    }
    // Put as a negation so that NaN is refused along with zero and negatives.
    if (!(pixelsPerUnit > 0)) throw ArgumentOutOfRangeException("A sprite needs some pixels to the unit: " + Name());
    uvRect = {rect.x / size.x, rect.y / size.y, rect.width / size.x, rect.height / size.y};
}

Ref<Sprite> Sprite::LoadResource(std::string_view path) {
    for (const std::string& candidate : {"art/" + std::string(path), std::string(path)}) {
        if (const auto drawing = Resources::Read(candidate, {".svg"})) return Atlas::Draw(*drawing);
        if (const auto picture = Texture::LoadResource(candidate)) return MakeRef<Sprite>(picture);
    }
    return nullptr;
}

std::optional<ResourceFile> Sprite::ReadDrawing(std::string_view path) {
    for (const std::string& candidate : {"art/" + std::string(path), std::string(path)}) {
        if (const auto drawing = Resources::Read(candidate, {".svg"})) return drawing;
        // A raster picture here ends the search, since an SVG at the later candidate is not what
        // LoadResource would draw.
        if (Resources::Locate(candidate, {".png", ".jpg"})) return std::nullopt;
    }
    return std::nullopt;
}

const Ref<Sprite>& Sprite::White() {
    static Ref<Sprite> white;
    // OnDestroy clears a sprite's texture, so a destroyed white sprite is drawn anew.
    if (!white || !white->texture) {
        white = Atlas::Draw(
            {"white", ".svg", R"(<svg width="4" height="4"><rect width="4" height="4" fill="#fff"/></svg>)"});
    }
    return white;
}

Rect Sprite::Bounds() const {
    const Vector2 size = rect.Size() / pixelsPerUnit;
    // A 200 by 100 rectangle at 100 pixels to the unit, pivot in the middle, spans (-1, -0.5) to
    // (1, 0.5).
    return {-size * pivot, size};
}

}
