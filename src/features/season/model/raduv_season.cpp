/*
 * Holds one season's standing of the player, built from a status record and later changed by picks
 * and points. Codes are resolved to shared table objects, and a null song makes MusicCode() give
 * -1, which the ranking code reads as no pick.
 */
#include "features/season/model/raduv_season.h"

#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/obtaining_item.h"

namespace Program::Model::Service::Content {

using Domain::Type::AnalystClientErrorCode;

namespace {

// Gives null while Music is closed, so callers must cope with a season that has no song.
Ref<Music> SongOf(int64_t code) { return Music::IsOpened() ? Music::GetData(code) : nullptr; }
Ref<Artist> ArtistOf(int64_t code) { return Artist::IsOpened() ? Artist::GetContent(code) : nullptr; }

}

// Absent optional fields become -1. Points of -5 would be kept as 0 and would not count as taking
// part.
RaduvSeason::RaduvSeason(const Domain::Entity::RaduvStatus& status)
    : isParticipated(status.point > 0), seasonId(status.seasonId), rank(status.finalRank.value_or(-1.0)),
      point(std::max(status.point, 0)), music(SongOf(status.musicId.value_or(-1))),
      artist(ArtistOf(status.artist.value_or(-1))),
      reward(RaduvReward::IsOpened() ? RaduvReward::GetReward(status.rewardId.value_or(-1)) : nullptr) {}

void RaduvSeason::SetPick(int64_t artistCode, int64_t musicCode) {
    artist = ArtistOf(artistCode);
    music = SongOf(musicCode);
    if (!music) Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RaduvSeason_SetPick_Null_Music, musicCode);
    if (!artist) {
        Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RaduvSeason_SetPick_Null_Artist, artistCode);
    }
}

void RaduvSeason::ClearPick() {
    rank = -1.0;
    point = 0;
    music = nullptr;
}

void RaduvSeason::AddPoint(int32_t value) { point = ObtainingItem::AddCount(point, value); }

void RaduvSeason::Dispose() {
    music = nullptr;
    artist = nullptr;
    reward = nullptr;
}

}
