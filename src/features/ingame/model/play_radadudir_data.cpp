/*
 * Prepares the start data for a season play in two phases: it first resolves the season's song and
 * its installed chart, each failed lookup returning false, and then writes the mode, the player
 * and the nickname.
 */
#include "features/ingame/model/play_radadudir_data.h"

#include "features/cells/model/cell_item.h"
#include "features/ingame/model/play_stage_data.h"
#include "features/player/model/user_item.h"
#include "features/season/model/radadudir.h"
#include "features/stage/model/music.h"

namespace Program::InGame {

using namespace Model::Service::Content;

bool SetPlayRadadudirData(GameStartData& startData, const Ref<RadadudirBalance>& balance, const List<Ref<CellItem>>& slots) {
    if (!balance || slots.IsEmpty() || !Radadudir::IsOpened()) return false;
    const Ref<Radadudir> season = Radadudir::OnGoingSeason();
    // The row's rank mode picks the season's song; a null season falls through to the same refusal
    // as a missing song.
    const Ref<Music> music = season ? season->GetMusic(balance->RankMode()) : nullptr;
    if (!music) return false;
    Ref<PlaySong> song = InstalledSong(music, balance->MusicDifficult());
    if (!song) return false;

    const Ref<PlayGameInfo> info = GameInfoOf(*balance, balance->MusicDifficult());

    startData.SetGameMode(*info);
    startData.myPlayer->Init(info, DeckLanes(slots), music->Code(), 0, 0);
    startData.myPlayer->song = std::move(song);
    startData.myPlayer->bonusMissionOutfit.reset();
    // The nickname is optional: without an opened or present profile, the name already in the
    // start data stays.
    if (const Ref<UserItem> mine = UserItem::IsOpened() ? UserItem::GetMyData() : nullptr) {
        startData.myNickName = mine->NickName();
    }
    return true;
}

}
