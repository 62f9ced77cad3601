#pragma once

#include "engine/animation/clip_state.h"

namespace Engine {

/// What ClipPlayer and Animator share: named clips for the node and its descendants, and a place in the frame that
/// costs nothing while no clip runs.
class ClipDriver : public Component {
    COMPONENT(ClipDriver, Component);

public:
    /// Empty when there is no clip of that name.
    Ref<ClipState> State(std::string_view name) const;
    /// In the order in which the clips were added.
    const List<Ref<ClipState>>& States() const;

    /// Joins the clips to their fields now rather than at their first use, and logs the tracks that do not fit.
    void BindClips();

    /// For the frame loop.
    static void AdvanceAll();
    static void PoseLateStarters();

protected:
    /// Runs in each frame after Wake, for as long as it gives true.
    virtual bool Advance() = 0;
    void Wake();

    List<Ref<ClipState>>& EditableStates() const;
    const List<Ref<Clip>>& WrittenClips() const { return clips; }

private:
    static void AdvanceAwake(bool onlyWoken);

    List<Ref<Clip>> clips;
    mutable List<Ref<ClipState>> states;
    mutable bool hasStates = false;
    RestPositions restPositions;
    bool isAwake = false;
    /// Since its last Advance.
    bool isWoken = false;
};

}
