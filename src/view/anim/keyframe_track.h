#pragma once

#include <optional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "foundation/components/indexable_component.h"
#include "foundation/curves/interpolator.h"

namespace Extension::Lumo3D::UI {

class SpriteAnimation;

/// What a curve of a UI animation player drives.
enum class UIAnimFormula {
    AnchoredXY, AnchoredX, AnchoredY, ScaleXY, ScaleX, ScaleY,
    RotateXYZ, RotateXY, RotateXZ, RotateYZ, RotateX, RotateY, RotateZ,
    ColorRGBA, ColorRGB, ColorRGA, ColorRBA, ColorRG, ColorRB, ColorRA, ColorGB, ColorGA, ColorBA,
    ColorR, ColorG, ColorB, ColorA,
    Index, Sprite, Extra, Anim, FillAmount, CanvasA,
};

/// One key of a track. Its easing shapes the segment that starts at it.
struct Keyframe {
    Interpolator interpolator;
    float value = 0;
    float time = 0;
    STRUCT_FIELDS(interpolator, value, time);
};

/// Keys in ascending time and a cursor that walks them from where it last stood, so that a played track costs a step
/// or two a frame. The UI animation players share it; how they play and what they drive is their own.
class KeyframeTrack {
public:
    int32_t Count() const { return points.Count(); }
    int32_t Last() const { return std::max(0, Count() - 1); }
    bool Available() const { return Count() > 0; }
    /// Empty outside the keys.
    const Keyframe* Item(int32_t index) const { return points.HasIndex(index) ? &points[index] : nullptr; }
    const Keyframe* FirstPoint() const { return Item(0); }
    const Keyframe* LastPoint() const { return Available() ? Item(Last()) : nullptr; }
    float StartTime() const { return Available() ? points[0].time : 0; }
    float LastTime() const { return Available() ? points[Last()].time : 0; }
    bool Contains(float time) const { return Available() && StartTime() <= time && time <= LastTime(); }
    /// The track has given its last value for this pass and is skipped until it is rewound or sought.
    bool Done() const { return done; }
    void ClearStatus() { done = isCaptured = false; }

    void RewindCursor() {
        position = 0;
        ClearStatus();
    }
    void FastFowardCursor() {
        position = Last();
        ClearStatus();
    }
    /// Puts the cursor at `time`. On no key, it takes the key at exactly that time, or -1.
    void SeekCursor(float time);
    /// Moves the cursor by `amount` seconds from its key; false when it stands on none.
    bool JumpCursor(float amount);
    void UpdateFoward(float time);
    void UpdateBackward(float time);
    /// Back while the cursor's key is later than `time`; it can end at -1.
    void UpdateCurrent(float time);
    /// The key at exactly `time`, or -1.
    int32_t BinarySearch(float time) const;

    /// The value at `time` from the cursor's segment, without moving the cursor. Empty when nothing is to be written;
    /// the last key's value marks the track done. `blended` tells a value between two keys.
    std::optional<float> ValueAt(float time, bool forward, bool& blended);
    /// Whether `value` must reach the target: the first since a reset, or another than the last. Notes it either way.
    bool Accept(float value);

    List<Keyframe> points;
    int32_t position = 0;
    bool done = false;
    bool isCaptured = false;
    float prevValue = 0;
};

/// The targets that a curve's formula may write to.
struct UIAnimTargets {
    Handle<RectTransform> transform;
    Handle<Graphic> graphic;
    Handle<Image> image;
    Handle<CanvasGroup> canvasGroup;
    Handle<IndexableComponent> indexable;
    Handle<SpriteAnimation> spa;

    /// Writes the value to the formula's target; a missing target is skipped. False for Extra and Anim, which the
    /// player answers itself.
    bool Apply(UIAnimFormula formula, float value) const;
};

}
