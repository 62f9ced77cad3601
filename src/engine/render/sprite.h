#pragma once

#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace Engine {

/// The margins of a picture that keep their size when it is stretched.
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool operator==(const Border&) const = default;
};

/// A rectangle of a texture. Sprites are never rotated, and the mesh of one is always this rectangle: on a texture
/// that kept only its painted block, the rectangle is the whole picture and overhangs the texture, which reads clear
/// past its edges.
class Sprite : public Resource {
public:
    /// At this many pixels to the unit, one pixel of a sprite is one unit of a canvas.
    static constexpr float DefaultPixelsPerUnit = 100;

    /// All of the texture.
    explicit Sprite(const Ref<Texture>& texture);
    /// `rect` and `border` are in the texture's pixels, `pivot` in fractions of `rect`. The rectangle lies inside the
    /// texture, unless the texture is clear outside.
    Sprite(Ref<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = DefaultPixelsPerUnit,
           Border border = {});

    /// A picture below assets/art, such as "icon/mail", or at that very path. docs/ui.md tells how to draw one.
    static Ref<Sprite> LoadResource(std::string_view path);
    /// The SVG file that LoadResource would draw for that path, if it names one.
    static std::optional<ResourceFile> ReadDrawing(std::string_view path);
    /// Plain white, in the built-in atlas.
    static const Ref<Sprite>& White();

    const Ref<Texture>& GetTexture() const { return texture; }
    /// In the texture's pixels.
    Rect TextureRect() const { return rect; }
    /// In fractions of the texture.
    Rect UvRect() const { return uvRect; }
    Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    Border GetBorder() const { return border; }
    /// In world units, around the pivot.
    Rect Bounds() const;
    /// In canvas units.
    Vector2 NativeSize() const { return rect.Size() * (DefaultPixelsPerUnit / pixelsPerUnit); }

private:
    void OnDestroy() override { texture = nullptr; }

    Ref<Texture> texture;
    Rect rect, uvRect;
    Vector2 pivot;
    float pixelsPerUnit;
    Border border;
};

}
