/*
 * Starts a season play from rules that the caller has already assembled, checking the season, its
 * pick and the installed chart before the first write to the start data.
 */
#include "features/ingame/model/play_raduv_data.h"

#include "features/cells/model/cell_item.h"
#include "features/ingame/model/play_stage_data.h"
#include "features/season/model/raduv.h"
#include "features/stage/model/music.h"

namespace Program::InGame {

using namespace Model::Service::Content;

bool SetPlayRaduvData(GameStartData& startData, const Ref<PlayGameInfo>& raduvData, const List<Ref<CellItem>>& slots) {
    if (!raduvData || slots.IsEmpty() || !Raduv::IsOpened()) return false;
    const Ref<RaduvSeason> season = Raduv::OnGoingSeason();
    if (!season || !season->GetMusic()) return false;
    const Ref<Music>& music = season->GetMusic();
    Ref<PlaySong> song = InstalledSong(music, raduvData->musicDifficult);
    if (!song) return false;
    startData.SetGameMode(*raduvData);
    // The caller's own rules object goes to the player here, whereas the other modes build a fresh
    // one for each play.
    startData.myPlayer->Init(raduvData, DeckLanes(slots), music->Code(), 0, 0);
    startData.myPlayer->song = std::move(song);
    startData.myPlayer->bonusMissionOutfit.reset();
    return true;
}

}
