#pragma once

#include "foundation/collections/cached_list.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// An endless conveyor: a chain of evenly spaced rectangles runs along the line from `start` to `end`, and one that
/// runs out past the far end joins the other end of the chain, so that it never shows a gap. Nothing is made or
/// destroyed while it runs.
///
///     <LoopedScrollAnimator transforms="belt/*" size="240 0" speed="0.1" start="-540 0" end="540 0"/>
class LoopedScrollAnimator : public ManagedUIComponent {
    COMPONENT(LoopedScrollAnimator, ManagedUIComponent);

public:
    using Chain = AntiGC::CachedList<Handle<RectTransform>>;

    LoopedScrollAnimator() : orderList(MakeRef<Chain>()) {}

    Vector2 Size() const { return size; }
    Vector2 Padding() const { return padd; }
    /// Lengths of the path a second; a negative speed runs toward `start`.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    Vector2 Start() const { return start; }
    void SetStart(Vector2 value) { start = value; }
    Vector2 End() const { return end; }
    void SetEnd(Vector2 value) { end = value; }
    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool value) { isPlaying = value; }

    int Count() const { return transforms.Count(); }
    Handle<RectTransform> operator[](int index) const { return transforms.GetOrDefault(index); }
    const List<Handle<RectTransform>>& Transforms() const { return transforms; }
    /// The chain in its present order.
    const Chain& OrderedTransforms() const { return *orderList; }

    void ResetOrderList();
    /// Lays the chain out afresh from `start`, in the designed order.
    void ResetPositions();
    /// One step of the conveyor.
    void UpdatePositions();

    void OnCreate() override;
    void OnFrame() override {
        if (isPlaying) UpdatePositions();
    }

private:
    Vector2 Step() const;

    List<Handle<RectTransform>> transforms;
    Vector2 size;
    Vector2 padd;
    float speed = 0;
    Vector2 start;
    Vector2 end;
    bool isPlaying = true;
    Ref<Chain> orderList;
    bool setupOrderList = false;
};

}
