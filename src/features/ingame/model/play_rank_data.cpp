/*
 * Turns a ranking balance row and the current match into start data. The lookups that can refuse
 * the play come first, then a fresh rules object is filled from the row, and last the mode, player
 * and names are written. RankSession supplies the song, the opponent's score and the opponent's
 * name, so it must be opened beforehand.
 */
#include "features/ingame/model/play_rank_data.h"

#include "features/cells/model/cell_item.h"
#include "features/ingame/model/play_stage_data.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_mode.h"
#include "features/ranking/model/rank_session.h"
#include "features/stage/model/music.h"

namespace Program::InGame {

using namespace Model::Service::Content;

bool SetPlayRankData(GameStartData& startData, const Ref<RankModeBalance>& balance, const List<Ref<CellItem>>& slots) {
    if (!balance || slots.IsEmpty() || !RankSession::IsOpened() || !UserItem::IsOpened()) return false;
    const Ref<Music>& music = RankSession::Music();
    const Ref<UserItem> mine = UserItem::GetMyData();
    if (!music || !mine) return false;
    Ref<PlaySong> song = InstalledSong(music, balance->MusicDifficult());
    if (!song) return false;

    // Filled field by field rather than through GameInfoOf, which does not set lifeScore; the mode
    // is fixed to Rank.
    Ref<PlayGameInfo> info = MakeRef<PlayGameInfo>();
    info->code = balance->Code();
    info->gameMode = Model::Domain::Type::GameModeType::Rank;
    info->musicDifficult = balance->MusicDifficult();
    info->noteDrop = balance->NoteDrop();
    info->missPenalty = balance->MissPenalty();
    info->minLife = balance->MinLife();
    for (double share : balance->FamilyProbs()) info->familyProbs.Add(share);
    info->limitedAutoBalance = balance->LimitedAutoBalance();
    info->rankMode = balance->RankMode();
    info->grade = balance->Grade();
    info->lifeScore = balance->LifeScore();
    info->gimmickGroup = PlayGimmicksOf(balance->GimmickGroupModel());

    startData.SetGameMode(*info);
    // The opponent's score takes the argument in which a stage play passes its clear value,
    // narrowed to 32 bits.
    startData.myPlayer->Init(info, DeckLanes(slots), music->Code(), 0, static_cast<int32_t>(RankSession::OpponentScore()));
    startData.myPlayer->song = std::move(song);
    startData.myPlayer->bonusMissionOutfit.reset();
    startData.myNickName = mine->NickName();
    startData.matchNickName = RankSession::Nickname();
    return true;
}

}
