#include "engine/render/text/glyph_cache.h"

#include "engine/scene/world.h"
#include "engine/ui/painter.h"
#include "engine/ui/text.h"
#include "runtime/system/busy.h"
#include "tests/support/engine_test.h"

using namespace Engine;

namespace {

constexpr const char* Folder = "/usr/share/fonts/truetype/nanum/";

/// A font of its own, so that none of its glyphs is in the texture yet.
Ref<Font> FreshFont() {
    return MakeRef<Font>(std::string(Folder) + "NanumSquareRoundR.ttf", std::string(Folder) + "NanumSquareRoundB.ttf");
}

/// The glyph's distances as they stand in the texture.
std::vector<uint8_t> Distances(const GlyphCache::Glyph& glyph) {
    const Texture& texture = *GlyphCache::GetTexture();
    const int x = Math::RoundToInt(glyph.uv.x * texture.Width()), y = Math::RoundToInt(glyph.uv.y * texture.Height());
    const int width = Math::RoundToInt(glyph.uv.width * texture.Width());
    const int height = Math::RoundToInt(glyph.uv.height * texture.Height());
    std::vector<uint8_t> distances;
    for (int row = y; row < y + height; ++row) {
        const auto start = texture.Bytes().begin() + static_cast<ptrdiff_t>(row) * texture.Width() + x;
        distances.insert(distances.end(), start, start + width);
    }
    return distances;
}

/// Hangul syllables from the first, in UTF-8.
std::string Syllables(int count) {
    std::string text;
    for (char32_t character = U'가'; character < U'가' + count; ++character) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    return text;
}

using GlyphCacheTest = EngineTest;

}

TEST_F(GlyphCacheTest, GlyphsDrawnAheadAreThoseDrawnAtOnce) {
    // Hangul, Latin, a character that only the fallback font has, and a bold one from a tag.
    const std::string text = "밤A漢 <b>굵</b>";
    const std::pair<char32_t, bool> glyphs[] = {{U'밤', false}, {U'A', false}, {U'漢', false}, {U'굵', true}};
    for (const bool waits : {true, false}) {
        const Ref<Font> ahead = FreshFont(), atOnce = FreshFont();
        GlyphCache::DrawAhead(text, {.font = ahead, .fontStyle = FontStyle::Normal});
        EXPECT_EQ(GlyphCache::Waiting(), 4);
        // Without waiting, some are still being drawn or not begun when they are asked for.
        if (waits) ASSERT_TRUE(Busy::WaitUntilIdle(std::chrono::seconds(10)));
        for (const auto& [character, bold] : glyphs) {
            const GlyphCache::Glyph drawnAhead = GlyphCache::Find(ahead, character, bold);
            const GlyphCache::Glyph drawnAtOnce = GlyphCache::Find(atOnce, character, bold);
            EXPECT_EQ(drawnAhead.quad, drawnAtOnce.quad);
            EXPECT_NE(drawnAhead.uv, drawnAtOnce.uv);
            EXPECT_FALSE(Distances(drawnAhead).empty());
            EXPECT_EQ(Distances(drawnAhead), Distances(drawnAtOnce));
        }
        EXPECT_EQ(GlyphCache::Waiting(), 0);
        // What the texture holds is not drawn again.
        GlyphCache::DrawAhead(text, {.font = ahead, .fontStyle = FontStyle::Normal});
        EXPECT_EQ(GlyphCache::Waiting(), 0);
    }
}

TEST_F(GlyphCacheTest, ATextThatChangesBeforeItIsShownDrawsWhatItShowsThen) {
    const auto text =
        Load<Text>("<Canvas name='canvas' size='1080 1920'><Text name='t' text='별' font='round'/></Canvas>");
    const Ref<Font> serif = Font::LoadResource("serif");
    text->SetFont(serif);
    text->SetFontSize(50);
    text->SetFontStyle(FontStyle::Normal);
    const DrawList& list = Painter::Paint();
    ASSERT_EQ(list.Vertices().size(), 4u);
    const GlyphCache::Glyph shown = GlyphCache::Find(serif, U'별', false);
    EXPECT_EQ(list.Vertices()[0].uv0, shown.uv.Min());
    EXPECT_EQ(list.Vertices()[2].uv0, shown.uv.Max());
    ASSERT_TRUE(Busy::WaitUntilIdle(std::chrono::seconds(10)));
}

TEST_F(GlyphCacheTest, TheWorldsCloseEndsTheWorkOnGlyphsDrawnAheadBeforeTheirFontsCanGo) {
    Ref<Font> font = FreshFont();
    const Handle<Font> watched(font.Get());
    // Far more than the workers draw at once, so that most still wait in the queue when the world closes.
    GlyphCache::DrawAhead(Syllables(600), {.font = font, .fontStyle = FontStyle::Normal});
    EXPECT_EQ(GlyphCache::Waiting(), 600);
    World::Close();
    EXPECT_EQ(GlyphCache::Waiting(), 0);
    EXPECT_TRUE(Busy::WaitUntilIdle(std::chrono::milliseconds(0))) << "no worker is left reading a font";
    font = nullptr;
    EXPECT_FALSE(watched);

    // Drawing ahead goes on in the next world.
    const Ref<Font> next = FreshFont();
    GlyphCache::DrawAhead("별", {.font = next, .fontStyle = FontStyle::Normal});
    ASSERT_TRUE(Busy::WaitUntilIdle(std::chrono::seconds(10)));
    EXPECT_EQ(GlyphCache::Waiting(), 1);
    EXPECT_FALSE(Distances(GlyphCache::Find(next, U'별', false)).empty());
}
