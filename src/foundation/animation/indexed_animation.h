#pragma once

#include "engine/animation/clip_player.h"
#include "foundation/components/indexable_component.h"

namespace Extension::Lumo3D {

/// Makes the clip at its index the default clip of a player, without playing it.
class IndexedAnimation : public IndexableComponent {
    COMPONENT(IndexedAnimation, IndexableComponent);

public:
    Handle<ClipPlayer> Anim() const { return anim; }
    const List<Ref<Clip>>& Clips() const { return clips; }
    int Count() const override { return clips.Count(); }
    Ref<Clip> SelectedClip() const { return clips.GetOrDefault(index); }

    /// Finds the player's state for each clip, once, and gives it the clips that it lacks.
    void Setup();
    const List<Ref<ClipState>>& States();
    Ref<ClipState> SelectedState() const { return states.GetOrDefault(index); }

    std::string ToString() const override;
    void OnCreate() override { Setup(); }

protected:
    void OnApply() override;

private:
    Handle<ClipPlayer> anim;
    List<Ref<Clip>> clips;
    List<Ref<ClipState>> states;
    bool setup = false;
};

}
