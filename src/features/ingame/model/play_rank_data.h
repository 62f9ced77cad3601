#pragma once

#include "play/session/game_start_data.h"

namespace Program::Model::Service::Content {
class CellItem;
class RankModeBalance;
}

namespace Program::InGame {

/// What a ranked match starts from: the balance row's rules at its difficulty, the song that the match drew, the
/// deck's cells lane by lane, the opponent's score to beat, and both nicknames. False, leaving the start data as it
/// was, without the row, the deck, the drawn song as installed or the player's own profile.
bool SetPlayRankData(GameStartData& startData, const Ref<Model::Service::Content::RankModeBalance>& balance,
                     const List<Ref<Model::Service::Content::CellItem>>& slots);

}
