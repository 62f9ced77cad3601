#include <random>

#include <SDL_image.h>

#include "engine/render/texture.h"
#include "tests/support/engine_test.h"

using namespace Engine;

namespace {

using Size = std::pair<int64_t, int64_t>;

/// The size that the drawing library itself draws it at, or nothing when it draws nothing.
std::optional<Size> DrawnByTheLibrary(std::string_view svg) {
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, 0, 0);
    SDL_RWclose(stream);
    if (!surface) return std::nullopt;
    const Size size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

}

TEST(SvgSize, ReadsTheSizeThatTheLibraryDrawsAt) {
    // Each is read otherwise by an XML reader, or by one that takes the first root it finds and the first of two
    // attributes; the library draws each at its size here, at most a few hundred pixels.
    const char* const cases[] = {
        R"(<svg width="16" height="16"/>)",
        R"(<!-- <svg width="16" height="16"> --><svg width="160" height="170"/>)",
        R"(<!-- a > <svg width="16" height="16"> --><svg width="150" height="140"/>)",
        R"(<![CDATA[ <svg width="16" height="16"> ]]><svg width="30" height="40"/>)",
        R"(<?xml version="1.0"?><svg width="3" height="4"/>)",
        R"(<svg width="16" height="16" width="160" height="170"/>)",
        R"(<svg width="16" height="16"><svg width="160" height="170"/></svg>)",
        R"(<svg width="16" height="16"><defs><g><svg width="99" height="99"/></g></defs><svg width="7" height="8"/></svg>)",
        R"(<svg width="16" height="16"><defs><defs></defs><svg width="99" height="99"/></defs></svg>)",
        R"(<svg width="16" height="16"><defs/><svg width="160" height="170"/></svg>)",
        R"(<svg width="16" height="16"><defs /><svg width="160" height="170"/></svg>)",
        R"(<svgx width="16" height="16"/><svg:svg width="9" height="9"/><svg width="3" height="4"/>)",
        R"(<svg width="5" height="6"/><svg width="0" height="7" viewBox="0 0 30 40"/>)",
        R"(<svg viewBox="0 0 30 40"/><svg viewBox="0 0 50"/>)",
        R"(<svg viewBox="0 0 50 60"><svg viewBox="0 0 70 80"/></svg>)",
        R"(<svg width="50%" height="16" viewBox="0,0,30,40"/>)",
        R"(<svg width="16foo" height="16 px" viewBox="0 0 30 40"/>)",
        R"(<svg width="16mmx" height="1e" viewBox="0 0 30 40"/>)",
        R"(<svg width="10mm" height="2.54cm"/>)",
        R"(<svg width="72pt" height="6pc"/>)",
        R"(<svg width="16.2" height="+1.67e1"/>)",
        R"(<svg width=16 height="16" viewBox="0 0 30 40"/>)",
        R"(<svg foo width="16" height="4" viewBox="0 0 30 40"/>)",
        R"(<svg <svg width="99" height="99" viewBox="0 0 30 40">)",
        R"(<svg width="3" height="4"/ width="99">)",
        "< svg\nwidth='3'\theight = \"4\">",
        R"(<svg width="16" height="16"><![CDATA[ x ]]><svg width="99" height="99"/></svg>)",
        R"(<svg width="16" height="16"/><svg width="99"/>)",
        R"(<svg width="16" height="16"/><svg width="99")",
    };
    for (const char* svg : cases) EXPECT_EQ(Texture::DeclaredSize(svg), DrawnByTheLibrary(svg)) << svg;

    // What the library draws nothing of, or sizes by its shapes or a font, is not drawn.
    const char* const refused[] = {
        R"(<svg width="-16" height="16"/>)",
        R"(<svg width=" 16" height="16"/>)",
        R"(<svg viewBox="  0 0 50 60"/>)",
        R"(<svg width="1e400" height="5"/>)",
        R"(<svg title="a>b" width="5" height="6" viewBox="0 0 30 40">)",
        R"(<svg height="16"><rect width="30" height="30"/></svg>)",
        R"(<svg width="16em" height="16em" viewBox="0 0 30 40"/>)",
        R"(<svg font-size="10" width="16em" height="16em" viewBox="0 0 16 16"/>)",
        R"(<g font-size="10"><svg width="2ex" height="1em"/></g>)",
    };
    for (const char* svg : refused) {
        EXPECT_EQ(Texture::DeclaredSize(svg), std::nullopt) << svg;
        EXPECT_TRUE(Texture::DrawSvg(svg).IsEmpty()) << svg;
    }
}

TEST(SvgSize, AgreesWithTheLibraryOnDrawingsPutTogetherAtRandom) {
    // Elements and attributes that readers tend to take apart differently, in any order and number.
    const std::vector<std::string> attributes = {
        " width=\"12\"", " height='34'", " width=\"5mm\"", " height=\"2in\"", " width=\"50%\"", " height=\"3em\"",
        " width = \"70px\"", " height=\"0\"", " width=\"-8\"", " height=\"1.5e2\"", " viewBox=\"0 0 90 80\"",
        " viewBox=\"1,2,30\"", " viewBox='0 0 200 100'", " font-size=\"4\"", " x", " width=60", "/",
    };
    const std::vector<std::string> around = {
        "<!-- ", " -->", "<!-- > -->", "<![CDATA[ ", " ]]>", "<defs>", "</defs>", "<defs/>", "<defs />", "<g>", "</g>",
        "<rect width='40' height='30'/>", "</svg>", "<svgx width='9' height='9'/>", "\n", ">",
    };
    const auto pick = [](std::mt19937& random, const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    std::mt19937 random(69);
    int drawn = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string svg;
        for (int count = std::uniform_int_distribution(1, 6)(random); count > 0; --count) {
            if (random() % 2) {
                svg += pick(random, around);
                continue;
            }
            svg += "<svg";
            for (int more = std::uniform_int_distribution(1, 4)(random); more > 0; --more) svg += pick(random, attributes);
            svg += ">";
        }
        // Refusing is allowed, since nothing is drawn then; reading another size is not. (The library is only asked
        // about what is read: it leaks its parse of a drawing that it draws nothing of.)
        const std::optional<Size> read = Texture::DeclaredSize(svg);
        if (!read) continue;
        EXPECT_EQ(read, DrawnByTheLibrary(svg)) << svg;
        ++drawn;
    }
    EXPECT_GT(drawn, 200);
}
