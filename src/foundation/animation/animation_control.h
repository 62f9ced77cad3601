#pragma once

#include "engine/animation/clip_player.h"
#include "foundation/namespaces.h"

// Starting, stopping and posing a player's default clip, whatever state it was left in.
namespace Extension::Lumo3D::LumoExtension {

/// These three ignore a missing player. The pose shows at once.
void ForcePlay(const Handle<ClipPlayer>& animation, bool rewind = true);
/// From `time`, in seconds.
void ForcePlay(const Handle<ClipPlayer>& animation, float time);
/// With `rewind` it leaves the first pose. The player ends up disabled, and no longer plays by itself.
void ForceStop(const Handle<ClipPlayer>& animation, bool rewind = true);

/// As ForceStop, but it leaves the last pose of `state`, or of the default clip.
void ForceStopWithFF(const Handle<ClipPlayer>& animation, Ref<ClipState> state = {});
/// Stops on the first pose, and leaves the player's settings as they are.
void RewindAndSample(const Handle<ClipPlayer>& animation);

}
