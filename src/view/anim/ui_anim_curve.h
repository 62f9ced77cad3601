#pragma once

#include "view/anim/keyframe_track.h"

namespace Extension::Lumo3D::UI {

/// One property of one target through its keys, for either UI animation player: `Player` is the player, and
/// `Player::Curve` derives from this. A missing target is written nothing. A curve that drives a nested player of the
/// same kind takes it along when it rewinds or jumps, and the nested player's curves start afresh when it seeks.
template <class Player>
class UIAnimCurve : public KeyframeTrack, public UIAnimTargets {
public:
    void Rewind() {
        RewindCursor();
        if (subAnim) subAnim->Rewind();
    }
    void FastFoward() {
        FastFowardCursor();
        if (subAnim) subAnim->FastFoward();
    }
    void Seek(float time) {
        SeekCursor(time);
        ClearSubStatus();
    }
    /// False when the cursor is on no key.
    bool JumpTo(float amount) {
        if (!JumpCursor(amount)) return false;
        ClearSubStatus();
        return true;
    }
    /// Moves the cursor in the direction, then Capture. A curve type may walk back its own way.
    bool Sample(Player& player, float time, bool forward) {
        auto& self = static_cast<typename Player::Curve&>(*this);
        forward ? self.UpdateFoward(time) : self.UpdateBackward(time);
        return Capture(player, time, forward);
    }
    /// Writes the value at `time` from the cursor; true for a value between two keys.
    bool Capture(Player& player, float time, bool forward) {
        bool blended = false;
        if (const std::optional<float> value = ValueAt(time, forward, blended)) DoUpdate(player, *value);
        return blended;
    }
    /// Writes the value when it differs from the last one, or is the first since a reset. Extra goes to the player's
    /// listener; Anim puts the nested player at that fraction of its length.
    void DoUpdate(Player& player, float value) {
        if (!Accept(value) || Apply(formula, value)) return;
        if (formula == UIAnimFormula::Extra) {
            player.OnExtraListener().CallIfSet(Handle<Player>(&player), customId, value);
        } else if (subAnim) {
            subAnim->SetNormalizedTime(value);
            subAnim->Sample();
        }
    }

protected:
    UIAnimFormula formula = UIAnimFormula::AnchoredXY;
    int32_t customId = 0;
    Handle<Player> subAnim;

private:
    void ClearSubStatus() {
        if (!subAnim) return;
        for (KeyframeTrack& curve : subAnim->Curves()) curve.ClearStatus();
    }
};

}
