#pragma once

#include "core/events/global_event_manager.h"
#include "core/services/contents_singleton.h"
#include "runtime/enum_names.h"
#include "features/player/model/buffs/buff.h"
#include "runtime/delegate.h"
#include "runtime/ordered_map.h"
#include "runtime/time/date_time.h"
#include "runtime/time/time_span.h"

namespace Program::Model::Service::Content {

class ClothesItem;

/// A bonus that the player holds: a kind, a value and an end. The store keeps the held ones by kind, knows the biggest
/// of each, drops those that have ended, and announces the box-timer acceleration and the ticket reduction whenever a
/// kind is refreshed.
class BuffItem : public Core::ContentsSingleton<BuffItem> {
public:
    using BuffType = Domain::Type::BuffType;
    NUVO_NESTED_ENUM(HttpResult, OK, Except)
    /// The most buffs one clothes item carries.
    static constexpr int MaxCountInCharacter = 4;

    struct BiggestBuff {
        Ref<BuffItem> Item;
        int32_t Key = -1;
    };

    BuffItem(int64_t buffCode, double value, bool isSpecial);
    BuffItem(int64_t buffCode, double value, bool isSpecial, TimeSpan duration);
    void Init(int64_t buffCode, double value, bool isSpecial, TimeSpan duration);

    /// Ends the buff then and, unless it has ended, holds it.
    void Set(DateTime endAt);
    /// Runs the buff for its duration from when the clothes were obtained.
    void Set(const Ref<ClothesItem>& clothesItem);
    void Dispose() { buff = nullptr; }

    const Ref<Buff>& GetBuff() const { return buff; }
    BuffType Type() const { return buff ? buff->Type() : BuffType::StickerPackOpenTimeAcceleration_X_Per; }
    double Value() const { return value; }
    /// A percent kind's value in percent; any other kind's as it is.
    double UIValue() const { return IsPercentType() ? value * 100 : value; }
    Domain::TextId Description() const { return buff ? buff->Description() : 0; }
    Domain::TextId DescValue() const { return buff ? buff->DescValue() : 0; }
    bool IsSpecial() const { return isSpecial; }
    TimeSpan Duration() const { return duration; }
    DateTime EndAt() const { return endAt; }
    bool IsDurationFinished() const;
    bool IsPercentType() const;
    static bool IsPercentType(BuffType type);

    static const OrderedMap<BuffType, BiggestBuff>& GetBiggestBuffs();
    static Ref<BuffItem> GetBiggestBuffItem(BuffType type);
    static bool IsBiggestBuffItem(const Ref<BuffItem>& item);
    /// The store's own list of that kind; none when it holds none.
    static const List<Ref<BuffItem>>* GetBuffItemsBy(BuffType type);
    static void UseAvailableBuff(BuffType type);
    static int32_t GetAvailableFreeOpenCount(const Ref<BuffItem>& item);
    static void RefreshBuffAll();
    static void RefreshBuff(BuffType type);
    static void HttpGetFreeOpenCount(Delegate<void(HttpResult)> callback);

private:
    friend InternalSingleton;
    class Service;

    void Add();

    Ref<Buff> buff;
    double value = 0;
    bool isSpecial = false;
    TimeSpan duration = TimeSpan(1);
    DateTime endAt = DateTime::MinValue;
};

/// The held buffs.
class BuffItem::Service : public Core::ISingleton {
public:
    OrderedMap<BuffType, List<Ref<BuffItem>>> lists;
    OrderedMap<BuffType, BiggestBuff> biggestBuffs;
    int32_t cellPackFreeOpenCountAtToday = 0;

    void SortAll();
    void SetBiggest(BuffType type);
    void CleanExpirationBuff(BuffType type);
    void FunctionRefreshAll(const Core::EventValues& values);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
