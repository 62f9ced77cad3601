#pragma once

#include "content/domain/asset/mission_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "runtime/delegate.h"
#include "runtime/enum_names.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

class Item;

/// A timed event of the event sheet: a kind with parameters and a value, a reward, a reset period, a count limit and a
/// period of validity.
class Event : public Core::ContentsSingleton<Event> {
public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT)
    using Callback = Delegate<void(HttpResult)>;

    Event() = default;
    explicit Event(Ref<Domain::Asset::EventData> row) : assetModel(std::move(row)) {}

    static Ref<Event> GetData(int64_t code);
    static int DataCount();
    /// The event id is not sent: the server knows which reward is due.
    static void HttpTakeReward(int64_t eventId, Callback callback);
    static void HttpGetStatus(Callback callback);

    void SetAssetModel(Ref<Domain::Asset::EventData> row) { assetModel = std::move(row); }
    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int32_t EventType() const { return assetModel ? assetModel->type : 0; }
    List<int64_t> Param() const { return assetModel ? assetModel->param : List<int64_t>(); }
    int32_t Value() const { return assetModel ? assetModel->value : 0; }
    Ref<Item> RewardItem() const;
    int64_t RewardItemCode() const { return assetModel ? assetModel->rewardItem : -1; }
    int32_t RewardQuantity() const { return assetModel ? assetModel->rewardQuantity : 0; }
    /// The largest 32-bit number when the row has none: it never resets.
    int32_t ResetPeriod() const;
    /// 1 when the row has none.
    int32_t MaxTime() const;
    /// A missing moment is the epoch itself.
    DateTime StartAt() const;
    DateTime EndAt() const;
    void Dispose() {}

private:
    friend InternalSingleton;
    class Service;

    Ref<Domain::Asset::EventData> assetModel;
};

class Event::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, Event> {
private:
    void OpenSingleton() override;
};

}
