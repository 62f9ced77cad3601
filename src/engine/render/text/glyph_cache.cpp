#include "engine/render/text/glyph_cache.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <unordered_map>

#include "engine/render/drawn_ahead.h"
#include "engine/render/shelf_packer.h"
#include "engine/render/text/rich_text.h"
#include "engine/scene/world.h"
#include "runtime/system/thread_pool.h"

namespace Engine {

namespace {

constexpr int TextureSize = 2048;
constexpr float Spread = GlyphCache::Spread;
constexpr float Em = GlyphCache::PixelsPerEm;

uint32_t KeyOf(char32_t character, bool bold) { return character * 2 + bold; }

struct State {
    Ref<Texture> texture = MakeRef<Texture>(TextureSize, TextureSize, TextureFormat::DistanceField);
    ShelfPacker packer{TextureSize};
    /// Keyed by KeyOf.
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

/// A glyph's distances before they have a place in the texture. Its corner is in pixels from the pen's place; an empty
/// one is a blank.
struct Drawn {
    Vector2 corner;
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
};

/// Needs nothing but the outline, so any thread can draw.
Drawn DrawDistances(const std::vector<OutlineEdge>& edges) {
    if (edges.empty()) return {};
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
    return {corner, width, height, field.ToBytes()};
}

GlyphCache::Glyph Place(const Drawn& drawn) {
    if (drawn.width == 0) return {};
    const PixelRect place = MakeRoom(drawn.width, drawn.height);
    GetState().texture->SetBytes(place, drawn.bytes);
    const Vector2 size(drawn.width, drawn.height);
    return {{drawn.corner / Em, size / Em}, {Vector2(place.x, place.y) / TextureSize, size / TextureSize}};
}

/// One glyph drawn on a worker, shared with it, so it holds no Ref. Its font is held by the entry that waits for it,
/// which goes only once the glyph is drawn or taken, or once the jobs that would draw it are cancelled.
class AheadGlyph {
public:
    AheadGlyph(const Font& font, char32_t character, bool bold) : font(font), character(character), bold(bold) {}

    /// Whoever comes first draws it; a later caller leaves it.
    void DrawUnlessTaken() {
        ahead.DrawUnlessTaken([this]() -> std::optional<Drawn> {
            try {
                return DrawDistances(font.Outline(character, bold));
            } catch (const std::exception&) {
                // The main thread draws it again, and learns there what is wrong.
                return std::nullopt;
            }
        });
    }

    /// Left undrawn, unless someone has begun on it; a worker that comes to it later passes it by.
    void GiveUp() { ahead.GiveUp(); }
    bool IsDrawn() const { return ahead.IsDrawn(); }

    /// Main thread, once: drawn here if no worker has begun on it, waited for if one has. Empty if it failed.
    std::optional<Drawn> Take() {
        DrawUnlessTaken();
        return ahead.Wait();
    }

private:
    const Font& font;
    const char32_t character;
    const bool bold;
    DrawnAhead<std::optional<Drawn>> ahead;
};

/// The glyphs drawn or being drawn ahead and not yet placed. A fresh texture keeps them: they have no place yet.
class Ahead {
public:
    using Clock = std::chrono::steady_clock;

    Ahead() {
        // Made before it, the fonts that its workers read are destroyed after it at the program's end, and so after
        // its jobs are cancelled.
        Font::Default();
        Font::Fallback();
        made = this;
    }
    ~Ahead() {
        Clear();
        made = nullptr;
    }
    Ahead(const Ahead&) = delete;

    /// Null before any text is drawn ahead or found.
    static Ahead* Made() { return made; }

    void Start(const Ref<Font>& font, std::span<const StyledCharacter> characters) {
        const auto known = GetState().glyphs.find(font);
        const Clock::time_point now = Clock::now();
        std::vector<std::shared_ptr<AheadGlyph>> batch;
        for (const StyledCharacter& character : characters) {
            if (character.code <= ' ') continue;
            const bool bold = IsBold(character.style);
            const uint32_t key = KeyOf(character.code, bold);
            if (known != GetState().glyphs.end() && known->second.contains(key)) continue;
            const auto [entry, isNew] = waiting.try_emplace({font.Get(), key});
            if (!isNew) continue;
            entry->second = {font, std::make_shared<AheadGlyph>(*font, character.code, bold), now};
            batch.push_back(entry->second.glyph);
        }
        if (!batch.empty()) {
            jobs.Run([batch = std::move(batch)] {
                for (const std::shared_ptr<AheadGlyph>& glyph : batch) glyph->DrawUnlessTaken();
            });
        }
        Forget(now);
    }

    int Count() const { return static_cast<int>(waiting.size()); }

    /// Drops the drawings that nobody took and the jobs that have not drawn them yet, waiting for those that are
    /// drawing: the world that asked for them has closed.
    void Clear() {
        // Given up first, so that a worker in the middle of a batch stops after the glyph that it is drawing.
        for (const auto& [key, entry] : waiting) entry.glyph->GiveUp();
        jobs.Cancel();
        waiting.clear();
    }

    /// Empty when it was never started.
    std::optional<Drawn> Take(const Font& font, uint32_t key) {
        if (waiting.empty()) return {};
        const auto found = waiting.find({&font, key});
        if (found == waiting.end()) return {};
        // Its font stays held until a worker that is drawing it is done.
        const Entry entry = std::move(found->second);
        waiting.erase(found);
        return entry.glyph->Take();
    }

private:
    /// Long enough for a page that is built in one frame to be shown in a later one.
    static constexpr Clock::duration Kept = std::chrono::seconds(10);

    struct Key {
        const Font* font;
        uint32_t key;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.font) ^ (static_cast<size_t>(key.key) * 0x9E3779B97F4A7C15u);
        }
    };
    struct Entry {
        /// Keeps the font alive while a worker reads it.
        Ref<Font> font;
        std::shared_ptr<AheadGlyph> glyph;
        Clock::time_point started;
    };

    static ThreadPool& Workers() {
        static ThreadPool& workers =
            *new ThreadPool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 2, 2, 4), "glyphs");
        return workers;
    }

    /// Drops drawings that nobody took, at most once a second.
    void Forget(Clock::time_point now) {
        if (now - lastForgotten < std::chrono::seconds(1)) return;
        lastForgotten = now;
        std::erase_if(waiting, [&](const auto& entry) {
            return now - entry.second.started > Kept && entry.second.glyph->IsDrawn();
        });
    }

    static inline Ahead* made = nullptr;

    std::unordered_map<Key, Entry, Hash> waiting;
    Clock::time_point lastForgotten;
    /// Last, so that its jobs are cancelled before the entries let go of their fonts.
    JobGroup jobs{Workers()};
};

Ahead& GetAhead() {
    static Ahead ahead;
    return ahead;
}

const PhaseHook forget(Phase::Close, [] {
    if (Ahead* const ahead = Ahead::Made()) ahead->Clear();
});

}

GlyphCache::Glyph GlyphCache::Find(const Ref<Font>& font, char32_t character, bool bold) {
    const uint32_t key = KeyOf(character, bold);
    const auto& known = GetState().glyphs[font];
    if (const auto entry = known.find(key); entry != known.end()) return entry->second;
    std::optional<Drawn> drawn = GetAhead().Take(*font, key);
    if (!drawn) drawn = DrawDistances(font->Outline(character, bold));
    const Glyph glyph = Place(*drawn);
    return GetState().glyphs[font][key] = glyph;
}

void GlyphCache::DrawAhead(std::string_view text, const TextStyle& style) {
    // Loaded here, so that no worker loads it.
    Font::Fallback();
    static std::vector<StyledCharacter> characters;
    ReadRichText(text, style, characters);
    GetAhead().Start(style.font ? style.font : Font::Default(), characters);
}

int GlyphCache::Waiting() { return GetAhead().Count(); }

const Ref<Texture>& GlyphCache::GetTexture() { return GetState().texture; }

}
