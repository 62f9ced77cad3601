/*
 * Edits UTF-8 text by byte offsets. Caret moves pass through Boundary, which keeps them from
 * splitting a character, and Insert and Erase both replace the range between caret and anchor.
 */
#include "engine/ui/controls/text_editor.h"

#include "runtime/text/utf8.h"

namespace Engine {

// Steps over continuation bytes, those of the form 10xxxxxx. Inside a two-byte character that
// starts at 0, place 1 becomes 0 with direction -1 and 2 with 1.
int TextEditor::Boundary(int place, int direction) const {
    place = std::clamp(place, 0, Length());
    while (place > 0 && place < Length() && (text[place] & 0xC0) == 0x80) place += direction;
    return place;
}

void TextEditor::SetText(std::string value) {
    const int fromEnd = Length() - caret;
    text = std::move(value);
    // With the caret at 3 of 4 bytes, a new text of 3 bytes puts it at 2. The selection ends.
    MoveCaret(Length() - fromEnd);
}

void TextEditor::MoveCaret(int place, bool selecting) {
    caret = Boundary(place, -1);
    if (!selecting) anchor = caret;
}

void TextEditor::StepCaret(int direction, bool selecting) {
    if (!selecting && caret != anchor) return MoveCaret(direction < 0 ? SelectionStart() : SelectionEnd());
    MoveCaret(Boundary(caret + direction, direction), selecting);
}

void TextEditor::SelectAll() {
    anchor = 0;
    caret = Length();
}

void TextEditor::Insert(std::string_view typed, int limit) {
    const int start = SelectionStart();
    text.erase(start, SelectionEnd() - start);
    // The selection is already gone, so its units count as free. A text that is over the limit
    // takes nothing.
    const std::string taken =
        limit > 0 ? Utf16Truncate(typed, std::max(limit - Utf16Length(text), 0)) : std::string(typed);
    text.insert(start, taken);
    MoveCaret(start + static_cast<int>(taken.size()));
}

void TextEditor::Erase(int direction) {
    // At either end of the text the step selects nothing, and Insert then changes nothing.
    if (caret == anchor) StepCaret(direction, true);
    Insert("");
}

}
