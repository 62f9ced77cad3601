#pragma once

#include "content/domain/asset/radadudir_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/stage/model/music.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// A concert season: its dates and its four songs, one for each match mode. The table finds the season that runs by
/// the server clock.
class RadadudirSeason : public Core::ContentsSingleton<RadadudirSeason> {
    friend InternalSingleton;
    class Service;

public:
    explicit RadadudirSeason(Ref<Domain::Asset::RadadudirData> row);

    static Ref<RadadudirSeason> GetData(int64_t code);
    /// None before the first season, after the last and between two.
    static Ref<RadadudirSeason> GetCurrentData();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    DateTime StartAt() const { return startAt; }
    DateTime EndAt() const { return endAt; }
    /// The songs that the song table has, in their order: a missing one moves the later ones up.
    const List<Ref<Music>>& MusicList() const { return musicList; }
    /// From its start, inclusive, to its end, exclusive.
    bool IsCurrentSeason() const;
    void Dispose();

private:
    Ref<Domain::Asset::RadadudirData> assetModel;
    DateTime startAt = DateTime::MinValue;
    DateTime endAt = DateTime::MinValue;
    List<Ref<Music>> musicList;
};

class RadadudirSeason::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, RadadudirSeason> {
public:
    int currentSeasonIndex = -1;

    /// The position of the season that runs at `time` within [start, end] of the list, or -1.
    int BinarySearchCurrent(int start, int end, DateTime time) const;

private:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
    /// The sheet's order, which runs ascending in time, stays.
    bool SortComparison(const RadadudirSeason&, const RadadudirSeason&) const override { return false; }
};

}
