#pragma once

#include "engine/input/input_event.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/controls/text_editor.h"
#include "runtime/listeners.h"

namespace Engine {

class Text;
class TextMarks;

/// Lets the player type. Its `label` shows as much of the text around the caret as fits, never with tags.
class InputField : public Control, public DragHandler, public FocusHandler {
    COMPONENT(InputField, Control);

public:
    enum class LineType {
        SingleLine,
        /// Wraps, and Return ends the editing.
        MultiLineSubmit,
        /// Return breaks the line.
        MultiLineNewline,
    };

    /// Without the syllable that is still being put together.
    const std::string& GetText() const { return text; }
    /// A change handler may call this: the handlers then run once more, with the new text.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    /// In 16-bit units; 0 for none.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);

    Handle<Text> Label() const { return label; }
    /// Shown while the field is empty.
    Handle<Graphic> Placeholder() const { return placeholder; }

    bool IsFocused() const;
    void BeginEditing();
    void EndEditing();
    /// Whether the last editing was ended by Escape. The text stays as typed.
    bool WasCancelled() const { return wasCancelled; }

    Listeners<void(const std::string&)>& OnValueChanged() { return valueChanged; }
    /// Raised when the player leaves the field in any way, but not when it is hidden meanwhile.
    Listeners<void(const std::string&)>& OnEndEdit() { return endEdit; }
    /// Raised after that when it was by Return.
    Listeners<void(const std::string&)>& OnSubmit() { return submit; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnTyping() override;
    void OnFocusLost() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;
    void OnRelease() override;

private:
    /// Without what this field cannot hold: control characters, broken UTF-8 and, perhaps, line breaks.
    std::string Cleaned(std::string_view typed) const;
    void Insert(std::string_view typed);
    void SetComposition(std::string value);
    void FinishComposition();
    void OnKey(Key key);
    void OnReturn();
    void OnShortcut(Key key);
    void MoveCaretByLine(int direction);
    int PlaceAt(Vector2 screenPoint);

    /// Takes over what was edited, and tells the handlers if that is a change.
    void Commit();
    void Notify();
    void Redraw();
    /// Gives the label the part of `whole` that fits and holds the caret.
    void ShowAround(const std::string& whole, int caret);

    Handle<Text> label;
    Handle<Graphic> placeholder;
    std::string text;
    int characterLimit = 0;
    LineType lineType = LineType::SingleLine;

    TextEditor editor;
    std::string composition;
    Handle<TextMarks> marks;
    /// Where the label's part of the text starts, in bytes.
    int firstShown = 0;
    bool isShiftHeld = false;
    bool isControlHeld = false;
    bool wasCancelled = false;
    bool isHiding = false;
    bool isNotifying = false;
    /// Whether a listener changed the text with SetText during the running notice.
    bool isRewritten = false;

    Listeners<void(const std::string&)> valueChanged;
    Listeners<void(const std::string&)> endEdit;
    Listeners<void(const std::string&)> submit;
};

}
