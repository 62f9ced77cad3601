#pragma once

#include "runtime/task.h"

namespace Engine {
class CanvasGroup;
class ClipPlayer;
}

namespace Program::View::Content::StoryResult {

/// Moves a group's alpha linearly over `seconds` of frame time, one step a frame, and ends exactly on `to`; a time of 0
/// or less ends in the first step.
Task TweenAlpha(Handle<Engine::CanvasGroup> group, float from, float to, float seconds);
/// Goes on in the first frame in which the clip no longer plays; at once without a player.
Task WaitClip(Handle<Engine::ClipPlayer> clip);
/// The share of `seconds` that `elapsed` is, within 0 and 1; 1 for a time of 0 or less.
float Rate(float elapsed, float seconds);

}
