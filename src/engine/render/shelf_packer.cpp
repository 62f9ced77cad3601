/*
 * Packs blocks from left to right on shelves stacked from y = 0; a placed block is never moved.
 */
#include "engine/render/shelf_packer.h"

namespace Engine {

std::optional<PixelRect> ShelfPacker::Place(int width, int height) {
    if (width > size) return std::nullopt;
    PixelRect* best = nullptr;
    for (PixelRect& shelf : shelves) {
        const bool fits = shelf.height >= height && shelf.width + width <= size;
        if (fits && (!best || shelf.height < best->height)) best = &shelf;
    }
    const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    // A block 10 high accepts a shelf of 15, but for one of 16 a new shelf is tried first. The
    // tall one still serves when no new shelf fits.
    const bool wasteful = !best || best->height * 2 > height * 3;
    if (wasteful && top + height <= size) best = &shelves.emplace_back(PixelRect{0, top, 0, height});
    if (!best) return std::nullopt;
    return PixelRect{std::exchange(best->width, best->width + width), best->y, width, height};
}

}
