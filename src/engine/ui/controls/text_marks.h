#pragma once

#include "engine/render/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// Draws the caret, the selection and the line under an unfinished syllable over a text that is being edited.
class TextMarks : public Graphic {
public:
    /// Byte offsets into the laid-out text.
    struct Places {
        int caret = 0;
        int selectionStart = 0, selectionEnd = 0;
        int compositionStart = 0, compositionEnd = 0;
    };

    /// Also starts the caret's blinking anew.
    void Show(const TextLayout& layout, const Places& places);

    void OnFrame() override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    Rect caret;
    std::vector<Rect> selection;
    std::vector<Rect> underline;
    float shownAt = 0;
    bool isCaretLit = true;
};

}
