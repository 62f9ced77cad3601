#pragma once

#include <optional>

#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "runtime/list.h"

namespace Engine {

struct PackedTextures {
    Ref<Texture> texture;
    /// In fractions of the texture, in the order of the pictures; empty for a missing picture.
    List<Rect> rects;
};

/// Copies the pictures, `padding` pixels apart, into the smallest square that holds them, cut down to the part of it
/// that they use, in steps of 16 pixels. Nothing when one of `maxSize` does not.
std::optional<PackedTextures> PackTextures(const List<Ref<Texture>>& pictures, int padding, int maxSize);

}
