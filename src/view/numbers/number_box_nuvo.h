#pragma once

#include "engine/ui/image.h"
#include "widgets/toolkit/text/number_box.h"

namespace Extension::Lumo3D::UI {

/// Shows an unsigned number as a row of digit pictures, with thousands separators and at most one sign or unit mark.
/// The row runs from right to left: element 0 shows the ones. Every element is made with the screen; showing a number
/// only switches elements on and off and gives them pictures, so a screen may assign `Value` every frame. A number too
/// long for the elements shows all nines. Unlike NumberBox, it can size each digit to its picture, lay the digits out
/// by their own widths, and switch materials.
class NumberBox_NUVO : public NumberBoxOf<AlignedBox> {
    COMPONENT(NumberBox_NUVO, NumberBoxOf<AlignedBox>);

public:
    /// Renders only a number that differs from the shown one, or the first.
    void SetValue(uint32_t number) {
        if (number != value || isFirst) ShowValue(number);
    }
    /// Renders always.
    void ShowValue(uint32_t number) { WriteValue(number); }

    void SetSelectedMetarial(int32_t index) { SetMaterial(index); }
    /// Shows with the next number.
    void SetSelectedSign(int32_t index) { selectedSign = index; }

    /// Places digits, separators and signs from the right end.
    void SetupPositions() override {
        AlignedBox::SetupPositions();
        LayOutDigits();
    }

protected:
    void OnValueWritten() override { RefreshDigitRow(); }
};

}
