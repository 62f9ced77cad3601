/*
 * Show turns byte places into rectangles, OnFrame switches the caret on and off, and
 * OnPopulateMesh draws what they left. The rectangles are not tied to the layout, so Show has to
 * be called again whenever the text, its layout or a place changes.
 */
#include "engine/ui/controls/text_marks.h"

#include "engine/render/sprite.h"
#include "engine/scene/frame_time.h"

namespace Engine {

namespace {

constexpr float StrokeWidth = 4;
constexpr float BlinkSeconds = 1.1f;
constexpr float SelectionAlpha = 0.25f;

// Gives one box for each character that starts in the half-open range from start to end, as tall
// as its line. Equal places give no boxes.
std::vector<Rect> BoxesBetween(const TextLayout& layout, int start, int end) {
    std::vector<Rect> boxes;
    for (const TextLayout::Line& line : layout.Lines()) {
        for (int index = line.first; index < line.end; ++index) {
            const StyledCharacter& character = layout.Characters()[index];
            if (character.offset < start || character.offset >= end) continue;
            boxes.emplace_back(character.position.x, line.box.y, character.advance, line.box.height);
        }
    }
    return boxes;
}

}

void TextMarks::Show(const TextLayout& layout, const Places& places) {
    const Rect place = layout.CaretAt(places.caret);
    // Centres the stroke on the caret's place, half its width to either side.
    caret = {place.x - StrokeWidth / 2, place.y, StrokeWidth, place.height};
    selection = BoxesBetween(layout, places.selectionStart, places.selectionEnd);
    underline = BoxesBetween(layout, places.compositionStart, places.compositionEnd);
    // Only the height shrinks, so each box becomes a thin strip at its own y.
    for (Rect& box : underline) box.height = StrokeWidth;
    shownAt = FrameTime::RealNow();
    isCaretLit = true;
    SetVerticesDirty();
}

void TextMarks::OnFrame() {
    // Lit for the first 0.55 of every 1.1 seconds, counted from the last Show, so the caret stays
    // visible while it is being moved.
    Change(isCaretLit, Math::Repeat(FrameTime::RealNow() - shownAt, BlinkSeconds) < BlinkSeconds / 2);
}

void TextMarks::OnPopulateMesh(Mesh& mesh) {
    // A rectangle without size: all corners of a quad sample the same white point, which leaves
    // the plain colour.
    const Rect plain{Sprite::White()->UvRect().Center(), {}};
    for (const Rect& box : selection) mesh.AddQuad(box, GetColor().WithAlpha(SelectionAlpha), plain);
    for (const Rect& box : underline) mesh.AddQuad(box, GetColor(), plain);
    if (isCaretLit && selection.empty()) mesh.AddQuad(caret, GetColor(), plain);
}

}
