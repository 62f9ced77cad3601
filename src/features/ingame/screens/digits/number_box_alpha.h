#pragma once

#include "features/ingame/screens/digits/aligned_box_alpha.h"
#include "widgets/toolkit/text/number_box.h"

namespace Program::View::Content::InGame::Unit {

/// An unsigned number in sprite digits that come and go by alpha: the combo, the scores and the points that fly in
/// for every note. Element 0 is the ones digit. It pads with zeros, shows a separator every `commaVisibleTerm` digits
/// and one of its signs, and can swap the material of every image. A number too long for the box shows all nines.
/// Writing a number is sprite swaps and alpha writes: no allocation, no text layout.
class NumberBoxAlpha : public Extension::Lumo3D::UI::NumberBoxOf<AlignedBoxAlpha> {
    COMPONENT(NumberBoxAlpha, Extension::Lumo3D::UI::NumberBoxOf<AlignedBoxAlpha>);

public:
    /// Only a different value, or the very first, does any work.
    void SetValueGuarded(uint32_t newValue) {
        if (isFirst || newValue != value) SetValue(newValue);
    }
    void SetValue(uint32_t newValue) { WriteValue(newValue); }
    /// Shown at the next write.
    void SetSelectedSign(int sign) { selectedSign = sign; }

    void SetupPositions() override {
        AlignedBoxAlpha::SetupPositions();
        LayOutDigits();
    }

protected:
    void OnCreate() override;
    void OnValueWritten() override { RefreshDigitRow(); }
};

}
