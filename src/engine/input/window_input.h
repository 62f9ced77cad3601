#pragma once

#include <string>

#include "engine/math/rect.h"

union SDL_Event;

/// The window's side of input: its events, its input method and the clipboard.
namespace Engine::WindowInput {

/// Queues the event if it is the player's input, and ignores it otherwise. Pass each event once: one that owns a text
/// is freed here.
void Post(const SDL_Event& event);

/// Switches the input method on, with its candidate list beside this rectangle of the screen. It is off at other times,
/// or it would swallow the keys of the lanes.
void BeginTyping(Rect screenRect);
void EndTyping();
/// Makes the input method forget the syllable that it is putting together.
void DropComposition();

std::string Clipboard();
void SetClipboard(const std::string& text);

}
