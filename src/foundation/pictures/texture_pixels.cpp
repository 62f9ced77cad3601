/*
 * Answers which channels a texture format uses, tests pixels for transparency by that, and copies
 * a sprite's region into a texture of its own. The channel questions work with masks: a colour is
 * multiplied by ones and zeros, so unused channels drop out.
 */
#include "foundation/pictures/texture_pixels.h"

#include "runtime/format.h"

namespace Extension::Lumo3D::LumoExtension {

namespace {

constexpr Color AlphaOnly(0, 0, 0, 1);

std::string PointText(Vector2 point) { return Format("({0}, {1})", point.x, point.y); }

}

Color GetColorChannel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32: return Color::White();
        case TextureFormat::DistanceField: return AlphaOnly;
    }
    // An unlisted format gets an all-zero mask. Convert then returns clear, and IsTransparent is
    // true for ordinary colours.
    return Color::Clear();
}

Color GetTransparentChannel(TextureFormat format) { return GetColorChannel(format) * AlphaOnly; }

Color Convert(Color color, TextureFormat format) { return color * GetColorChannel(format); }

bool IsTransparent(Color color, TextureFormat format) {
    // The mask removes red, green and blue, so only alpha is compared with 0: a red pixel with
    // alpha 0 counts as transparent.
    return color * GetTransparentChannel(format) == Color::Clear();
}

// Stops at the first pixel that is not transparent. A block whose end lies before its start has no
// pixels and gives true.
bool IsTransparency(const Ref<Texture>& texture, TextureFormat format, int startX, int startY, int endX, int endY) {
    for (int y = startY; y <= endY; ++y) {
        for (int x = startX; x <= endX; ++x) {
            if (!IsTransparent(texture->GetPixel(x, y), format)) return false;
        }
    }
    return true;
}

Ref<Texture> ToTexture2D(const Ref<Sprite>& sprite, Rect addPixels) {
    const Ref<Texture>& source = sprite->GetTexture();
    const Rect own = sprite->TextureRect();
    // The minimum moves the left and bottom edges and the maximum the right and top ones. An
    // `addPixels` with x and y of -1 and a size of 2 by 2 therefore adds one pixel on each side.
    const Rect region = Rect::FromMinMax(own.Min() + addPixels.Min(), own.Max() + addPixels.Max());
    // The caller gets the shared source here, not a copy, so writing to the result would change
    // the sprite's own texture. Only the width is compared.
    if (region.width == source->Width()) return source;

    const PixelRect block{TruncateToInt(region.x), TruncateToInt(region.y), TruncateToInt(region.width),
                          TruncateToInt(region.height)};
    try {
        auto copy = MakeRef<Texture>(block.width, block.height);
        copy->SetPixels({0, 0, block.width, block.height}, source->GetPixels(block));
        return copy;
    } catch (const std::exception& exception) {
        // Replaces the error with one that names the sprite and the region, and appends the first
        // error's description.
        throw Exception(Format("{0}, W:{1}, H:{2}, R:{3}, MIN:{4}, MAX:{5}\nE:{6}", sprite->Name(), block.width,
                               block.height, PointText(region.Min()) + PointText(region.Size()),
                               PointText(region.Min()), PointText(region.Max()), Describe(exception)));
    }
}

}
