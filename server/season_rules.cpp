/*
 * Loads the season sheets into a read-only set that callers share, and answers lookups over it.
 * Most lookups scan a list in sheet order, skip null rows and give the first match, or null when
 * nothing fits, so row order decides between overlapping rows. ReadSeasonPlay uses no sheet: it
 * turns a signed result token into a play and its score, or refuses.
 */
#include "server/season_rules.h"

#include "core/app/build_settings.h"
#include "features/stage/model/token_rules.h"
#include "net/api_code.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "server/call.h"
#include "server/content_sheets.h"

namespace Program::Server {

using namespace Model::Domain::Asset;

namespace {

/// A sheet that the content lists but that cannot be read is left out, as if the mode had no content.
template <class Row>
List<Ref<Row>> Sheet(const std::filesystem::path& contentFolder, std::string_view name) {
    // Each sheet is caught by itself, so one that fails to read leaves the others loaded.
    try {
        return ContentSheets::Rows<Row>(contentFolder, name);
    } catch (const std::exception& error) {
        Log::Warning(Format("STAND-IN: the sheet {0} cannot be read, so its mode has no content: {1}", name,
                            error.what()));
        return {};
    }
}

}

std::shared_ptr<const SeasonRules> SeasonRules::Read(const std::filesystem::path& contentFolder) {
    auto rules = std::make_shared<SeasonRules>();
    // Without a content folder the set stays empty, and its lookups then find nothing.
    if (contentFolder.empty()) return rules;
    rules->songs = Sheet<RaduvModeData>(contentFolder, "RaduvModeData");
    for (const Ref<MusicData>& row : Sheet<MusicData>(contentFolder, "MusicData")) {
        // The first row of a repeated code is kept.
        if (row && !rules->music.ContainsKey(row->code)) rules->music.Set(row->code, row);
    }
    rules->streamingRewards = Sheet<RaduvRewardData>(contentFolder, "RaduvRewardData");
    rules->concerts = Sheet<RadadudirData>(contentFolder, "RadadudirData");
    rules->concertRewards = Sheet<RadadudirRewardData>(contentFolder, "RadadudirRewardData");
    return rules;
}

Ref<RaduvModeData> SeasonRules::PickableSong(int64_t musicCode) const {
    for (const Ref<RaduvModeData>& song : songs) {
        if (song && song->expose && song->musicCode == musicCode) return song;
    }
    return nullptr;
}

bool SeasonRules::IsArtistOf(int64_t artistCode, int64_t musicCode) const {
    // A song without a row counts as having no artists, so the answer is false.
    const Ref<MusicData> row = music.GetOrDefault(musicCode);
    return row && row->artistCode.Contains(artistCode);
}

Ref<RaduvRewardData> SeasonRules::StreamingReward(int64_t place, int64_t dayStartMs) const {
    for (const Ref<RaduvRewardData>& row : streamingRewards) {
        // A row without rangeMax is open upwards: with rangeMin 101 it takes place 5000 but not
        // 100.
        if (!row || place < row->rangeMin || (row->rangeMax && place > *row->rangeMax)) continue;
        // Both ends are inclusive and a missing one sets no limit, so a row whose endAt equals
        // dayStartMs still applies that day.
        if ((row->startAt && dayStartMs < *row->startAt) || (row->endAt && dayStartMs > *row->endAt)) continue;
        return row;
    }
    return nullptr;
}

Ref<RadadudirData> SeasonRules::CurrentConcert(int64_t nowMs) const {
    for (const Ref<RadadudirData>& season : concerts) {
        // The exclusive end lets one season start at the very moment another ends, without both
        // matching.
        if (season && season->startAt <= nowMs && nowMs < season->endAt) return season;
    }
    return nullptr;
}

Ref<RadadudirData> SeasonRules::Concert(int64_t code) const {
    for (const Ref<RadadudirData>& season : concerts) {
        if (season && season->code == code) return season;
    }
    return nullptr;
}

Ref<RadadudirRewardData> SeasonRules::ConcertReward(int64_t place) const {
    for (const Ref<RadadudirRewardData>& row : concertRewards) {
        if (row && row->min <= place && place <= row->max) return row;
    }
    return nullptr;
}

std::pair<int64_t, int32_t> ReadSeasonPlay(const std::string& token, int64_t nowMs, std::string_view subject) {
    namespace TokenRules = Model::Service::Content::JWTHelper::TokenRules;
    const auto& settings = Model::Service::BuildSettings::Current();
    const std::optional<Json> payload = TokenRules::Verify(token, settings.tokenSeed, settings.tokenWindowMs, nowMs);
    // A payload of an unexpected shape may throw while it is read; that ends in the same refusal
    // as a failed check.
    try {
        // Matching the subject keeps a result signed for one mode from counting in the other.
        if (payload && (*payload)["sub"] == Json(std::string(subject)) && (*payload)["so"].IsInteger() &&
            (*payload)["s"].IsInteger()) {
            // A negative score becomes 0, so -5 is returned as 0 rather than refused.
            return {(*payload)["so"].As<int64_t>(), std::max((*payload)["s"].As<int32_t>(), 0)};
        }
    } catch (const JsonException&) {
    }
    throw Refusal(ApiCode::INVALID_GAME_SESSION, Format("the result is not signed as a play of {0}", subject));
}

}
