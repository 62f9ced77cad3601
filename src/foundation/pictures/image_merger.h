#pragma once

#include <span>

#include "engine/math/color.h"

// Combines rectangles of pixel arrays in place, bottom row first. Nothing is clipped: a rectangle that leaves its
// array throws before anything is written.
namespace Extension::Lumo3D::ImageMerger {

using Pixels = std::span<Engine::Color32>;
using SourcePixels = std::span<const Engine::Color32>;

/// Each puts the source's rectangle at (srcX, srcY) onto the destination's at (x, y).
using Merge = void(Pixels colors, int colorsWidth, int x, int y, int w, int h, SourcePixels source, int srcX, int srcY,
                   int srcWidth);

/// Plain copies of all four bytes.
Merge SetPixels32_src32;
inline constexpr Merge& SetPixels32_src24 = SetPixels32_src32;
inline constexpr Merge& SetPixels24_src24 = SetPixels32_src32;

/// Blends by the source's alpha, which the result takes.
Merge SetPixels32_AlphaBlending_src32_NoDestAlpha;
/// Adds a premultiplied source as far as the destination is opaque, and keeps the destination's alpha.
Merge SetPixels32_AlphaBlending_src32;
/// Multiplies the two alphas.
Merge SetPixels32_AlphaClip;

/// Makes a border inside the rectangle transparent.
void SetPixels32_Padding(Pixels colors, int colorsWidth, int x, int y, int w, int h, int paddL, int paddT, int paddR,
                         int paddB);

}
