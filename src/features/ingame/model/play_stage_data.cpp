/*
 * Converts content models into the plain structures that a play reads, and starts stage plays from
 * them. The song, deck, gimmick and rules converters are shared with the other play modes, which
 * call InstalledSong before they write anything, since its null result is their signal to refuse
 * the start. SetPlayStageData follows the same order: resolve the song, build the rules, add the
 * bonus missions, then write the start data.
 */
#include "features/ingame/model/play_stage_data.h"

#include "content/cdn/cdn_object.h"
#include "content/files/www_file.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/model/stage.h"

namespace Program::InGame {

using namespace Model::Service::Content;

namespace {

/// The outfit that the dress room keeps for the bonus missions, part by part; none without the dress room or a slot.
std::optional<List<PlayClothes>> BonusMissionOutfit() {
    if (!ClothesSlot::IsOpened()) return std::nullopt;
    const Ref<ClothesSlot> slot = ClothesSlot::GetBonusMissionSlot();
    if (!slot) return std::nullopt;
    // From here on the result is a list, even if nothing is worn; an absent result is kept for a
    // missing dress room or slot.
    List<PlayClothes> worn;
    for (int part = 0; part < Clothes::PartsCount; ++part) {
        const Ref<Clothes>& clothes = slot->PartsItem().At(part);
        // Bare parts are skipped, so the list can be shorter than PartsCount and its index is not
        // a part number; each entry carries its own Parts value.
        if (!clothes) continue;
        worn.Add({clothes->Code(), static_cast<int32_t>(clothes->Parts()), clothes->IsDefault(),
                  static_cast<int32_t>(clothes->Style()), clothes->HashTag1Code(), clothes->HashTag2Code()});
    }
    return worn;
}

}

// Collects the play URIs of the audio and of each chart, then refuses the song unless both the
// audio and the requested chart have one. Other difficulties may be missing without harm.
Ref<PlaySong> InstalledSong(const Ref<Music>& music, int difficulty) {
    if (!music) return nullptr;
    Ref<PlaySong> song = MakeRef<PlaySong>();
    song->code = music->Code();
    song->playBackTime = music->PlayBackTime();
    song->audioUri = music->Audio() ? music->Audio()->PlayUri() : std::string();
    // A chart set aside as unreadable is missing until the next content check: the start is refused, as for a song.
    for (const Ref<CdnHelper::CdnBytes>& chart : music->Pattern()) song->chartUris.Add(chart ? chart->PlayUri() : "");
    // Missing charts were added as empty strings to keep the list indexed by difficulty. With
    // charts {"a", "", "c"}, difficulty 2 passes, 1 fails as empty, and 3 fails the range check
    // before the list is indexed.
    if (song->audioUri.empty() || difficulty < 0 || difficulty >= song->chartUris.Count() ||
        song->chartUris[difficulty].empty()) {
        return nullptr;
    }
    return song;
}

// The result has exactly four entries whatever the deck's size: two filled slots give two cells
// and two empty lanes, and slots past the fourth are ignored. An item without its cell counts as
// empty.
List<PlayCell> DeckLanes(const List<Ref<CellItem>>& slots) {
    List<PlayCell> cells;
    for (int lane = 0; lane < 4; ++lane) {
        const Ref<CellItem> item = lane < slots.Count() ? slots[lane] : nullptr;
        if (!item || !item->Cell()) {
            cells.Add({});
            continue;
        }
        cells.Add({item->Code(), item->GetHp(), item->GetScore(), item->Cell()->Skill()});
    }
    return cells;
}

std::optional<PlayGimmickGroup> PlayGimmicksOf(const Ref<GimmickGroup>& group) {
    if (!group) return std::nullopt;
    const auto read = [](const Ref<Gimmick>& gimmick) -> std::optional<PlayGimmick> {
        if (!gimmick) return std::nullopt;
        return PlayGimmick{gimmick->Code(), gimmick->Type(), gimmick->Prob(), gimmick->IncreaseValue(),
                           gimmick->MaxCount(), gimmick->GoodProb()};
    };
    PlayGimmickGroup gimmicks;
    gimmicks.code = group->Code();
    // A missing gimmick stays as an empty entry, so the three early and three later places keep
    // their positions.
    gimmicks.early = {read(group->EarlyGimmick1), read(group->EarlyGimmick2), read(group->EarlyGimmick3)};
    gimmicks.later = {read(group->LateGimmick1), read(group->LateGimmick2), read(group->LateGimmick3)};
    return gimmicks;
}

// Builds a new object on each call, so a caller can add to it without touching the row. It leaves
// lifeScore and bonusMissions for the caller to fill.
Ref<PlayGameInfo> GameInfoOf(const IInGameInfo& rules, int difficulty) {
    Ref<PlayGameInfo> info = MakeRef<PlayGameInfo>();
    info->code = rules.Code();
    info->gameMode = rules.GameMode();
    info->musicDifficult = difficulty;
    info->noteDrop = rules.NoteDrop();
    info->missPenalty = rules.MissPenalty();
    info->minLife = rules.MinLife();
    for (double share : rules.FamilyProbs()) info->familyProbs.Add(share);
    info->limitedAutoBalance = rules.LimitedAutoBalance();
    info->rankMode = rules.RankMode();
    info->grade = rules.Grade();
    info->gimmickGroup = PlayGimmicksOf(rules.GimmickGroupModel());
    return info;
}

// Unlike the other modes, a stage accepts an empty deck, which becomes four empty lanes.
bool SetPlayStageData(GameStartData& startData, const Ref<StageItem>& stage, const List<Ref<CellItem>>& slots) {
    if (!stage || !stage->GetStage()) return false;
    const int difficulty = stage->MusicDifficult();
    Ref<PlaySong> song = InstalledSong(stage->GetMusic(), difficulty);
    if (!song) return false;

    const Stage& rules = *stage->GetStage();
    Ref<PlayGameInfo> info = GameInfoOf(rules, difficulty);
    for (const Ref<BonusMission>& mission : rules.BonusMissions()) {
        if (mission) info->bonusMissions.Add({mission->Code(), mission->CheckTiming(), mission->Condition(), false});
    }

    const List<PlayCell> cells = DeckLanes(slots);
    startData.SetGameMode(*info);
    // The song's code must be read before the next line moves the song away.
    startData.myPlayer->Init(info, cells, song->code, 0, rules.ClearValue());
    startData.myPlayer->song = std::move(song);
    startData.myPlayer->bonusMissionOutfit = BonusMissionOutfit();
    return true;
}

}
