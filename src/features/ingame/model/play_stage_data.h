#pragma once

#include "play/session/game_start_data.h"

namespace Program::Model::Service::Content {
class CellItem;
class GimmickGroup;
class IInGameInfo;
class Music;
class StageItem;
}

namespace Program::InGame {

/// What a play of a story stage starts from: the stage's rules, its song as installed, and the deck's cells lane by
/// lane, an empty slot leaving its lane empty. False, leaving the start data as it was, for a stage without a song or
/// with no installed chart of its difficulty.
/// The song as the play reads it from its installed files; none without its audio or its chart of that difficulty.
Ref<PlaySong> InstalledSong(const Ref<Model::Service::Content::Music>& music, int difficulty);
/// The deck's cells lane by lane; an empty slot leaves its lane empty.
List<PlayCell> DeckLanes(const List<Ref<Model::Service::Content::CellItem>>& slots);

/// The group's gimmicks as the play reads them; none for no group.
std::optional<PlayGimmickGroup> PlayGimmicksOf(const Ref<Model::Service::Content::GimmickGroup>& group);

/// The play's rules as a play row gives them, at that difficulty; bonus missions are the caller's.
Ref<PlayGameInfo> GameInfoOf(const Model::Service::Content::IInGameInfo& rules, int difficulty);

bool SetPlayStageData(GameStartData& startData, const Ref<Model::Service::Content::StageItem>& stage,
                      const List<Ref<Model::Service::Content::CellItem>>& slots);

}
