/*
 * Measures characters and gives their outlines as straight edges, both in fractions of the em,
 * with FreeType reading the font files. A Font holds a regular and a bold Face, and its questions
 * about a character go through FaceWith, which chooses between its own face and the fallback
 * font's of the same weight. A Face keeps the metrics it has read but builds an outline anew on
 * every call. Its mutex makes threads that share it take turns.
 */
#include "engine/render/text/font.h"

#include <mutex>
#include <unordered_map>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

namespace Engine {

namespace {

constexpr const char* FontFolder = "/usr/share/fonts/truetype/nanum/";
// Must match a name in Families: LoadResource gives null for others, and FaceWith dereferences the
// result.
constexpr const char* FallbackName = "gothic";

struct Family {
    const char *name, *regularFile, *boldFile;
};

constexpr Family Families[] = {
    {"round", "NanumSquareRoundR.ttf", "NanumSquareRoundB.ttf"},
    {"square", "NanumSquareR.ttf", "NanumSquareB.ttf"},
    {"gothic", "NanumGothic.ttf", "NanumGothicBold.ttf"},
    {"serif", "NanumMyeongjo.ttf", "NanumMyeongjoBold.ttf"},
};

/// Turns the curves that FreeType reports into straight edges.
struct Flattener {
    static Flattener& Of(void* user) { return *static_cast<Flattener*>(user); }
    Vector2 Point(const FT_Vector* point) const { return Vector2(point->x, point->y) / unitsPerEm; }

    // Drops edges of no length and moves the pen on. The 0 tells FreeType to carry on with the
    // outline.
    int LineTo(Vector2 to) {
        if (to != pen) edges.push_back({std::exchange(pen, to), to});
        return 0;
    }

    int CurveTo(Vector2 first, Vector2 second, Vector2 to) {
        const Vector2 from = pen;
        // How far the control points are from evenly spaced on a straight line, where it is 0 and
        // one edge is enough. A bend of 0.05 gives the root of 20, about 4.47, hence 5 edges; 12
        // is the most.
        const float bend = (from - first * 2 + second).Magnitude() + (first - second * 2 + to).Magnitude();
        const int steps = Math::Clamp(Math::CeilToInt(std::sqrt(bend * 400)), 1, 12);
        for (int step = 1; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps, s = 1 - t;
            LineTo(from * (s * s * s) + first * (3 * s * s * t) + second * (3 * s * t * t) + to * (t * t * t));
        }
        // The end point is used as given, not computed, so rounding cannot open a gap before the
        // next edge.
        return LineTo(to);
    }

    float unitsPerEm = 1;
    Vector2 pen;
    std::vector<OutlineEdge> edges;
};

constexpr FT_Outline_Funcs FlattenerCalls = {
    .move_to =
        [](const FT_Vector* to, void* user) {
            // Only the pen moves, with no edge added: FreeType itself closes each contour with a
            // line back to its start.
            Flattener::Of(user).pen = Flattener::Of(user).Point(to);
            return 0;
        },
    .line_to = [](const FT_Vector* to,
                  void* user) { return Flattener::Of(user).LineTo(Flattener::Of(user).Point(to)); },
    .conic_to =
        [](const FT_Vector* control, const FT_Vector* to, void* user) {
            Flattener& self = Flattener::Of(user);
            // A quadratic curve is exactly the cubic whose control points lie two thirds of the
            // way from each end to its single control point.
            const Vector2 pull = self.Point(control) * 2;
            return self.CurveTo((self.pen + pull) / 3, (self.Point(to) + pull) / 3, self.Point(to));
        },
    .cubic_to =
        [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
            Flattener& self = Flattener::Of(user);
            return self.CurveTo(self.Point(first), self.Point(second), self.Point(to));
        },
};

}

// One font file, opened in a FreeType library of its own, so that faces share no FreeType state
// and one mutex for each is enough.
class Font::Face {
public:
    explicit Face(const std::string& file) {
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), 0, &face) != 0) {
            // The destructor does not run when the constructor throws, so the library is released
            // here; that closes its faces too.
            FT_Done_FreeType(library);
            throw IOException("The font " + file + " cannot be read");
        }
    }
    ~Face() { FT_Done_FreeType(library); }
    Face(const Face&) = delete;

    struct Metrics {
        bool isPresent = false;
        float advance = 0;
    };

    Metrics MetricsOf(char32_t character) {
        const std::lock_guard lock(mutex);
        // The entry goes in before the glyph is loaded, so a character that fails to load is
        // remembered as absent with no advance, and is not tried again.
        const auto [entry, isNew] = metrics.try_emplace(character);
        if (isNew && Load(character)) {
            // These fonts map some characters to blank glyphs.
            const bool hasInk = face->glyph->outline.n_points > 0 || character == ' ';
            // Index 0 is the glyph for missing characters, which may have ink of its own, so ink
            // alone does not prove the character present.
            entry->second = {hasInk && FT_Get_Char_Index(face, character) != 0,
                             static_cast<float>(face->glyph->advance.x) / face->units_per_EM};
        }
        return entry->second;
    }

    std::vector<OutlineEdge> Outline(char32_t character) {
        const std::lock_guard lock(mutex);
        Flattener flattener{.unitsPerEm = static_cast<float>(face->units_per_EM)};
        if (Load(character)) FT_Outline_Decompose(&face->glyph->outline, &FlattenerCalls, &flattener);
        return std::move(flattener.edges);
    }

private:
    // Fills the face's single glyph slot in unscaled font units, overwriting the glyph before.
    // Callers must hold the mutex until they have finished reading the slot.
    bool Load(char32_t character) { return FT_Load_Char(face, character, FT_LOAD_NO_SCALE) == 0; }

    /// The glyph cache's workers read outlines while the main thread measures.
    std::mutex mutex;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::unordered_map<char32_t, Metrics> metrics;
};

Font::Font(const std::string& regularFile, const std::string& boldFile)
    : faces{std::make_unique<Face>(regularFile), std::make_unique<Face>(boldFile)} {}

Font::~Font() = default;

const Ref<Font>& Font::Default() {
    static const Ref<Font> font = LoadResource(Families[0].name);
    return font;
}

const Ref<Font>& Font::Fallback() {
    static const Ref<Font> font = LoadResource(FallbackName);
    return font;
}

Ref<Font> Font::LoadResource(std::string_view name) {
    static Ref<Font> fonts[std::size(Families)];
    for (size_t i = 0; i < std::size(Families); ++i) {
        const Family& family = Families[i];
        if (name != family.name) continue;
        if (!fonts[i]) {
            const std::string folder = FontFolder;
            fonts[i] = MakeRef<Font>(folder + family.regularFile, folder + family.boldFile);
            fonts[i]->SetName(family.name);
        }
        return fonts[i];
    }
    return nullptr;
}

Font::Face& Font::FaceWith(char32_t character, bool bold) const {
    Face& own = *faces[bold];
    // The fallback's face answers even if it lacks the character too, so the result is always a
    // face.
    return own.MetricsOf(character).isPresent ? own : *Fallback()->faces[bold];
}

float Font::Advance(char32_t character, float size, FontStyle style) const {
    return FaceWith(character, IsBold(style)).MetricsOf(character).advance * size;
}

std::vector<OutlineEdge> Font::Outline(char32_t character, bool bold) const {
    return FaceWith(character, bold).Outline(character);
}

}
