#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// A text with a caret and a selection. Places are byte offsets, always between two characters.
class TextEditor {
public:
    const std::string& Text() const { return text; }
    /// The caret keeps its distance from the end, so a handler that drops a typed character does not move it away.
    void SetText(std::string value);

    int Caret() const { return caret; }
    /// Without `selecting` the selection ends.
    void MoveCaret(int place, bool selecting = false);
    /// One character to the left or right, or to that end of the selection.
    void StepCaret(int direction, bool selecting);
    void SelectAll();

    int SelectionStart() const { return std::min(caret, anchor); }
    int SelectionEnd() const { return std::max(caret, anchor); }
    std::string Selection() const { return text.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }

    /// In place of the selection. Only what fits in `limit` 16-bit units is taken; 0 is no limit.
    void Insert(std::string_view typed, int limit = 0);
    /// The selection, or else the character to the left or right.
    void Erase(int direction);

private:
    int Length() const { return static_cast<int>(text.size()); }
    /// The nearest place between two characters, looking in that direction.
    int Boundary(int place, int direction) const;

    std::string text;
    int caret = 0;
    /// The other end of the selection.
    int anchor = 0;
};

}
