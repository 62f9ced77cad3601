#pragma once

#include <cstdint>

#include "runtime/delegate.h"

namespace Program::View::FadeHelper {

using Action = Delegate<void()>;

/// Puts a random tip and cell on the tip fade, then covers the screen with it. The fade waits for the picture.
void ShowTipFade(float timeLength, Action doneCallback = nullptr);
/// Puts a random tip and cell on the tip fade.
void ChangeRandomTip(Action doneCallback);
/// The id of a tip between the configured first and last, both included.
int64_t RandomTipId(int64_t first, int64_t last);

}
