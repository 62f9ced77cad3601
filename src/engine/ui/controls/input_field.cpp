/*
 * Edits a text in place, showing the part of it around the caret that fits the label. Typing, keys
 * and clicks change the editor, and Commit copies its text into the field, redraws and tells
 * listeners; SetText goes the other way, from field to editor. Text still being composed is kept
 * apart, drawn at the caret and inserted when it is finished. Offsets count bytes of the full
 * text, while the label holds a piece that begins at firstShown, so crossing between the two adds
 * or subtracts it. Focus marks an editing session, and OnFocusLost closes it.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/window_input.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/text_marks.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/text.h"
#include "runtime/text/utf8.h"

namespace Engine {

namespace {

/// Handlers that never agree on a text stop after this many rounds.
constexpr int MostRewrites = 4;

/// What a field scrolls by: a character of a single line, or a line of several.
struct Stop {
    int offset = 0;
    // Distances along the scrolling axis, growing rightward or downward.
    float from = 0, to = 0;
};

std::vector<Stop> StopsOf(const TextLayout& layout, int length, bool byLines) {
    const std::vector<StyledCharacter>& characters = layout.Characters();
    std::vector<Stop> stops;
    if (byLines) {
        for (const TextLayout::Line& line : layout.Lines()) {
            // An empty last line has no character to start at, so it takes the end of the text.
            // Heights are negated to grow downward: a line from -20 down to -44 becomes 20 to 44.
            const int offset = line.first < std::ssize(characters) ? characters[line.first].offset : length;
            stops.push_back({offset, -line.box.YMax(), -line.box.YMin()});
        }
    } else {
        for (const StyledCharacter& each : characters) {
            stops.push_back({each.offset, each.position.x, each.position.x + each.advance});
        }
        const float end = stops.empty() ? 0 : stops.back().to;
        // A stop without width lets the caret stand after the last character.
        stops.push_back({length, end, end});
    }
    return stops;
}

}

REGISTER_COMPONENT(InputField, label, Optional(placeholder), text, characterLimit, lineType);

void InputField::OnEnable() {
    Base::OnEnable();
    // Typed tags stay visible as plain text, so offsets in the label match those in the string.
    label->SetRichText(false);
    label->SetHorizontalOverflow(lineType == LineType::SingleLine ? HorizontalOverflow::Overflow
                                                                  : HorizontalOverflow::Wrap);
    label->SetVerticalOverflow(VerticalOverflow::Overflow);
    SetTextWithoutNotify(text);
}

void InputField::OnDisable() {
    Base::OnDisable();
    // Keeps OnFocusLost from telling endEdit while the field is being disabled.
    isHiding = true;
    EndEditing();
    isHiding = false;
}

void InputField::OnRectChanged() { Redraw(); }

void InputField::OnRelease() {
    valueChanged.Clear();
    endEdit.Clear();
    submit.Clear();
}

std::string InputField::Cleaned(std::string_view typed) const {
    std::string cleaned;
    for (const char32_t character : DecodeUtf8(typed)) {
        if (character == U'\n' || character == U'\t') {
            // Carriage returns fall to the branch below and are dropped, so "\r\n" becomes one
            // "\n", or one space in a single line.
            cleaned += character == U'\n' && lineType != LineType::SingleLine ? '\n' : ' ';
        } else if (character >= U' ' && character != U'\x7F' && character != U'\uFFFD') {
            AppendUtf8(cleaned, character);
        }
    }
    return cleaned;
}

void InputField::SetText(std::string_view value) {
    const std::string before = text;
    SetTextWithoutNotify(value);
    if (text != before) Notify();
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    // The limit counts UTF-16 units, so a character beyond U+FFFF takes two; 0 or less means no
    // limit.
    text = characterLimit > 0 ? Utf16Truncate(Cleaned(value), characterLimit) : Cleaned(value);
    if (text != editor.Text()) editor.SetText(text);
    Redraw();
}

void InputField::SetCharacterLimit(int value) {
    characterLimit = value;
    SetText(text);
}

void InputField::Commit() {
    const bool changed = text != editor.Text();
    text = editor.Text();
    Redraw();
    if (changed) Notify();
}

void InputField::Notify() {
    // A listener that rewrites the text with SetText during a notice asks for another round, so that every listener
    // hears the text the field ends with; a quiet rewrite (SetTextWithoutNotify) asks for none.
    if (std::exchange(isNotifying, true)) {
        isRewritten = true;
        return;
    }
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{isNotifying};
    // A listener that puts "ab" in capitals is told "ab", its SetText lands in the branch above,
    // and a second round tells "AB", which it leaves alone.
    for (int round = 0; round < MostRewrites; ++round) {
        isRewritten = false;
        // A copy, as listeners may replace the text while they read it.
        const std::string told = text;
        valueChanged(told);
        if (!isRewritten) return;
    }
}

bool InputField::IsFocused() const { return EventSystem::Focused() == this; }

void InputField::BeginEditing() {
    if (IsFocused() || !IsUsable()) return;
    EventSystem::SetFocused(this);
    wasCancelled = false;
    // Later changes come as events, which would miss a key that was already down.
    isShiftHeld = Input::IsKeyHeld(Key::Shift);
    isControlHeld = Input::IsKeyHeld(Key::Control);
    editor.MoveCaret(static_cast<int>(text.size()));
    if (!marks) {
        marks = Node::Create("marks", label->GetNode())->AddComponent<TextMarks>();
        marks->SetColor(label->GetColor());
    }
    WindowInput::BeginTyping(HitTest::ScreenRect(Placement()));
    Redraw();
}

void InputField::EndEditing() {
    // The rest happens in OnFocusLost, so losing the focus to another control ends the same way.
    if (IsFocused()) EventSystem::SetFocused(nullptr);
}

void InputField::OnFocusLost() {
    WindowInput::EndTyping();
    FinishComposition();
    Redraw();
    if (!isHiding) endEdit(std::string(text));
}

void InputField::OnPointerDown(PointerEvent& event) {
    Base::OnPointerDown(event);
    if (!IsUsable()) return;
    // Read before anything changes, since finishing the composition can scroll the label under the
    // finger.
    const int place = PlaceAt(event.position);
    const bool wasComposing = !composition.empty();
    if (wasComposing) WindowInput::DropComposition();
    FinishComposition();
    // Taken before BeginEditing gives the focus, so a double click selects everything just in a
    // field that already had it.
    const bool selectsAll = IsFocused() && event.clickCount == 2;
    BeginEditing();
    if (selectsAll) {
        editor.SelectAll();
    } else if (!wasComposing) {
        editor.MoveCaret(place, isShiftHeld);
    }
    Redraw();
}

void InputField::OnDrag(PointerEvent& event) {
    if (!IsFocused() || !composition.empty()) return;
    editor.MoveCaret(PlaceAt(event.position), true);
    Redraw();
}

int InputField::PlaceAt(Vector2 screenPoint) {
    // With the label starting at 12, a hit on its offset 3 is 15 in the full text.
    return firstShown + label->CurrentLayout().OffsetAt(HitTest::ScreenToLocal(label->Placement(), screenPoint));
}

void InputField::OnTyping() {
    if (!IsUsable()) return EndEditing();
    for (const InputEvent& event : Input::Typing()) {
        // An earlier event in the same batch, such as Escape, may have ended the editing.
        if (!IsFocused()) return;
        const bool isDown = event.kind == InputEvent::Kind::KeyDown;
        if (event.kind == InputEvent::Kind::Text) {
            // The final text replaces the composition; if kept, it would be drawn beside it.
            composition.clear();
            Insert(event.text);
        } else if (event.kind == InputEvent::Kind::Composition) {
            SetComposition(Cleaned(event.text));
        } else if (event.key == Key::Shift) {
            isShiftHeld = isDown;
        } else if (event.key == Key::Control) {
            isControlHeld = isDown;
        } else if (isDown) {
            OnKey(event.key);
        }
    }
}

void InputField::Insert(std::string_view typed) {
    editor.Insert(Cleaned(typed), characterLimit);
    Commit();
}

void InputField::SetComposition(std::string value) {
    composition = std::move(value);
    // A beginning composition takes the place of the selection, as typing would.
    if (!composition.empty()) editor.Insert("");
    Commit();
}

void InputField::FinishComposition() {
    // Emptied before Insert redraws, or the letters would show twice.
    if (!composition.empty()) Insert(std::exchange(composition, {}));
}

void InputField::OnKey(Key key) {
    if (key == Key::Escape) {
        Input::ConsumeKey(key);
        // Set before the focus goes, so it holds by the time endEdit is told. The text stays as
        // typed.
        wasCancelled = true;
        return EndEditing();
    }
    if (key == Key::Return) return OnReturn();
    // While a syllable is being put together, the editing keys are the input method's.
    if (!composition.empty()) return;
    switch (key) {
        case Key::Backspace: editor.Erase(-1); break;
        case Key::Delete: editor.Erase(1); break;
        case Key::Left: editor.StepCaret(-1, isShiftHeld); break;
        case Key::Right: editor.StepCaret(1, isShiftHeld); break;
        case Key::Up: MoveCaretByLine(-1); break;
        case Key::Down: MoveCaretByLine(1); break;
        case Key::Home: editor.MoveCaret(0, isShiftHeld); break;
        case Key::End: editor.MoveCaret(static_cast<int>(text.size()), isShiftHeld); break;
        default:
            if (isControlHeld) OnShortcut(key);
    }
    // After a mere caret move the text is unchanged, so this redraws without telling listeners.
    Commit();
}

void InputField::OnReturn() {
    if (lineType == LineType::MultiLineNewline) {
        if (!composition.empty()) WindowInput::DropComposition();
        return Insert(std::exchange(composition, {}) + "\n");
    }
    // Losing the focus first inserts an open composition, so submit gets it too, after endEdit.
    EndEditing();
    submit(std::string(text));
}

void InputField::OnShortcut(Key key) {
    if (key == Key::A) editor.SelectAll();
    if (key == Key::V) editor.Insert(Cleaned(WindowInput::Clipboard()), characterLimit);
    if ((key == Key::C || key == Key::X) && !editor.Selection().empty()) {
        WindowInput::SetClipboard(editor.Selection());
        if (key == Key::X) editor.Insert("");
    }
}

void InputField::MoveCaretByLine(int direction) {
    // The label holds just the shown part, so it is given the full text to measure lines beyond
    // it; the Commit in OnKey brings the shown part back.
    label->SetText(text);
    const TextLayout& layout = label->CurrentLayout();
    const Rect caret = layout.CaretAt(editor.Caret());
    // Aims one caret height away from the caret's centre: Up passes -1, which raises y.
    editor.MoveCaret(layout.OffsetAt(caret.Center() - Vector2(0, direction * caret.height)), isShiftHeld);
}

void InputField::Redraw() {
    if (!label) return;
    const int composed = static_cast<int>(composition.size());
    const std::string whole = std::string(text).insert(std::min<size_t>(editor.Caret(), text.size()), composition);
    // With the editor's caret at 2 and 3 bytes composed, the caret is drawn at 5 and the
    // composition spans 2 to 5. Without focus, 0 brings the start of the text into view.
    const int caret = IsFocused() ? editor.Caret() + composed : 0;
    ShowAround(whole, caret);
    if (placeholder) placeholder->SetEnabled(whole.empty());
    if (!marks) return;
    marks->SetEnabled(IsFocused());
    if (!IsFocused()) return;
    marks->Placement().SetLocalPosition({});
    marks->Show(label->CurrentLayout(), {.caret = caret - firstShown,
                                         .selectionStart = editor.SelectionStart() - firstShown,
                                         .selectionEnd = editor.SelectionEnd() - firstShown,
                                         .compositionStart = caret - composed - firstShown,
                                         .compositionEnd = caret - firstShown});
}

void InputField::ShowAround(const std::string& whole, int caret) {
    const bool byLines = lineType != LineType::SingleLine;
    const int length = static_cast<int>(whole.size());
    // Laid out in full first, to measure what fits; the last line replaces it with the chosen
    // part.
    label->SetText(whole);
    const std::vector<Stop> stops = StopsOf(label->CurrentLayout(), length, byLines);
    const int count = static_cast<int>(stops.size());
    const auto stopAt = [&](int offset) {
        // The last stop at or before the offset, or else the first one.
        return std::max(
            static_cast<int>(std::ranges::upper_bound(stops, offset, {}, &Stop::offset) - stops.begin()) - 1, 0);
    };
    const float room = label->Placement().Size()[byLines ? 1 : 0];
    const auto fit = [&](int first, int last) { return stops[last].to - stops[first].from <= room; };

    int last = stopAt(caret);
    // Starts from the previous view, so it moves no more than needed. The loops drop stops from
    // the front until the caret's fits, go back while the rest of the text still fits, which fills
    // the room after a deletion, then add stops at the end. With room for 100, 20 characters 10
    // wide, an old start of 0 and the caret at 15, the first loop stops at 6 and characters 6 to
    // 15 are shown. A lone stop wider than the room is still shown.
    int first = std::min(stopAt(firstShown), last);
    while (first < last && !fit(first, last)) ++first;
    while (first > 0 && fit(first - 1, count - 1)) --first;
    while (last + 1 < count && fit(first, last + 1)) ++last;

    firstShown = stops[first].offset;
    int end = last + 1 < count ? stops[last + 1].offset : length;
    // The break before a hidden line would add an empty one.
    if (last + 1 < count && end > firstShown && whole[end - 1] == '\n') --end;
    label->SetText(whole.substr(firstShown, end - firstShown));
}

}
