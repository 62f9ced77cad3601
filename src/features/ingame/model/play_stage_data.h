#pragma once

#include "play/session/game_start_data.h"

namespace Program::Model::Service::Content {
class CellItem;
class StageItem;
}

namespace Program::InGame {

/// What a play of a story stage starts from: the stage's rules, its song as installed, and the deck's cells lane by
/// lane, an empty slot leaving its lane empty. False, leaving the start data as it was, for a stage without a song or
/// with no installed chart of its difficulty.
bool SetPlayStageData(GameStartData& startData, const Ref<Model::Service::Content::StageItem>& stage,
                      const List<Ref<Model::Service::Content::CellItem>>& slots);

}
