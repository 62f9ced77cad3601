#pragma once

#include "content/domain/asset/cell_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// What each step up a level costs a cell: copies of itself and gold. The stand-in keeps to the same table.
class CellUpgrade : public Core::ContentsSingleton<CellUpgrade> {
    friend InternalSingleton;
    class Service;

public:
    static constexpr int MaxLevelLimit = 15;

    explicit CellUpgrade(Ref<Domain::Asset::CellUpgradeData> row);

    static Ref<CellUpgrade> GetData(int64_t code);
    static int DataCount();
    static List<Ref<CellUpgrade>> Datas();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    /// 1 plus the leading steps that need at least one copy: the first step below 1 ends the table.
    int32_t MaxLv() const { return maxLv; }
    /// What the step from `level` to the next takes; level 0 reads as 1, and -1 for a step the table lacks.
    int32_t GetMaterial(int32_t level) const { return Entry(material, level); }
    int32_t GetCost(int32_t level) const { return Entry(cost, level); }
    /// The copies still needed from `startLevel` (at least 1) to the highest level.
    int32_t SumMaterialFromLevel(int32_t startLevel) const;

    void Dispose() { assetModel = nullptr; }

private:
    static int32_t Entry(const List<int32_t>& entries, int32_t level);

    Ref<Domain::Asset::CellUpgradeData> assetModel;
    List<int32_t> material;
    List<int32_t> cost;
    int32_t maxLv = 1;
};

class CellUpgrade::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, CellUpgrade> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

}
