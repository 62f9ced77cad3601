#pragma once

#include <cstdint>

#include "runtime/delegate.h"

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::FadeHelper {

using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;

using Action = Delegate<void()>;

/// Puts a random tip and cell on the tip fade, then covers the screen with it. The fade waits for the picture.
void ShowTipFade(float timeLength, Action doneCallback = nullptr);
/// Puts a random tip and cell on the tip fade; `doneCallback` comes once the cell's picture has loaded or failed.
void ChangeRandomTip(Action doneCallback);
/// Where the tip's cell comes from: a random cell picture, or nothing. Without a source the tip shows the built-in cell.
void SetCellPictureSource(Delegate<Ref<CdnSprite>()> source);
/// The id of a tip between the configured first and last, both included.
int64_t RandomTipId(int64_t first, int64_t last);

}
