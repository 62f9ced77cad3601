#pragma once

#include "content/domain/entity/raduv_entities.h"
#include "features/player/model/records/user_ranking_data.h"

namespace Program::Model::Service::Content {

class RaduvMusic;

/// A user's standing in the streaming mode: the picked song, the points for it, and the place among its fans.
class UserRaduvData : public UserData {
public:
    int32_t SeasonId() const { return seasonId; }
    int64_t MusicId() const { return musicId; }
    int32_t State() const { return state; }
    int32_t Page() const { return page; }
    double Rank() const { return rank; }
    int32_t Point() const { return point; }
    const Ref<RaduvMusic>& Music() const { return music; }

    /// From a user card; the signed-in player's own card resolves its pick.
    void Set(const Domain::Entity::UserManifestEntity& manifest);
    /// From a row of a fan ranking: `page` of it, `index` within the page.
    void Set(const Domain::Entity::RaduvUserStatistics& statistics, int32_t page, int32_t index);
    void Set(const UserRaduvData& data);
    /// Looks the picked song up; a pick that is not the running season's song clears the standing.
    void UpdatePick();
    void AddPoint(int32_t value);
    void ClearRank();
    void ClearPageInfo() { page = -1; }
    /// A position moves the page too; a top share below 1 leaves it.
    void SetRank(double rank);

    /// Corrections of the copied neighbours of the player's row, shown before the server has ranked it.
    void FillTopFakePointByPoint(int32_t mine);
    void FillSubFakePointByPoint(int32_t mine);

private:
    bool IsOwn(int64_t owner) const;

    int32_t seasonId = -1;
    int64_t musicId = -1;
    int32_t state = StateNew;
    int32_t page = -1;
    double rank = -1;
    int32_t point = -1;
    Ref<RaduvMusic> music;
};

}
