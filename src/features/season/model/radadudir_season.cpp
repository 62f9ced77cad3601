/*
 * Keeps the concert seasons in sheet order and finds the one that runs by the server clock. The
 * service remembers the position of the last season found, set on opening or by a binary search,
 * and later lookups check that one first and walk forward from it. This relies on the seasons
 * being in ascending time order without overlaps.
 */
#include "features/season/model/radadudir_season.h"

#include "core/data/model.h"
#include "foundation/time/time_extension.h"
#include "net/net_time.h"

namespace Program::Model::Service::Content {

using Domain::Asset::RadadudirData;

RadadudirSeason::RadadudirSeason(Ref<RadadudirData> row) : assetModel(std::move(row)) {
    startAt = TimeExtension::MsToDateTime(assetModel->startAt);
    endAt = TimeExtension::MsToDateTime(assetModel->endAt);
    for (const int64_t code : {assetModel->music1, assetModel->music2, assetModel->music3, assetModel->music4}) {
        if (const Ref<Music> song = Music::IsOpened() ? Music::GetData(code) : nullptr) musicList.Add(song);
    }
}

bool RadadudirSeason::IsCurrentSeason() const {
    const DateTime now = Core::NetTime::Time();
    // The start counts and the end does not, so two seasons that meet at one instant never both
    // match.
    return !(now < startAt) && now < endAt;
}

void RadadudirSeason::Dispose() {
    musicList.Clear();
    assetModel = nullptr;
}

Ref<RadadudirSeason> RadadudirSeason::GetData(int64_t code) { return Singleton().GetData(code); }

Ref<RadadudirSeason> RadadudirSeason::GetCurrentData() {
    Service& service = Singleton();
    const List<Ref<RadadudirSeason>>& seasons = service.Datas();
    const DateTime now = Core::NetTime::Time();
    if (service.currentSeasonIndex == -1) {
        service.currentSeasonIndex = service.BinarySearchCurrent(0, seasons.Count() - 1, now);
        // The index stays -1, so the next call searches again. An empty list ends here too.
        if (service.currentSeasonIndex == -1) return nullptr;
    }
    const Ref<RadadudirSeason>& stored = seasons[service.currentSeasonIndex];
    if (stored->IsCurrentSeason()) return stored;
    // The season ended: walk on to the one that runs now, stopping at a gap between seasons.
    for (int index = service.currentSeasonIndex + 1; index < seasons.Count(); ++index) {
        const Ref<RadadudirSeason>& next = seasons[index];
        // The index is left on the ended season, and a later call walks on from there.
        if (now < next->StartAt()) return nullptr;
        if (now < next->EndAt()) {
            service.currentSeasonIndex = index;
            return next;
        }
    }
    return nullptr;
}

int RadadudirSeason::Service::BinarySearchCurrent(int start, int end, DateTime time) const {
    const List<Ref<RadadudirSeason>>& seasons = Datas();
    while (start <= end) {
        // With four seasons and a time in the last one, the middle goes 1, 2, 3 and the third
        // check matches.
        const int middle = (start + end) / 2;
        const Ref<RadadudirSeason>& season = seasons[middle];
        if (!(time < season->StartAt()) && time < season->EndAt()) return middle;
        if (start == end) return -1;
        if (!(time < season->EndAt())) start = middle + 1;
        else if (time < season->StartAt()) end = middle - 1;
        else return -1;
    }
    return -1;
}

void RadadudirSeason::Service::OpenSingleton() {
    InitContents();
    int position = 0;
    for (const Ref<RadadudirData>& row : MVC::Model<int64_t, RadadudirData>::Values()) {
        // A repeated code is skipped before the position is raised, which keeps the position equal
        // to the season's place in the list.
        if (!row || ContainsKey(row->code)) continue;
        const auto season = MakeRef<RadadudirSeason>(row);
        CheckAddData(row->code, season);
        if (season->IsCurrentSeason()) currentSeasonIndex = position;
        ++position;
    }
}

}
