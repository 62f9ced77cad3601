/*
 * Moves a cursor over time-ordered keys, turns the segment at the cursor into a value, and writes
 * such values to UI targets. The cursor has to be placed first, because ValueAt reads the key at
 * `position` and its neighbour on the playing side without moving. Accept then filters out
 * repeats, and UIAnimTargets::Apply does the writing and keeps no playback state. A seek or a
 * successful jump clears `done` and `isCaptured`, so the next value counts as new.
 */
#include "view/anim/keyframe_track.h"

#include <cmath>

#include "widgets/toolkit/animation/sprite_animation.h"
#include "widgets/toolkit/images/optimized_filled_image.h"

namespace Extension::Lumo3D::UI {

namespace {

using Formula = UIAnimFormula;

/// The colour channels that each colour formula writes, as r, g, b, a.
constexpr bool Channels[][4] = {
    {true, true, true, true},   {true, true, true, false},  {true, true, false, true},  {true, false, true, true},
    {true, true, false, false}, {true, false, true, false}, {true, false, false, true}, {false, true, true, false},
    {false, true, false, true}, {false, false, true, true}, {true, false, false, false}, {false, true, false, false},
    {false, false, true, false}, {false, false, false, true},
};

/// The quaternion components that each rotation formula writes, as x, y, z.
constexpr bool Axes[][3] = {
    {true, true, true}, {true, true, false}, {true, false, true}, {false, true, true},
    {true, false, false}, {false, true, false}, {false, false, true},
};

// Rounds toward zero, so 2.9 picks index 2 and stays there until the curve reaches 3.
int32_t Truncate(float value) { return static_cast<int32_t>(std::trunc(value)); }

}

// Times outside the keys clamp to the first or last key. Inside them the cursor walks from where
// it stands: with keys at 0, 1 and 2 and the cursor on the last, a seek to 1.5 steps back to the
// key at 1.
void KeyframeTrack::SeekCursor(float time) {
    if (!Available() || time < points[0].time) {
        position = 0;
    } else if (time > LastTime()) {
        position = Last();
    } else if (points.HasIndex(position)) {
        const float at = points[position].time;
        if (at < time) {
            UpdateFoward(time);
        } else if (at > time) {
            UpdateCurrent(time);
        }
    } else {
        position = BinarySearch(time);
    }
    ClearStatus();
}

// The amount counts from the key's own time, not from the time being played. From a key at 1 with
// others at 0 and 2, +0.5 stays put and -0.5 lands on 0. A jump to before the first key leaves the
// cursor at -1, and the next jump then returns false.
bool KeyframeTrack::JumpCursor(float amount) {
    if (!points.HasIndex(position)) return false;
    const float target = points[position].time + amount;
    if (amount > 0) {
        UpdateFoward(target);
    } else if (amount < 0) {
        UpdateCurrent(target);
    }
    ClearStatus();
    return true;
}

// Stops on the last key at or before `time`; of several keys at one time it takes the last.
void KeyframeTrack::UpdateFoward(float time) {
    while (position < Last() && points.HasIndex(position + 1) && points[position + 1].time <= time) ++position;
}

// Stops on the earliest key still at or after `time`, so the segment before the cursor is the one
// that holds `time`. UpdateCurrent instead goes on to a key at or before it.
void KeyframeTrack::UpdateBackward(float time) {
    while (position > 0 && points.HasIndex(position - 1) && points[position - 1].time >= time) --position;
}

void KeyframeTrack::UpdateCurrent(float time) {
    while (position >= 0 && points.HasIndex(position) && points[position].time > time) --position;
}

// Relies on ascending times and compares floats exactly, so a time between two keys gives -1 and
// not the nearest key.
int32_t KeyframeTrack::BinarySearch(float time) const {
    int32_t low = 0;
    int32_t high = Count() - 1;
    int32_t middle = Count() / 2;
    while (low <= high) {
        const float at = points[middle].time;
        if (at == time) return middle;
        if (at > time) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
        middle = (low + high + 1) / 2;
    }
    return -1;
}

std::optional<float> KeyframeTrack::ValueAt(float time, bool forward, bool& blended) {
    blended = false;
    const Keyframe* current = Item(position);
    if (!current) {
        done = true;
        return std::nullopt;
    }
    const Keyframe* other = Item(forward ? position + 1 : position - 1);
    if (!other) {
        // With no neighbour left, a time before the key yields nothing and the track stays open;
        // from the key's time on, its value is returned and the track is done.
        if (time < current->time) return std::nullopt;
        done = true;
        return current->value;
    }
    const Keyframe& from = forward ? *current : *other;
    const Keyframe& to = forward ? *other : *current;
    const float span = to.time - from.time;
    float f = 1;
    // Two keys at the same time would divide by zero, so f stays 1 for them.
    if (span > 0) {
        const float u = Math::Clamp01((time - from.time) / span);
        f = forward ? u : 1 - u;
    }
    f = from.interpolator.Interpolate(f);
    blended = true;
    // Clamped again after the easing, so a curve that overshoots cannot leave the range between
    // the two values.
    return Math::Lerp(from.value, to.value, Math::Clamp01(f));
}

bool KeyframeTrack::Accept(float value) {
    const bool changed = !isCaptured || value != prevValue;
    isCaptured = true;
    prevValue = value;
    return changed;
}

bool UIAnimTargets::Apply(UIAnimFormula formula, float value) const {
    const int f = static_cast<int>(formula);
    switch (formula) {
        case Formula::AnchoredXY:
        case Formula::AnchoredX:
        case Formula::AnchoredY:
            if (transform) {
                Vector2 p = transform->AnchoredPosition();
                if (formula != Formula::AnchoredY) p.x = value;
                if (formula != Formula::AnchoredX) p.y = value;
                transform->SetAnchoredPosition(p);
            }
            return true;
        case Formula::ScaleXY:
        case Formula::ScaleX:
        case Formula::ScaleY:
            if (transform) {
                Vector3 s = transform->LocalScale();
                if (formula != Formula::ScaleY) s.x = value;
                if (formula != Formula::ScaleX) s.y = value;
                transform->SetLocalScale(s);
            }
            return true;
        case Formula::Index:
            if (indexable) indexable->ChangeIndex(Truncate(value));
            return true;
        case Formula::Sprite:
            if (spa) spa->SetCurrentIndex(Truncate(value));
            return true;
        case Formula::Extra:
        case Formula::Anim:
            return false;
        case Formula::FillAmount:
            // The specialised image is tried first because a plain Image handle would match it
            // too.
            if (auto filled = image.As<OptimizedFilledImage>()) {
                filled->SetFillAmount(value);
            } else if (image) {
                image->SetFillAmount(value);
            }
            return true;
        case Formula::CanvasA:
            if (canvasGroup) canvasGroup->SetAlpha(value);
            return true;
        default: break;
    }
    if (f >= static_cast<int>(Formula::RotateXYZ) && f <= static_cast<int>(Formula::RotateZ)) {
        // The quaternion's components themselves: curves are authored in them, not in angles.
        if (transform) {
            // The row is the distance from RotateXYZ, so the enum and the table must keep the same
            // order: RotateY is five further on and picks row 5, y alone.
            const bool* axes = Axes[f - static_cast<int>(Formula::RotateXYZ)];
            Quaternion q = transform->LocalRotation();
            if (axes[0]) q.x = value;
            if (axes[1]) q.y = value;
            if (axes[2]) q.z = value;
            transform->SetLocalRotation(q);
        }
    } else if (f >= static_cast<int>(Formula::ColorRGBA) && f <= static_cast<int>(Formula::ColorA)) {
        if (graphic) {
            // Indexed the same way from ColorRGBA: ColorGB is seven further on, and row 7 writes
            // green and blue while red and alpha keep their current values.
            const bool* channels = Channels[f - static_cast<int>(Formula::ColorRGBA)];
            Color c = graphic->GetColor();
            if (channels[0]) c.r = value;
            if (channels[1]) c.g = value;
            if (channels[2]) c.b = value;
            if (channels[3]) c.a = value;
            graphic->SetColor(c);
        }
    }
    return true;
}

}
