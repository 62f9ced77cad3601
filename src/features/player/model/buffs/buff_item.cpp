/*
 * Keeps the player's running buffs in one list per type and tracks the strongest of each. Set
 * appends a buff; a clothes event then sorts the lists by strength, picks each last entry as the
 * biggest and sets an alarm for its end. When the alarm fires, RefreshBuff trims the ended buffs
 * from the tail, moves on to the next biggest and announces its value. The lists must be sorted
 * before the biggest is chosen or the tail is trimmed, because both steps look at the end of the
 * list.
 */
#include "features/player/model/buffs/buff_item.h"

#include <algorithm>
#include <cmath>

#include "core/analytics/client_error_log_handler.h"
#include "core/app/alarm.h"
#include "features/dressroom/model/clothes_item.h"
#include "net/api/parcel_api.h"
#include "net/except_handler.h"
#include "net/net_time.h"

namespace Program::Model::Service::Content {

using Core::GlobalEvents::Category;
using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
using BuffEvent = Core::GlobalEvents::BuffType;

namespace {

// RefreshBuffAll walks this table and IsPercentType checks against it. A type left out is not
// refreshed with the others, and its value counts as no percentage.
constexpr BuffItem::BuffType AllTypes[] = {
    BuffItem::BuffType::StickerPackOpenTimeAcceleration_X_Per, BuffItem::BuffType::StickerPackGoldGetUp_X_Per,
    BuffItem::BuffType::CellUpgradePriceDown_X_Per,            BuffItem::BuffType::MusicTicketChargeTimeDown_X_Mins,
    BuffItem::BuffType::StickerPackFreeOpen_X,                 BuffItem::BuffType::Cell_Fusion_Price_Down_X_Per,
    BuffItem::BuffType::Stage_Fashion_Token_Prob_Up_X_Per,     BuffItem::BuffType::Raduv_Fashion_Token_Prob_Up_X_Per,
    BuffItem::BuffType::Daily_Fashion_Token_Limit_Up,
};

/// The event that carries a kind's biggest value to the services that apply it all the time.
BuffEvent SwapGlobalBuffType(BuffItem::BuffType type) {
    // Types that map to None have no event of their own: RefreshBuff still trims them but
    // announces no value.
    switch (type) {
        case BuffItem::BuffType::StickerPackOpenTimeAcceleration_X_Per: return BuffEvent::ChangedCellPackTimeAcceleration;
        case BuffItem::BuffType::MusicTicketChargeTimeDown_X_Mins: return BuffEvent::ChangedMusicTicketDecreasePeriod;
        default: return BuffEvent::None;
    }
}

}

// This duration matters only to Duration() and to the clothes form of Set; the form that takes an
// end does not read it.
BuffItem::BuffItem(int64_t buffCode, double value, bool isSpecial) { Init(buffCode, value, isSpecial, TimeSpan(1)); }

BuffItem::BuffItem(int64_t buffCode, double value, bool isSpecial, TimeSpan duration) {
    Init(buffCode, value, isSpecial, duration);
}

void BuffItem::Init(int64_t buffCode, double newValue, bool special, TimeSpan newDuration) {
    buff = Buff::IsOpened() ? Buff::Get(buffCode) : nullptr;
    value = newValue;
    isSpecial = special;
    duration = newDuration;
}

// The end moment itself counts as finished, so a refresh at exactly endAt already drops the buff.
// A buff that was not given an end is finished from the start, as endAt begins at the minimum.
bool BuffItem::IsDurationFinished() const { return endAt <= Core::NetTime::Time(); }

bool BuffItem::IsPercentType() const { return buff && IsPercentType(buff->Type()); }

bool BuffItem::IsPercentType(BuffType type) {
    return type != BuffType::MusicTicketChargeTimeDown_X_Mins && type != BuffType::StickerPackFreeOpen_X &&
           std::find(std::begin(AllTypes), std::end(AllTypes), type) != std::end(AllTypes);
}

void BuffItem::Set(DateTime end) {
    endAt = end;
    Add();
}

void BuffItem::Set(const Ref<ClothesItem>& clothesItem) {
    if (!clothesItem) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::BuffItem_Set_Null_ClothesItem);
    Set(clothesItem->CreatedAt() + duration);
}

// Appends without sorting, so a new buff is not considered for the biggest until the next
// FunctionRefreshAll. A buff that has already ended is left out silently, while one whose code had
// no Buff is logged.
void BuffItem::Add() {
    if (!buff) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::BuffItem_Add_Null_Item);
    if (IsDurationFinished() || !IsOpened()) return;
    List<Ref<BuffItem>>& list = Singleton().lists.GetOrAdd(Type());
    const Ref<BuffItem> self(this);
    // Calling Set again on a held item changes its end but does not list it twice.
    if (!list.Contains(self)) list.Add(self);
}

const OrderedMap<BuffItem::BuffType, BuffItem::BiggestBuff>& BuffItem::GetBiggestBuffs() {
    return Singleton().biggestBuffs;
}

// The result is null both for a type that had no entry yet and for one whose entry was emptied
// when its last buff ended.
Ref<BuffItem> BuffItem::GetBiggestBuffItem(BuffType type) {
    const BiggestBuff* biggest = Singleton().biggestBuffs.Find(type);
    return biggest ? biggest->Item : nullptr;
}

bool BuffItem::IsBiggestBuffItem(const Ref<BuffItem>& item) {
    if (!item) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::BuffItem_IsBiggestBuffItem_Null_Item);
        return false;
    }
    // The end is checked as well, since the stored biggest may have run out before the store is
    // refreshed.
    return !item->IsDurationFinished() && GetBiggestBuffItem(item->Type()) == item;
}

const List<Ref<BuffItem>>* BuffItem::GetBuffItemsBy(BuffType type) { return Singleton().lists.Find(type); }

// Counts one free opening as used, in memory, when the type is the free-open one and a biggest
// buff exists. Other types change nothing.
void BuffItem::UseAvailableBuff(BuffType type) {
    const Ref<BuffItem> biggest = GetBiggestBuffItem(type);
    if (biggest && biggest->Type() == BuffType::StickerPackFreeOpen_X) ++Singleton().cellPackFreeOpenCountAtToday;
}

int32_t BuffItem::GetAvailableFreeOpenCount(const Ref<BuffItem>& item) {
    if (!item || item->Type() != BuffType::StickerPackFreeOpen_X || !item->buff) return 0;
    // The fraction is cut off before the used openings are subtracted: a value of 3.0 with 1 used
    // leaves 2, and with 5 used the result is held at 0.
    const auto count = static_cast<int32_t>(std::trunc(item->value)) - Singleton().cellPackFreeOpenCountAtToday;
    return std::max(count, 0);
}

void BuffItem::RefreshBuffAll() {
    for (const BuffType type : AllTypes) RefreshBuff(type);
}

void BuffItem::RefreshBuff(BuffType type) {
    // Trimming comes first, so that the value announced below belongs to the buff that remains.
    // With none left, 0.0 is sent and listeners drop back to no bonus.
    Singleton().CleanExpirationBuff(type);
    const BuffEvent event = SwapGlobalBuffType(type);
    if (event == BuffEvent::None) return;
    const Ref<BuffItem> biggest = GetBiggestBuffItem(type);
    Core::GlobalEventManager::Notify(Category::Buff, event, {biggest ? biggest->value : 0.0});
}

// Replaces the local count of used openings with the server's. The callback hears of success
// alone; any other status goes to the exception handler.
void BuffItem::HttpGetFreeOpenCount(Delegate<void(HttpResult)> callback) {
    Core::ExceptHandler::ClearHandledApiCodes();
    Api::Http::Parcel::GetFreeOpenCount([callback](Ref<HttpClient::Handler> handle, int32_t count) {
        if (handle->Status() != ApiCode::SUCCESS) {
            return Core::ExceptHandler::SystemExcept(
                AnalystClientErrorCode::ParcelBox_BuffItem_GetFreeCount_Invalid_Result);
        }
        // The reply can arrive after the service has closed, so the count is stored only while it
        // is open.
        if (IsOpened()) Singleton().cellPackFreeOpenCountAtToday = count;
        callback.CallIfSet(HttpResult::OK);
    });
}

// The store.

void BuffItem::Service::SortAll() {
    for (auto& [type, list] : lists) {
        // Ascending by value, and for equal values by end, so the last entry is the strongest and,
        // among equals, the longest running. For example 0.2 until 12:00, 0.1 and 0.2 until 10:00
        // become 0.1, 0.2 until 10:00, 0.2 until 12:00.
        list.Sort([](const Ref<BuffItem>& a, const Ref<BuffItem>& b) {
            if (a->value != b->value) return a->value < b->value;
            return a->endAt < b->endAt;
        });
    }
}

// Takes the last entry of a sorted list as the biggest and keeps one alarm per type for its end.
// An empty list resets the entry and removes its alarm. A key of -1 means that no alarm was set.
void BuffItem::Service::SetBiggest(BuffType type) {
    const List<Ref<BuffItem>>* list = lists.Find(type);
    BiggestBuff* entry = biggestBuffs.Find(type);
    if (!list || list->IsEmpty()) {
        if (entry) {
            if (entry->Item && entry->Key != -1 && Alarm::IsOpened()) Alarm::Remove(entry->Key);
            *entry = {};
        }
        return;
    }
    const Ref<BuffItem> candidate = list->Last();
    // The same buff is still on top, so its alarm stays as it is.
    if (entry && entry->Item == candidate) return;
    // The old alarm goes before the entry is overwritten, because its key is stored nowhere else.
    if (entry && entry->Item && entry->Key != -1 && Alarm::IsOpened()) Alarm::Remove(entry->Key);
    // The kind is refreshed when its biggest buff ends, so that what it carries falls back to the next one.
    const int32_t key = Alarm::IsOpened() ? Alarm::Add(candidate->endAt, [type] {
        if (IsOpened()) RefreshBuff(type);
    })
                                          : -1;
    biggestBuffs.Set(type, {candidate, key});
}

void BuffItem::Service::CleanExpirationBuff(BuffType type) {
    List<Ref<BuffItem>>* list = lists.Find(type);
    if (!list || list->IsEmpty()) return;
    int keep = 0;
    // Searches from the strong end for the first buff still running; everything above it has
    // ended. With 0.1 ended, 0.2 running and 0.3 ended, keep becomes 2: the 0.3 goes, and the
    // ended 0.1 stays until nothing running lies above it.
    for (int index = list->Count() - 1; index >= 0; --index) {
        const Ref<BuffItem>& item = (*list)[index];
        if (item && !item->IsDurationFinished()) {
            keep = index + 1;
            break;
        }
    }
    if (keep == list->Count()) return;
    while (list->Count() > keep) list->RemoveAt(list->Count() - 1);
    // The new biggest is set before the event, so listeners that ask for it get the successor.
    SetBiggest(type);
    Core::GlobalEventManager::Notify(Category::Buff, BuffEvent::Expiration, {type});
}

void BuffItem::Service::FunctionRefreshAll(const Core::EventValues&) {
    // Sorting must precede both later steps. SetBiggest may still pick a buff that has ended;
    // RefreshBuffAll then trims it and chooses again.
    SortAll();
    for (const auto& [type, list] : lists) SetBiggest(type);
    RefreshBuffAll();
}

void BuffItem::Service::OpenSingleton() {
    using Core::GlobalEvents::ClothesType;
    Core::GlobalEventManager::Regist(Category::Clothes, ClothesType::GetClothesList, {this, &Service::FunctionRefreshAll});
    Core::GlobalEventManager::Regist(Category::Clothes, ClothesType::GetNewClothes, {this, &Service::FunctionRefreshAll});
}

void BuffItem::Service::CloseSingleton() {
    using Core::GlobalEvents::ClothesType;
    // These must name the same events and method as the registrations in OpenSingleton.
    Core::GlobalEventManager::Unregist(Category::Clothes, ClothesType::GetClothesList,
                                       {this, &Service::FunctionRefreshAll});
    Core::GlobalEventManager::Unregist(Category::Clothes, ClothesType::GetNewClothes,
                                       {this, &Service::FunctionRefreshAll});
    // Alarms are removed while their keys are still at hand, before the maps are cleared.
    for (auto& [type, entry] : biggestBuffs) {
        if (entry.Item && entry.Key != -1 && Alarm::IsOpened()) Alarm::Remove(entry.Key);
    }
    for (auto& [type, list] : lists) {
        for (const Ref<BuffItem>& item : list) {
            if (item) item->Dispose();
        }
    }
    lists.Clear();
    biggestBuffs.Clear();
}

}
