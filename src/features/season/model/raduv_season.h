#pragma once

#include "content/domain/entity/raduv_entities.h"
#include "features/season/model/raduv_reward.h"
#include "features/stage/model/artist.h"
#include "features/stage/model/music.h"

namespace Program::Model::Service::Content {

/// The player's record of one streaming season: the pick, the points, the rank and, once settled, the reward.
class RaduvSeason : public Object {
public:
    explicit RaduvSeason(const Domain::Entity::RaduvStatus& status);

    bool IsParticipated() const { return isParticipated; }
    int32_t SeasonId() const { return seasonId; }
    /// A position, a top share below 1, or -1 unranked.
    double Rank() const { return rank; }
    int32_t Point() const { return point; }
    const Ref<Content::Music>& GetMusic() const { return music; }
    const Ref<Content::Artist>& GetArtist() const { return artist; }
    const Ref<RaduvReward>& Reward() const { return reward; }
    int64_t MusicCode() const { return music ? music->Code() : -1; }
    Domain::TextId TitleCode() const { return music ? music->TitleLocale() : -1; }
    /// The picked song's artist credit.
    Domain::TextId ArtistCode() const { return music ? music->ArtistLocale() : -1; }

    /// Both are kept even when the tables lack them, which is logged.
    void SetPick(int64_t artistCode, int64_t musicCode);
    /// The artist stays.
    void ClearPick();
    void SetRank(double value) { rank = value; }
    /// Points from a reply's figures: held at the ends of 32 bits, as every kept count is (ObtainingItem::AddCount).
    void AddPoint(int32_t value);
    void Dispose();

private:
    bool isParticipated = false;
    int32_t seasonId = -1;
    double rank = -1;
    int32_t point = 0;
    Ref<Content::Music> music;
    Ref<Content::Artist> artist;
    Ref<RaduvReward> reward;
};

}
