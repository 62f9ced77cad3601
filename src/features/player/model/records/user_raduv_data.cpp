/*
 * Keeps one user's picked song, points and place, filled from a user card or a ranking row. For
 * the signed-in player both then go through UpdatePick, which looks the song up and may clear the
 * standing; another user's record keeps the song object it had. Point sums go through AddCount, so
 * they stop at the ends of 32 bits.
 */
#include "features/player/model/records/user_raduv_data.h"

#include "features/player/model/obtaining_item.h"
#include "features/player/model/user_item.h"
#include "features/season/model/raduv.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "runtime/random.h"

namespace Program::Model::Service::Content {

// Until the player's own data is open, the owner is compared with -1.
bool UserRaduvData::IsOwn(int64_t owner) const {
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    return owner == (mine ? mine->UserID() : -1);
}

void UserRaduvData::Set(const Domain::Entity::UserManifestEntity& manifest) {
    seasonId = manifest.raduvSeasonId.value_or(-1);
    point = manifest.raduvPoint;
    musicId = manifest.raduvMusicId.value_or(-1);
    // Comes after musicId, which UpdatePick reads, and after point, which it may set to 0;
    // assigned later, the card's points would undo that.
    if (IsOwn(manifest.owner)) UpdatePick();
    if (point < 0) point = 0;
}

void UserRaduvData::Set(const Domain::Entity::RaduvUserStatistics& statistics, int32_t newPage, int32_t index) {
    ApplyRank(rank, state, index + static_cast<double>(newPage) * RaduvUserRankItem::DisplaySize() + 1);
    page = newPage;
    point = statistics.point;
    musicId = statistics.musicId.value_or(-1);
    // The place, page and points are set by now, so that a clearing in UpdatePick is the last word
    // on them.
    if (statistics.user && IsOwn(statistics.user->owner)) UpdatePick();
    if (point < 0) point = 0;
}

void UserRaduvData::Set(const UserRaduvData& data) {
    seasonId = data.seasonId;
    musicId = data.musicId;
    state = data.state;
    page = data.page;
    rank = data.rank;
    point = data.point;
    music = data.music;
}

void UserRaduvData::UpdatePick() {
    if (musicId == -1 || !Raduv::IsOpened()) return;
    music = Raduv::GetMusicByMusicCode(musicId);
    const Ref<RaduvSeason> season = Raduv::OnGoingSeason();
    // Without a running season there is nothing to compare with, and the standing stays. The pick
    // itself stays in either case.
    if (season && season->MusicCode() != musicId) ClearRank();
}

void UserRaduvData::ClearRank() {
    page = -1;
    rank = -1;
    point = 0;
}

void UserRaduvData::SetRank(double newRank) {
    ApplyRank(rank, state, newRank);
    if (newRank >= 1) page = (static_cast<int32_t>(newRank) - 1) / RaduvUserRankItem::DisplaySize();
}

void UserRaduvData::AddPoint(int32_t value) { point = ObtainingItem::AddCount(point, value); }

void UserRaduvData::FillTopFakePointByPoint(int32_t mine) {
    if (mine >= point) point = ObtainingItem::AddCount(mine, Random::Shared().Range(0, 10));
}

void UserRaduvData::FillSubFakePointByPoint(int32_t mine) {
    if (point >= mine) point = ObtainingItem::AddCount(mine, -Random::Shared().Range(0, 10));
}

}
