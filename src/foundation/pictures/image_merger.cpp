/*
 * Copies, blends, masks and trims rectangles inside flat pixel arrays. Each operation wraps its
 * arrays in Blocks, which check the bounds once, and then visits the destination pixel by pixel
 * with a small function that computes the new colour. The merges share the same w and h for source
 * and destination, so nothing is scaled.
 */
#include "foundation/pictures/image_merger.h"

#include "foundation/namespaces.h"
#include "runtime/exception.h"

namespace Extension::Lumo3D::ImageMerger {

namespace {

// About 1/255, which turns a byte into a share from 0 to 1.
constexpr float PerByte = 0.003921569f;

// A view of a rectangle in a pixel array whose rows are `width` long. It owns no pixels, so the
// array must outlive it. Once built, At does no further checks and relies on the constructor's.
template <class Pixel>
class Block {
public:
    Block(std::span<Pixel> pixels, int width, int x, int y, int w, int h) : w(w), h(h), width(width) {
        // An empty rectangle is accepted wherever it lies; ForEach then visits nothing.
        if (w <= 0 || h <= 0) return;
        // One past the last pixel's index: for width 10, x 2, y 1, w 3 and h 2 it is 2 * 10 + 2 +
        // 3 = 25. The 64-bit sum cannot wrap around and slip past the check.
        const int64_t end = (int64_t{y} + h - 1) * width + x + w;
        if (x < 0 || y < 0 || int64_t{x} + w > width || end > std::ssize(pixels)) {
            throw ArgumentOutOfRangeException("The rectangle does not lie inside the pixels.");
        }
        fromCorner = pixels.subspan(static_cast<size_t>(y) * width + x);
    }

    Pixel& At(int column, int row) const { return fromCorner[static_cast<size_t>(row) * width + column]; }

    void ForEach(auto visit) const {
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) visit(At(column, row), column, row);
        }
    }

private:
    std::span<Pixel> fromCorner;
    int w, h, width;
};

// Both Blocks are built before this runs, so a bad source rectangle throws while the destination
// is still untouched. Pixels are read and written in one pass, so if both spans share an array,
// later reads can see pixels already written.
void Combine(const Block<Color32>& to, const Block<const Color32>& from, auto combine) {
    to.ForEach([&](Color32& pixel, int column, int row) { pixel = combine(pixel, from.At(column, row)); });
}

// The lower colour is weighted by what the upper alpha leaves over, while the caller chooses the
// weight of the upper colour and the resulting alpha. For 101 under 200 with alpha 51 and an
// overShare of 0.2, the result is 40 + 80.8, cut to 120.
Color32 Mix(Color32 under, Color32 over, float overShare, uint8_t alpha) {
    const float underShare = 1 - over.a * PerByte;
    const auto mix = [&](uint8_t low, uint8_t high) {
        return TruncateToInt<uint8_t>(high * overShare + low * underShare);
    };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), alpha};
}

}

void SetPixels32_src32(Pixels colors, int colorsWidth, int x, int y, int w, int h, SourcePixels source, int srcX,
                       int srcY, int srcWidth) {
    Combine({colors, colorsWidth, x, y, w, h}, {source, srcWidth, srcX, srcY, w, h},
            [](Color32, Color32 over) { return over; });
}

void SetPixels32_AlphaBlending_src32_NoDestAlpha(Pixels colors, int colorsWidth, int x, int y, int w, int h,
                                                 SourcePixels source, int srcX, int srcY, int srcWidth) {
    Combine({colors, colorsWidth, x, y, w, h}, {source, srcWidth, srcX, srcY, w, h},
            [](Color32 under, Color32 over) { return Mix(under, over, over.a * PerByte, over.a); });
}

void SetPixels32_AlphaBlending_src32(Pixels colors, int colorsWidth, int x, int y, int w, int h, SourcePixels source,
                                     int srcX, int srcY, int srcWidth) {
    Combine({colors, colorsWidth, x, y, w, h}, {source, srcWidth, srcX, srcY, w, h}, [](Color32 under, Color32 over) {
        // A source pixel with alpha 0 may still carry colour, which the premultiplied sum would
        // add; leaving early keeps the destination as it was.
        return over.a == 0 ? under : Mix(under, over, under.a * PerByte, under.a);
    });
}

void SetPixels32_AlphaClip(Pixels colors, int colorsWidth, int x, int y, int w, int h, SourcePixels source, int srcX,
                           int srcY, int srcWidth) {
    Combine({colors, colorsWidth, x, y, w, h}, {source, srcWidth, srcX, srcY, w, h}, [](Color32 under, Color32 mask) {
        // Alphas 200 and 128 give 100.4, cut to 100. The destination keeps its colour, and the
        // mask's colour is ignored.
        under.a = TruncateToInt<uint8_t>(under.a * (mask.a * PerByte));
        return under;
    });
}

void SetPixels32_Padding(Pixels colors, int colorsWidth, int x, int y, int w, int h, int paddL, int paddT, int paddR,
                         int paddB) {
    Block(colors, colorsWidth, x, y, w, h).ForEach([&](Color32& pixel, int column, int row) {
        // Row 0 is the bottom one, so paddB cuts the low rows and paddT the high ones. With w = 5
        // and paddR = 1 only column 4 is cut. Just the alpha is cleared; the colour stays.
        if (column < paddL || w - column <= paddR || row < paddB || h - row <= paddT) pixel.a = 0;
    });
}

}
