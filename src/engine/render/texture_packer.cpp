#include "engine/render/texture_packer.h"

#include <algorithm>

#include "engine/render/shelf_packer.h"

namespace Engine {

namespace {

/// The packed texture's sides are whole steps of this, so that each of its levels of detail halves it evenly.
constexpr int UsedStep = 16;

std::optional<std::vector<PixelRect>> Arrange(const List<Ref<Texture>>& pictures, int bleed, int size) {
    std::vector<int> tallestFirst;
    for (int i = 0; i < pictures.Count(); ++i) {
        if (pictures[i]) tallestFirst.push_back(i);
    }
    std::ranges::stable_sort(tallestFirst, std::greater(), [&](int i) { return pictures[i]->Height(); });

    ShelfPacker packer(size);
    std::vector<PixelRect> places(pictures.Count());
    for (int i : tallestFirst) {
        const int width = pictures[i]->Width(), height = pictures[i]->Height();
        const auto place = packer.Place(width + 2 * bleed, height + 2 * bleed);
        if (!place) return std::nullopt;
        places[i] = {place->x + bleed, place->y + bleed, width, height};
    }
    return places;
}

}

std::optional<PackedTextures> PackTextures(const List<Ref<Texture>>& pictures, int padding, int maxSize) {
    const int bleed = (std::max(padding, 0) + 1) / 2;
    maxSize = std::clamp(maxSize, 1, Texture::MaxSize);
    int size = std::min(32, maxSize);
    auto places = Arrange(pictures, bleed, size);
    while (!places && size < maxSize) {
        size = std::min(size * 2, maxSize);
        places = Arrange(pictures, bleed, size);
    }
    if (!places) return std::nullopt;

    // The square is cut down to the columns and rows that the pictures use: a chapter's atlas leaves much of its
    // square clear, and every pixel of it is cleared, written, uploaded and read again.
    int usedWidth = 1, usedHeight = 1;
    for (int i = 0; i < pictures.Count(); ++i) {
        if (!pictures[i]) continue;
        const PixelRect place = (*places)[i];
        usedWidth = std::max(usedWidth, place.x + place.width + bleed);
        usedHeight = std::max(usedHeight, place.y + place.height + bleed);
    }
    const auto cut = [size](int used) { return std::min(size, (used + UsedStep - 1) / UsedStep * UsedStep); };
    const int width = cut(usedWidth), height = cut(usedHeight);

    PackedTextures packed{.texture = MakeRef<Texture>(width, height)};
    for (int i = 0; i < pictures.Count(); ++i) {
        const PixelRect place = (*places)[i];
        if (pictures[i]) packed.texture->Paste(*pictures[i], place.x, place.y, bleed);
        packed.rects.Add({static_cast<float>(place.x) / width, static_cast<float>(place.y) / height,
                          static_cast<float>(place.width) / width, static_cast<float>(place.height) / height});
    }
    return packed;
}

}
