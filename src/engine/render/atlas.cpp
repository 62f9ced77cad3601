#include "engine/render/atlas.h"

#include <algorithm>
#include <unordered_map>

#include <pugixml.hpp>

#include "engine/render/fenced_drawing.h"
#include "engine/render/pictures_ahead.h"
#include "engine/render/shelf_packer.h"
#include "engine/scene/fields.h"

namespace Engine::Atlas {

namespace {

constexpr int PageSize = 2048;
constexpr int LargestSide = 1024;
constexpr int LargestArea = 400 * 400;
/// One pixel of the smallest level of detail. Places are multiples of it, so no level mixes two sprites.
constexpr int Bleed = 4;

struct Page {
    Ref<Texture> texture = MakeRef<Texture>(PageSize, PageSize);
    ShelfPacker packer{PageSize};
};

struct Place {
    Ref<Texture> texture;
    Rect rect;
};

/// What the root element says, in the drawing's units.
struct Header {
    float width = 0;
    float density = 1;
    Vector4 border;
    Vector2 pivot{0.5f, 0.5f};
};

Header ReadHeader(const ResourceFile& svg) {
    pugi::xml_document document;
    if (const auto result = document.load_buffer(svg.bytes.data(), svg.bytes.size()); !result) {
        const std::string_view before = std::string_view(svg.bytes).substr(0, result.offset);
        throw LoadException(svg.name + ":" + std::to_string(std::ranges::count(before, '\n') + 1) + ": " +
                            result.description());
    }
    Header header;
    const auto read = [&](const char* name, auto& value) {
        const auto attribute = document.child("svg").attribute(name);
        if (attribute && !ParseField(attribute.value(), value)) throw LoadException(svg.name + ":1: bad " + name);
    };
    read("width", header.width);
    read("data-density", header.density);
    read("data-border", header.border);
    read("data-pivot", header.pivot);
    if (!(header.width > 0 && header.density > 0)) throw LoadException(svg.name + ":1: the drawing has no width");
    return header;
}

/// Too large for a page of the atlas: such a picture gets a texture of its own.
bool IsKeptApart(int width, int height) {
    return std::max(width, height) > LargestSide || width * height > LargestArea;
}

Place Store(const Ref<Texture>& picture) {
    const int width = picture->Width(), height = picture->Height();
    if (IsKeptApart(width, height)) return {picture, {{}, picture->Size()}};

    static std::vector<Page> pages;
    std::erase_if(pages, [](const Page& page) { return !page.texture; });
    const auto padded = [](int side) { return (side + 3 * Bleed - 1) / Bleed * Bleed; };
    for (size_t i = 0;; ++i) {
        if (i == pages.size()) pages.emplace_back().texture->SetName("atlas " + std::to_string(i));
        if (const auto block = pages[i].packer.Place(padded(width), padded(height))) {
            pages[i].texture->Paste(*picture, block->x + Bleed, block->y + Bleed, Bleed);
            return {pages[i].texture, Rect(block->x + Bleed, block->y + Bleed, width, height)};
        }
    }
}

/// How many pixels wide the drawing is drawn: a downloaded one no larger than the screen (FencedDrawing::DrawnSize).
int PixelWidth(const ResourceFile& svg, const Header& header) {
    const int width = std::max(Math::RoundToInt(header.width * header.density), 1);
    if (!svg.isDownloaded) return width;
    const auto drawn = FencedDrawing::DrawnSize(svg.bytes, width);
    return drawn ? drawn->first : width;
}

/// A picture of its own keeps only its painted block: a layer of a figure is drawn on the figure's whole canvas.
Place Trim(const Ref<Texture>& picture, std::optional<PixelRect> paintedBlock) {
    const auto [trimmed, block] = picture->Trimmed(Bleed, paintedBlock);
    if (!trimmed) return {picture, {{}, picture->Size()}};
    trimmed->SetName(picture->Name());
    return {trimmed, Rect(-block.x, -block.y, picture->Width(), picture->Height())};
}

PixelBuffer DrawWhole(const ResourceFile& svg, int width, bool* isMachineShort = nullptr) {
    return svg.isDownloaded ? FencedDrawing::Draw(svg.bytes, width, svg.drawingBudget, isMachineShort)
                            : Texture::DrawSvg(svg.bytes, width);
}

/// Keyed by the text, since two bundles may each have a drawing of one name.
std::unordered_map<std::string, Place>& Places() {
    static std::unordered_map<std::string, Place> places;
    return places;
}

Place FindOrStore(const ResourceFile& svg, int width) {
    auto& places = Places();
    if (const auto known = places.find(svg.bytes); known != places.end() && known->second.texture) return known->second;

    PixelBuffer ahead = PicturesAhead::Take(svg.bytes, width);
    const std::optional<PixelRect> paintedBlock = ahead.paintedBlock;
    if (ahead.wholeWidth > 0) {
        // A picture of its own, cut to its painted block by the worker that drew it.
        const Rect whole(-paintedBlock->x, -paintedBlock->y, ahead.wholeWidth, ahead.wholeHeight);
        const Ref<Texture> cut = Texture::FromPixels(std::move(ahead));
        cut->SetName(svg.name);
        return {cut, whole};
    }
    bool isMachineShort = false;
    const Ref<Texture> picture = ahead.IsEmpty() ? Texture::FromPixels(DrawWhole(svg, width, &isMachineShort))
                                                 : Texture::FromPixels(std::move(ahead));
    if (!picture && isMachineShort) {
        throw MachineShortException(svg.name + ":1: the machine had no process or memory to draw it just now");
    }
    if (!picture) throw LoadException(svg.name + ":1: the drawing is empty, too large or too costly to draw");
    picture->SetName(svg.name);
    const Place place = Store(picture);
    if (place.texture == picture) return Trim(picture, paintedBlock);
    places[svg.bytes] = place;
    return place;
}

}

int Width(const ResourceFile& svg) { return PixelWidth(svg, ReadHeader(svg)); }

PixelBuffer DrawPixels(const ResourceFile& svg, int width) {
    // Drawn ahead, a drawing that the machine could not draw is drawn again when it is shown.
    PixelBuffer pixels = DrawWhole(svg, width);
    const bool isKeptApart = !pixels.IsEmpty() && IsKeptApart(pixels.width, pixels.height);
    return isKeptApart ? Texture::CutPainted(std::move(pixels), Bleed) : pixels;
}

bool Holds(const std::string& svg) {
    const auto known = Places().find(svg);
    return known != Places().end() && known->second.texture;
}

Ref<Sprite> Draw(const ResourceFile& svg) {
    const Header header = ReadHeader(svg);
    const int width = PixelWidth(svg, header);
    const Place place = FindOrStore(svg, width);
    const float density = width / header.width;
    const Vector4 border = header.border * density;
    auto sprite = MakeRef<Sprite>(place.texture, place.rect, header.pivot, Sprite::DefaultPixelsPerUnit * density,
                                  Border{border.x, border.y, border.z, border.w});
    sprite->SetName("");
    return sprite;
}

}
