/*
 * Declares the lookup of a cell's HP and score by level. A level n reads index n - 1 of lists that
 * the constructor fills, and the nested service owns the objects by code.
 */
#pragma once

#include "content/domain/asset/cell_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// The HP and the score that a cell gives at each of its 15 levels.
class CellStat : public Core::ContentsSingleton<CellStat> {
    friend InternalSingleton;
    class Service;

public:
    // Equals the number of HP and score pairs that the constructor adds; change them together.
    static constexpr int LevelCount = 15;

    explicit CellStat(Ref<Domain::Asset::CellStatData> row);

    static Ref<CellStat> GetData(int64_t code);
    static int DataCount();
    static List<Ref<CellStat>> Datas();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    /// -1 for a level outside 1 to 15.
    int32_t GetHp(int32_t level) const { return hp.GetOrDefault(int64_t{level} - 1, -1); }
    // Level 0 becomes index -1 and level 16 index 15, both outside the list, so both give -1.
    int32_t GetScore(int32_t level) const { return score.GetOrDefault(int64_t{level} - 1, -1); }

    void Dispose();

private:
    Ref<Domain::Asset::CellStatData> assetModel;
    List<int32_t> hp;
    List<int32_t> score;
};

class CellStat::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, CellStat> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

}
