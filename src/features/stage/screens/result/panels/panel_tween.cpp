/*
 * Timing helpers that the panels await inside their own tasks, built on frame time and on checks
 * made once a frame.
 */
#include "features/stage/screens/result/panels/panel_tween.h"

#include <algorithm>

#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"

namespace Program::View::Content::StoryResult {

float Rate(float elapsed, float seconds) { return seconds <= 0 ? 1.0f : std::clamp(elapsed / seconds, 0.0f, 1.0f); }

// The group is tested again at every step, since it may go away between frames. From 0 to 1 over
// 0.15 seconds, 0.05 elapsed gives an alpha of about 0.33.
Task TweenAlpha(Handle<Engine::CanvasGroup> group, float from, float to, float seconds) {
    float elapsed = 0;
    if (group) group->SetAlpha(from);
    while (elapsed < seconds) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        if (group) group->SetAlpha(from + (to - from) * Rate(elapsed, seconds));
    }
    if (group) group->SetAlpha(to);
}

Task WaitClip(Handle<Engine::ClipPlayer> clip) {
    while (clip && clip->IsPlaying()) co_await NextFrame();
}

}
