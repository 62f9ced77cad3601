#pragma once

#include <optional>
#include <vector>

#include "engine/render/texture.h"

namespace Engine {

/// Finds room for blocks in a square, one at a time, on shelves of blocks of about one height.
class ShelfPacker {
public:
    explicit ShelfPacker(int size) : size(size) {}

    /// Nothing when no room is left.
    std::optional<PixelRect> Place(int width, int height);

private:
    /// Each shelf's `width` is the part of it that is taken.
    std::vector<PixelRect> shelves;
    int size;
};

}
