#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/domain/asset/music_data.h"
#include "content/domain/asset/radadudir_data.h"
#include "content/domain/asset/raduv_data.h"
#include "runtime/ordered_map.h"

namespace Program::Server {

/// The sheets of the two season modes: the streaming songs and rewards, and the concert seasons and rewards.
struct SeasonRules {
    /// The streaming songs in sheet order; only exposed ones can be picked.
    List<Ref<Model::Domain::Asset::RaduvModeData>> songs;
    /// The song sheet, for the artists of a song.
    OrderedMap<int64_t, Ref<Model::Domain::Asset::MusicData>> music;
    List<Ref<Model::Domain::Asset::RaduvRewardData>> streamingRewards;
    /// In sheet order, which runs ascending in time.
    List<Ref<Model::Domain::Asset::RadadudirData>> concerts;
    List<Ref<Model::Domain::Asset::RadadudirRewardData>> concertRewards;

    static std::shared_ptr<const SeasonRules> Read(const std::filesystem::path& contentFolder);

    /// The exposed streaming song of that music code, or none.
    Ref<Model::Domain::Asset::RaduvModeData> PickableSong(int64_t musicCode) const;
    bool IsArtistOf(int64_t artistCode, int64_t musicCode) const;
    /// The streaming reward of a final place on the day that starts at `dayStartMs`; none outside every row.
    Ref<Model::Domain::Asset::RaduvRewardData> StreamingReward(int64_t place, int64_t dayStartMs) const;

    /// The concert season that runs at `nowMs` (start inclusive, end exclusive), or none.
    Ref<Model::Domain::Asset::RadadudirData> CurrentConcert(int64_t nowMs) const;
    Ref<Model::Domain::Asset::RadadudirData> Concert(int64_t code) const;
    /// The first row whose band holds the place, or none.
    Ref<Model::Domain::Asset::RadadudirRewardData> ConcertReward(int64_t place) const;
};

/// The play and the score (0 or more) of a result that the game signed for the season mode `subject` ("Raduv",
/// "Radadudir"). Refuses INVALID_GAME_SESSION for any other text.
std::pair<int64_t, int32_t> ReadSeasonPlay(const std::string& token, int64_t nowMs, std::string_view subject);

}
