#include "engine/ui/text.h"

#include "engine/render/text/glyph_cache.h"
#include "engine/scene/rect_transform.h"

namespace Engine {

REGISTER_COMPONENT(Text, text, font, fontSize, fontStyle, lineSpacing, richText, alignment, horizontalOverflow,
                   verticalOverflow, bestFit, minSize, maxSize);

namespace {

constexpr float ItalicSlant = 0.2f;
/// The heaviest weight of the rounded font is still too light for a cartoon; this many ems are added all round.
constexpr float ExtraBoldness = 0.009f;
/// How much a distance field changes over one em.
constexpr float FieldPerEm = GlyphCache::PixelsPerEm / (2.0f * GlyphCache::Spread);

void AddGlyph(Mesh& mesh, const StyledCharacter& character, const GlyphCache::Glyph& glyph, Color32 color) {
    const Vector2 weight(IsBold(character.style) ? ExtraBoldness * FieldPerEm : 0, FieldPerEm / character.size);
    const auto corner = [&](Vector2 at) {
        Vector2 point = glyph.quad.PointAt(at) * character.size;
        if (IsItalic(character.style)) point.x += point.y * ItalicSlant;
        return Vertex{character.position + point, color, glyph.uv.PointAt(at), weight};
    };
    mesh.AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
}

}

void Text::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    SetAllDirty();
}

TextStyle Text::Style() const {
    return {.font = GetFont(),
            .size = static_cast<float>(std::max(fontSize, 1)),
            .fontStyle = fontStyle,
            .lineSpacing = lineSpacing,
            .richText = richText,
            // A rectangle without a width only marks a place.
            .wraps = horizontalOverflow == HorizontalOverflow::Wrap && Placement().Width() > 0,
            .truncates = verticalOverflow == VerticalOverflow::Truncate,
            .alignment = alignment};
}

Vector2 Text::SizeWith(const TextStyle& style, float width) const {
    static TextLayout scratch;
    scratch.Build(text, style, {0, 0, width, 0});
    return scratch.Size();
}

float Text::PreferredWidth() const { return SizeWith(Style(), INFINITY).x; }

float Text::PreferredHeight() const { return SizeWith(Style(), Placement().Width()).y; }

LayoutSizes Text::Measure(int axis) {
    return {.least = 0, .preferred = axis == 0 ? PreferredWidth() : PreferredHeight()};
}

TextStyle Text::FittedStyle(const TextStyle& style, int size) {
    TextStyle fitted = style;
    fitted.size = static_cast<float>(size);
    // The sizes of its tags were chosen beside the text's own, so they shrink with it: else a large part would keep
    // its size and leave the rest a sliver. They never grow past what was written.
    fitted.tagScale = std::min(1.0f, fitted.size / std::max(style.size, 1.0f));
    return fitted;
}

int Text::LargestFittingSize(const Inputs& inputs) const {
    int least = Math::Clamp(inputs.minSize, 1, inputs.maxSize), most = inputs.maxSize;
    // Most texts fit as they are, so the largest size is tried first.
    for (int size = most; least < most; size = (least + most + 1) / 2) {
        const TextStyle style = FittedStyle(inputs.style, size);
        const Vector2 needed = SizeWith(style, inputs.area.width);
        const bool fits = needed.x <= inputs.area.width + 0.01f && needed.y <= inputs.area.height + 0.01f;
        fits ? least = size : most = size - 1;
    }
    return least;
}

const TextLayout& Text::CurrentLayout() {
    Inputs inputs{Style(), Placement().LocalRect()};
    if (bestFit) {
        inputs.minSize = minSize;
        inputs.maxSize = std::max(maxSize > 0 ? maxSize : fontSize, 1);
    }
    if (inputs == laidOutInputs && text == laidOutText) return layout;
    laidOutInputs = inputs;
    laidOutText = text;
    if (bestFit) inputs.style = FittedStyle(inputs.style, LargestFittingSize(inputs));
    layout.Build(text, inputs.style, inputs.area);
    return layout;
}

const Ref<Texture>& Text::MainTexture() const { return GlyphCache::GetTexture(); }

void Text::SetAllDirty() {
    Graphic::SetAllDirty();
    // A text that is enabled or changed is usually drawn a frame or more later: the workers draw its glyphs meanwhile.
    if (IsActiveAndEnabled() && !text.empty()) GlyphCache::DrawAhead(text, Style());
}

void Text::OnPopulateMesh(Mesh& mesh) {
    const Color own = GetColor();
    if (own.a <= 0) return;
    for (const StyledCharacter& character : CurrentLayout().Characters()) {
        if (character.code <= ' ' || character.advance <= 0) continue;
        const GlyphCache::Glyph glyph = GlyphCache::Find(GetFont(), character.code, IsBold(character.style));
        const Color color = character.color ? Color(*character.color) * Color(1, 1, 1, own.a) : own;
        if (!glyph.quad.IsEmpty()) AddGlyph(mesh, character, glyph, color);
    }
}

}
