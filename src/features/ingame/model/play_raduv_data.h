#pragma once

#include "play/session/game_start_data.h"

namespace Program::Model::Service::Content {
class CellItem;
}

namespace Program::InGame {

/// What a streaming play starts from: the rules that the briefing put together for the chosen difficulty, the
/// season's picked song as installed, and the deck's cells lane by lane. False, leaving the start data as it was,
/// without the rules, the deck, a running season, its pick or the pick's installed chart.
bool SetPlayRaduvData(GameStartData& startData, const Ref<PlayGameInfo>& raduvData,
                      const List<Ref<Model::Service::Content::CellItem>>& slots);

}
