#pragma once

#include "content/domain/asset/rank_data.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/item.h"

namespace Program::Model::Service::Content {

/// The reward items of a row with their quantities. Both lists are none when the row has no complete pair.
struct RankRewardList {
    Ref<List<Ref<Item>>> rewards;
    Ref<List<int32_t>> quantities;

    void Add(std::optional<int64_t> reward, std::optional<int32_t> quantity, Domain::Type::AnalystClientErrorCode missing);
};

/// The row whose band, `Min()` to `Max()` with both ends, holds the place, by halving rows whose bands run in
/// order; none outside every band.
template <class Row>
Ref<Row> FindRewardBand(const List<Ref<Row>>& rows, int32_t place) {
    int low = 0, high = rows.Count() - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (place < rows[mid]->Min()) high = mid - 1;
        else if (place > rows[mid]->Max()) low = mid + 1;
        else return rows[mid];
    }
    return nullptr;
}

/// A row's band of places, `Min()` to `Max()` with both ends, and the items it rewards.
class RewardBand {
public:
    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int32_t Min() const { return assetModel ? assetModel->min : -1; }
    int32_t Max() const { return assetModel ? assetModel->max : -1; }
    /// Both none when the row has no complete pair.
    const Ref<List<Ref<Item>>>& Rewards() const { return list.rewards; }
    const Ref<List<int32_t>>& Quantities() const { return list.quantities; }
    void Dispose() { assetModel = nullptr; }

protected:
    /// An item that the content lacks is logged under `missing` and left out.
    RewardBand(Ref<Domain::Asset::RewardBandData> row, Domain::Type::AnalystClientErrorCode missing);

private:
    Ref<Domain::Asset::RewardBandData> assetModel;
    RankRewardList list;
};

/// The season reward of a band of final places.
class RankModeReward : public Core::ContentsSingleton<RankModeReward>, public RewardBand {
    friend InternalSingleton;
    class Service;

public:
    explicit RankModeReward(Ref<Domain::Asset::RankModeRewardData> row);

    static Ref<RankModeReward> GetData(int64_t code);
    static int DataCount();
    /// By ascending code; none outside the table.
    static Ref<RankModeReward> GetDataAtIndex(int index);
    /// The band that holds the place; none outside every band.
    static Ref<RankModeReward> GetDataAtRank(int32_t place);
};

class RankModeReward::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, RankModeReward> {
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
    bool SortComparison(const RankModeReward& left, const RankModeReward& right) const override {
        return left.Code() < right.Code();
    }
};

/// The season reward of a final grade.
class RankModeGradeReward : public Core::ContentsSingleton<RankModeGradeReward> {
    friend InternalSingleton;
    class Service;

public:
    explicit RankModeGradeReward(Ref<Domain::Asset::RankModeGradeRewardData> row);

    static Ref<RankModeGradeReward> GetData(int64_t code);
    static int DataCount();
    static Ref<RankModeGradeReward> GetDataAtIndex(int index);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int32_t Grade() const { return assetModel ? assetModel->grade : -1; }
    /// -1 when the row gives no sticker.
    int32_t StickerQuantity() const { return assetModel ? assetModel->stickerQuantity.value_or(-1) : -1; }
    const Ref<List<Ref<Item>>>& Rewards() const { return list.rewards; }
    const Ref<List<int32_t>>& Quantities() const { return list.quantities; }
    void Dispose() { assetModel = nullptr; }

private:
    Ref<Domain::Asset::RankModeGradeRewardData> assetModel;
    RankRewardList list;
};

class RankModeGradeReward::Service : public Core::ISingleton,
                                     public Core::ContentsSortMapBase<int64_t, RankModeGradeReward> {
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
    bool SortComparison(const RankModeGradeReward& left, const RankModeGradeReward& right) const override {
        return left.Code() < right.Code();
    }
};

}
