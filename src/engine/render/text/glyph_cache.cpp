#include "engine/render/text/glyph_cache.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/shelf_packer.h"

namespace Engine {

namespace {

constexpr int TextureSize = 2048;
constexpr float Spread = GlyphCache::Spread;

struct State {
    Ref<Texture> texture = MakeRef<Texture>(TextureSize, TextureSize, TextureFormat::DistanceField);
    ShelfPacker packer{TextureSize};
    /// Keyed by twice the character, plus one for bold.
    std::unordered_map<Ref<Font>, std::unordered_map<uint32_t, GlyphCache::Glyph>> glyphs;
};

State& GetState() {
    static State state;
    return state;
}

/// The distance from each pixel's centre to an outline that is given in pixels.
class DistanceField {
public:
    DistanceField(int width, int height)
        : width(width), height(height), squares(width * height, Spread * Spread), crossings(width * height) {}

    void Add(Vector2 from, Vector2 to) {
        const float dx = to.x - from.x, dy = to.y - from.y, inverse = 1 / (dx * dx + dy * dy);
        const int left = std::max<int>(std::min(from.x, to.x) - Spread, 0);
        const int right = std::min<int>(std::max(from.x, to.x) + Spread, width - 1);
        const int bottom = std::max<int>(std::min(from.y, to.y) - Spread, 0);
        const int top = std::min<int>(std::max(from.y, to.y) + Spread, height - 1);
        for (int y = bottom; y <= top; ++y) {
            const float py = y + 0.5f - from.y;
            float* row = &squares[y * width];
            for (int x = left; x <= right; ++x) {
                const float px = x + 0.5f - from.x, along = (px * dx + py * dy) * inverse;
                const float t = along < 0 ? 0 : along > 1 ? 1 : along;
                const float square = (px - t * dx) * (px - t * dx) + (py - t * dy) * (py - t * dy);
                row[x] = square < row[x] ? square : row[x];
            }
            if ((from.y <= y + 0.5f) != (to.y <= y + 0.5f)) {
                const int firstPast = Math::CeilToInt(from.x + py * dx / dy - 0.5f);
                crossings[y * width + std::clamp(firstPast, 0, width - 1)] += dy > 0 ? 1 : -1;
            }
        }
    }

    /// Above the middle value is inside.
    std::vector<uint8_t> ToBytes() const {
        std::vector<uint8_t> bytes(squares.size());
        int winding = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            winding += crossings[i];
            const float distance = std::sqrt(squares[i]) / Spread;
            bytes[i] = static_cast<uint8_t>(128 + (winding != 0 ? distance : -distance) * 127.5f);
        }
        return bytes;
    }

private:
    int width, height;
    std::vector<float> squares;
    std::vector<int> crossings;
};

PixelRect MakeRoom(int width, int height) {
    State& state = GetState();
    if (const auto place = state.packer.Place(width, height)) return *place;
    state = {};
    return state.packer.Place(width, height).value();
}

GlyphCache::Glyph Draw(const std::vector<OutlineEdge>& edges) {
    if (edges.empty()) return {};
    constexpr float Em = GlyphCache::PixelsPerEm;
    Vector2 min = edges[0].to, max = min;
    for (const OutlineEdge& edge : edges) {
        min = {std::min(min.x, edge.to.x), std::min(min.y, edge.to.y)};
        max = {std::max(max.x, edge.to.x), std::max(max.y, edge.to.y)};
    }
    const Vector2 corner = min * Em - Vector2(Spread, Spread);
    const int width = Math::CeilToInt(max.x * Em + Spread - corner.x);
    const int height = Math::CeilToInt(max.y * Em + Spread - corner.y);

    DistanceField field(width, height);
    for (const OutlineEdge& edge : edges) field.Add(edge.from * Em - corner, edge.to * Em - corner);
    const PixelRect place = MakeRoom(width, height);
    GetState().texture->SetBytes(place, field.ToBytes());
    const Vector2 size(width, height);
    return {{corner / Em, size / Em}, {Vector2(place.x, place.y) / TextureSize, size / TextureSize}};
}

}

GlyphCache::Glyph GlyphCache::Find(const Ref<Font>& font, char32_t character, bool bold) {
    const uint32_t key = character * 2 + bold;
    const auto& known = GetState().glyphs[font];
    if (const auto entry = known.find(key); entry != known.end()) return entry->second;
    const Glyph glyph = Draw(font->Outline(character, bold));
    return GetState().glyphs[font][key] = glyph;
}

const Ref<Texture>& GlyphCache::GetTexture() { return GetState().texture; }

}
