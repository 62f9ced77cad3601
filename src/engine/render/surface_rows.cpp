#include "engine/render/surface_rows.h"

#include <cstring>
#include <limits>
#include <memory>

#include <SDL_image.h>

namespace Engine::SurfaceRows {

SDL_Surface* DrawSvg(std::string_view svg, int width, int height) {
    if (svg.empty() || svg.size() > std::numeric_limits<int>::max()) return nullptr;
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), SDL_RWclose);
    // Given both sides, the library scales the drawing to fit inside them: should it ever read a size other than ours,
    // it still draws no more than was checked.
    return stream ? IMG_LoadSizedSVG_RW(stream.get(), width, height) : nullptr;
}

bool CopyRgba(SDL_Surface* surface, uint8_t* out) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return false;
    const size_t pitch = static_cast<size_t>(rgba->w) * 4;
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(out + (rgba->h - 1 - row) * pitch, static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    pitch);
    }
    return true;
}

}
