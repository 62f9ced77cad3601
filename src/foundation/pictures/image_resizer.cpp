/*
 * Builds a texture of another size by sampling the source once for each target pixel. Each sample
 * blends the four source pixels around a fractional place, first along two rows and then between
 * them. The colours are gathered row by row and written in one go.
 */
#include "foundation/pictures/image_resizer.h"

namespace Extension::Lumo3D::ImageResizer {

namespace {

Color Sample(const Texture& texture, Vector2 place) {
    const bool repeats = texture.WrapMode() == TextureWrapMode::Repeat;
    const int left = FloorToInt(place.x), bottom = FloorToInt(place.y);
    // In a repeating texture the neighbour of the last column is column 0. Otherwise the index may
    // lie one past the edge, and GetPixel decides what that gives.
    const int right = repeats ? (left + 1) % texture.Width() : left + 1;
    const int top = repeats ? (bottom + 1) % texture.Height() : bottom + 1;
    const auto alongRow = [&](int y) {
        return Color::Lerp(texture.GetPixel(left, y), texture.GetPixel(right, y), place.x - left);
    };
    return Color::Lerp(alongRow(bottom), alongRow(top), place.y - bottom);
}

}

Ref<Texture> ScaleTexture(const Ref<Texture>& source, int targetWidth, int targetHeight) {
    auto scaled = MakeRef<Texture>(targetWidth, targetHeight, source->Format());
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<size_t>(targetWidth) * targetHeight);
    for (int row = 0; row < targetHeight; ++row) {
        for (int column = 0; column < targetWidth; ++column) {
            // Dividing by the full target size keeps the share below 1. Shrinking 4 pixels to 2
            // samples the places 0 and 2.
            const Vector2 share(static_cast<float>(column) / targetWidth, static_cast<float>(row) / targetHeight);
            pixels.push_back(Sample(*source, share * source->Size()));
        }
    }
    scaled->SetPixels({0, 0, targetWidth, targetHeight}, pixels);
    return scaled;
}

}
