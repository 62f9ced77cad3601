#pragma once

#include "engine/ui/text.h"
#include "widgets/toolkit/layout/aligned_box.h"

namespace Extension::Lumo3D::UI {

/// An aligned box of rectangles, each at least a least length long, that can switch single elements off: an element
/// that is off is deactivated and takes no room. With `autoAlignment` it lays itself out in every late frame.
class RectBox : public AlignedBox {
    COMPONENT(RectBox, AlignedBox);

public:
    float MinUnitWidth() const { return minUnitWidth; }
    void SetMinUnitWidth(float value) { minUnitWidth = value; }
    float MinUnitHeight() const { return minUnitHeight; }
    void SetMinUnitHeight(float value) { minUnitHeight = value; }
    bool AutoAlignment() const { return autoAlignment; }
    void SetAutoAlignment(bool value) { autoAlignment = value; }

    /// An element without a state of its own is on.
    void SetElemState(int index, bool state);
    /// False outside the list.
    bool GetElemState(int index);
    /// Stops at the end of the elements; nothing when `start` is outside them.
    void SetElemStateRange(int start, int count, bool state);
    void SetElemStateAll(bool state) { SetElemStateRange(0, ElementsCount(), state); }
    /// Every element is on again.
    void ClearElementStates() { elemStates.Clear(); }

    float ActualLength() const override { return actualLength; }
    void UpdateAlignment() override;
    void UpdateAlignmentAt(int index) override;
    float GetLengthAt(int index) const override;

    void OnLateFrame() override;

protected:
    void FillStates();

    float minUnitWidth = 0;
    float minUnitHeight = 0;
    float actualLength = 0;
    List<bool> elemStates;
    bool autoAlignment = false;
};

/// A rect box that shows at most `count` of its owner's `dataCount` entries; when some are left over, a marker with
/// the number of hidden ones takes the last place. The states it sets are used by the next layout.
class FoldableRectBox : public RectBox {
    COMPONENT(FoldableRectBox, RectBox);

public:
    int DataCount() const { return dataCount; }
    void SetDataCount(int value) { dataCount = value; }
    const std::string& GetFormat() const { return format; }
    void SetFormat(std::string value) { format = std::move(value); }

    bool IsFoldable() const { return useFold && Count() < dataCount; }
    /// The entries that the marker stands for, itself included.
    int FoldingCount() const { return IsFoldable() ? dataCount - Count() + 1 : 0; }

    int Count() const override { return count; }
    void UpdateAlignment() override;

private:
    bool useFold = false;
    int count = 0;
    int dataCount = 0;
    Handle<ManagedUIComponent> foldBase;
    Handle<Text> foldCountText;
    std::string format = "{0}";
};

}
