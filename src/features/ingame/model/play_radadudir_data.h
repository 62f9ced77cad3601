#pragma once

#include "play/session/game_start_data.h"

namespace Program::Model::Service::Content {
class CellItem;
class RadadudirBalance;
}

namespace Program::InGame {

/// What a concert play starts from: the mode's balance row, the running season's song of that mode as installed, and
/// the deck's cells lane by lane. False, leaving the start data as it was, without the row, the deck, a running season
/// or its song of the mode.
bool SetPlayRadadudirData(GameStartData& startData, const Ref<Model::Service::Content::RadadudirBalance>& balance,
                          const List<Ref<Model::Service::Content::CellItem>>& slots);

}
