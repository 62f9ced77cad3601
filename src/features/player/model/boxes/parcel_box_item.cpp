/*
 * Keeps the player's boxes in step with the server and runs their timers between replies. Requests
 * go out through the Http methods, and the local store, the slots and the listening screens change
 * only after a successful reply; the tutorial box takes the same steps without a request. Update
 * advances one running timer a frame by adding boost to it, and the suspend and resume handlers
 * make up the boost for the time in which no frames ran. The store and ParcelBoxSlot share the
 * same item objects, so a box that leaves must leave both.
 */
#include "features/player/model/boxes/parcel_box_item.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"
#include "engine/scene/frame_time.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/item.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "foundation/time/time_extension.h"
#include "net/api/parcel_api.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Core::NetTime;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::ParcelBoxType;
using Core::GlobalEvents::SystemType;
using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
namespace TimeExtension = Extension::TimeExtension;

namespace {

/// The immediate opens that a fetch still waits for.
struct Waiting : Object {
    explicit Waiting(int count) : count(count) {}
    int count;
};

// Each event carries one value, whose meaning depends on the type: the slot for Open, Unpack and
// ChangeOpenable, with -1 for a box opened without a slot, and the new openable time for
// UpdateTime.
void Notify(ParcelBoxType type, Any value) { Core::GlobalEventManager::Notify(Category::ParcelBox, type, {std::move(value)}); }

/// The reply's item transactions, parsed; empty without a reply.
Ref<ObtainingItem::ObtainTransaction> ParseContents(const Ref<HttpClient::Handler>& handle) {
    const Ref<Core::Web::HttpResponse> reply = handle->Response();
    return ObtainingItem::Parse(reply ? reply->Spms() : List<Core::Web::HttpSpm>());
}

/// A transaction of one opened box, holding what came out of it, for the screens to pop. The balances in it are the
/// player's at once; the cells wait for the reveal, which shows them as they turn up.
Ref<ObtainingItem::ObtainTransaction> OpenedBox(const Ref<ParcelBoxItem>& item,
                                               Ref<ObtainingItem::ObtainTransaction> contents) {
    // This has to come before the contents are moved into the entry below, since the pointer is
    // empty after the move.
    ObtainingItem::AddBalancesToClient(contents);
    const auto entry = MakeRef<ObtainingItem::ObtainParcelBox>();
    entry->box = item->GetParcelBox() ? item->GetParcelBox()->Row() : nullptr;
    entry->objectId = item->ObjectId();
    entry->quantity = 1;
    entry->addedParcelBoxItem = true;
    entry->openResult = std::move(contents);
    const auto transaction = MakeRef<ObtainingItem::ObtainTransaction>();
    transaction->Add(entry);
    return transaction;
}

/// The tutorial box's fixed reward: its two cells as they turn from the starter copies into owned ones, and gold.
Ref<ObtainingItem::ObtainTransaction> TutorialContents() {
    const auto contents = MakeRef<ObtainingItem::ObtainTransaction>();
    // The negative entries take away what the positive ones give back, so each code nets to zero:
    // 200002 goes -2, then +2. The removals stand first in the transaction.
    constexpr std::pair<int64_t, int32_t> cells[] = {{200001, -1}, {200002, -2}, {200001, 1}, {200002, 2}};
    for (const auto& [code, quantity] : cells) {
        const auto cell = MakeRef<ObtainingItem::ObtainCell>();
        cell->cell = MVC::Model<int64_t, Domain::Asset::CellData>::Get(code);
        // The owned cell is left null while the cell service is closed; the sheet cell is set
        // either way.
        cell->cellItem = CellItem::IsOpened() ? CellItem::GetData(code) : nullptr;
        cell->quantity = quantity;
        contents->Add(cell);
    }
    const auto gold = MakeRef<ObtainingItem::ObtainGold>();
    gold->item = Item::GetData(1);
    gold->quantity = ParcelBox::TutorialBoxGold;
    contents->Add(gold);
    return contents;
}


}

ParcelBoxItem::ParcelBoxItem(const Domain::Entity::ParcelBoxEntity& record)
    : parcelBox(ParcelBox::IsOpened() ? ParcelBox::GetData(record.boxId) : nullptr), objectId(record.objectId),
      slot(record.slot.value_or(-1)), boostMilliSec(record.boostTime) {
    // A record without an end time is a box whose timer has not started: availableAt stays at the
    // minimum time, which the other methods test for.
    if (!record.availableAt) return;
    // The added second makes the box finish here one second after the time the server gave.
    availableAt = TimeExtension::MsToDateTime(*record.availableAt) + TimeSpan::FromSeconds(1);
    const DateTime now = NetTime::Time();
    // Boost is credited for the time since the server last counted it, at the scale in force now.
    // Ten minutes at a scale of 0.5 add 300000 ms, so the box opens five minutes sooner. A box
    // already past its end needs none.
    if (record.lastBoostAt && now < availableAt && IsOpened()) {
        const double caughtUp = (now - TimeExtension::MsToDateTime(*record.lastBoostAt)).TotalMilliseconds();
        boostMilliSec += caughtUp * Singleton().boostScale;
    }
    // A box that is already finished on arrival is flagged here, so Update passes over it and
    // sends no ChangeOpenable for it.
    if (OpenableAt() <= now) isOpenable = true;
}

DateTime ParcelBoxItem::OpenableAt() const {
    // The minimum time is a marker for a timer not started, so it is returned as it is, without
    // the boost taken off.
    if (availableAt == DateTime::MinValue) return DateTime::MinValue;
    return availableAt - TimeSpan::FromMilliseconds(boostMilliSec);
}

// For a timer not started this is false as well, because the present is never before the minimum
// time. Callers that must tell finished from not started have to look at availableAt too, as
// Update does.
bool ParcelBoxItem::IsUnpacked() const { return NetTime::Time() < OpenableAt(); }

bool ParcelBoxItem::IsOpenable() const {
    // The flag lags behind the clock: after the timer runs out the box is not openable until
    // Update or OnResume sets it. The last test shuts out a box whose timer was never started, for
    // which the constructor's comparison could not be made.
    return !IsUnpacked() && !isAlreadyOpened && isOpenable && OpenableAt() > DateTime::MinValue;
}

void ParcelBoxItem::Unpack() { availableAt = NetTime::Time() + TimeSpan::FromMinutes(LockMinutes()); }

void ParcelBoxItem::Dispose() {
    if (parcelBox) parcelBox->Dispose();
    parcelBox = nullptr;
}

// The record has neither slot nor end time, so the box starts with slot -1 and a stopped timer
// until AddItem places it.
Ref<ParcelBoxItem> ParcelBoxItem::CreateItem(int64_t objectId, int64_t code) {
    Domain::Entity::ParcelBoxEntity record;
    record.objectId = objectId;
    record.boxId = code;
    const auto item = MakeRef<ParcelBoxItem>(record);
    item->isNew = true;
    return item;
}

void ParcelBoxItem::AddItem(const Ref<ParcelBoxItem>& item) {
    if (!item) return;
    // The box is stored before a slot is sought, so it can be found by its id even if no slot is
    // free.
    Singleton().Add(item);
    if (item->LockMinutes() <= 0) return; // opened from the reward popup, never slotted
    // With every slot taken the index is -1; UseSlot then logs it and places nothing, and the box
    // stays in the store alone.
    item->slot = ParcelBoxSlot::EmptySlotIndex();
    ParcelBoxSlot::UseSlot(item, item->slot);
}

Ref<ParcelBoxItem> ParcelBoxItem::CreateItem_Dummy() {
    Domain::Entity::ParcelBoxEntity record;
    record.objectId = DummyObjectId;
    record.slot = 0;
    const auto item = MakeRef<ParcelBoxItem>(record);
    // The record names no box kind, so the kind is set by hand after construction. UseSlot below
    // replaces whatever slot 0 held.
    item->parcelBox = ParcelBox::CreateItem_Dummy();
    item->isNew = true;
    item->isDummy = true;
    ParcelBoxSlot::UseSlot(item, 0);
    Singleton().Add(item);
    return item;
}

Ref<ParcelBoxItem> ParcelBoxItem::GetData(int64_t objectId) { return Singleton().ContentsMapBase::GetData(objectId); }
int ParcelBoxItem::DataCount() { return Singleton().ContentsMapBase::DataCount(); }

int32_t ParcelBoxItem::CalculateImmediateOpenPrice(DateTime expire) {
    const int32_t perMinute = Singleton().immediatelyCashPerMinutes;
    if (perMinute <= 0) return 0;
    // The cast drops the part of a minute, and the division drops the part of a step, before one
    // is added. With a setting of 10, 25 minutes cost 2 + 1 = 3 and 30 minutes cost 4. Less than a
    // minute left still costs 1; a time long past would go negative and is held at 0.
    const auto minutes = static_cast<int64_t>((expire - NetTime::Time()).TotalMinutes());
    return static_cast<int32_t>(std::max<int64_t>(minutes / perMinute + 1, 0));
}

int32_t ParcelBoxItem::CalculateImmediateOpenPrice(int32_t lockMinutes) {
    const int32_t perMinute = Singleton().immediatelyCashPerMinutes;
    if (perMinute <= 0) return 0;
    // The same formula on the full lock time: 60 minutes with a setting of 10 cost 7.
    return std::max(lockMinutes / perMinute + 1, 0);
}

ParcelBoxItem::HttpResult ParcelBoxItem::ToResult(int32_t status) {
    switch (status) {
        case ApiCode::SUCCESS: return HttpResult::OK;
        case ApiCode::NOT_EXISTS_BOX: return HttpResult::NOT_EXISTS_BOX;
        case ApiCode::UNAVAILABLE_BOX_OPEN: return HttpResult::UNAVAILABLE_BOX_OPEN;
        case ApiCode::UNAVAILABLE_BOX_UNLOCK: return HttpResult::UNAVAILABLE_BOX_UNLOCK;
        // Any status not named above becomes EXCEPT, so a new server code needs a case here and an
        // entry in DeclareHandledCodes to be told apart.
        default: return HttpResult::EXCEPT;
    }
}

void ParcelBoxItem::DeclareHandledCodes() {
    // The set is shared by all requests, so it is emptied first and then filled with the three
    // refusals that ToResult tells apart. It is called before each request is sent.
    ExceptHandler::ClearHandledApiCodes();
    ExceptHandler::SetHandledApiCode(ApiCode::NOT_EXISTS_BOX);
    ExceptHandler::SetHandledApiCode(ApiCode::UNAVAILABLE_BOX_OPEN);
    ExceptHandler::SetHandledApiCode(ApiCode::UNAVAILABLE_BOX_UNLOCK);
}

// The caller must hold its own reference, because the store and the slot may give up the last
// others while this method still writes to the box. The slot number is kept on purpose of the Open
// event, which is sent afterwards with it.
void ParcelBoxItem::Leave() {
    Singleton().Remove(objectId);
    // The range is tested before Get, which would log an error for a bad index.
    if (slot >= 0 && ParcelBoxSlot::IsOpened() && ParcelBoxSlot::MaxCount() > slot &&
        ParcelBoxSlot::Get(slot).Get() == this) {
        ParcelBoxSlot::ClearSlot(slot);
    }
    isAlreadyOpened = true;
}

void ParcelBoxItem::HttpOpen(int64_t boxId, bool useCash, ResultCallback callback) {
    const Ref<ParcelBoxItem> item = GetData(boxId);
    if (!item) return ExceptHandler::SystemExcept(AnalystClientErrorCode::ParcelBoxItem_HttpOpen_Null_Item1);
    // The tutorial box is answered on the spot, with its fixed reward and without regard to
    // useCash.
    if (item->isDummy) {
        item->Leave();
        ObtainingItem::Push(OpenedBox(item, TutorialContents()));
        Notify(ParcelBoxType::Open, item->slot);
        callback.CallIfSet(HttpResult::OK);
        return;
    }
    DeclareHandledCodes();
    // The callback holds the box itself, not its id, so the box outlives a store that is emptied
    // before the reply comes.
    Api::Http::Parcel::Open(boxId, useCash, [item, callback](Ref<HttpClient::Handler> handle) {
        const HttpResult result = ToResult(handle->Status());
        if (result != HttpResult::OK) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ParcelBoxItem_HttpOpen_Invalid_Result1,
                                              item->objectId, EnumName(result));
        } else {
            // The box leaves the store and its slot before the reward is pushed and the event is
            // sent, so listeners already see the slot empty.
            item->Leave();
            ObtainingItem::Push(OpenedBox(item, ParseContents(handle)));
            AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::StageClearParcelBoxOpen);
            Notify(ParcelBoxType::Open, item->slot);
        }
        callback.CallIfSet(result);
    });
}

// Opens a box that has no lock time, for HttpGetBoxes. Its contents go straight to the player's
// data instead of being pushed as an opened box, and the event carries -1, as there is no slot to
// redraw.
void ParcelBoxItem::HttpImmediateOpen(int64_t boxId, ResultCallback callback) {
    const Ref<ParcelBoxItem> item = GetData(boxId);
    if (!item) return ExceptHandler::SystemExcept(AnalystClientErrorCode::ParcelBoxItem_HttpImmediateOpen_Null_Item);
    DeclareHandledCodes();
    Api::Http::Parcel::Open(boxId, false, [item, callback](Ref<HttpClient::Handler> handle) {
        const HttpResult result = ToResult(handle->Status());
        if (result != HttpResult::OK) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ParcelBoxItem_HttpImmediateOpen_Invalid_Result,
                                              item->objectId);
        } else {
            item->Leave();
            const auto contents = ParseContents(handle);
            ObtainingItem::AddToClient(contents);
            ObtainingItem::SendAnalystLog(ObtainingItem::GainReason::Unknown, contents);
            Notify(ParcelBoxType::Open, -1);
        }
        callback.CallIfSet(result);
    });
}

void ParcelBoxItem::HttpUnpack(int64_t boxId, ResultCallback callback) {
    const Ref<ParcelBoxItem> item = GetData(boxId);
    if (!item) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ParcelBoxItem_HttpUnpack_Null_Item, boxId);
        // The caller waits on this answer with its spinner up; no box means nothing was started.
        callback.CallIfSet(HttpResult::EXCEPT);
        return;
    }
    if (item->isDummy) {
        // The timer starts locally from the present; in the other branch the same call waits for
        // the server's consent.
        item->Unpack();
        Notify(ParcelBoxType::Unpack, item->slot);
        callback.CallIfSet(HttpResult::OK);
        return;
    }
    DeclareHandledCodes();
    Api::Http::Parcel::Unpack(boxId, [item, callback](Ref<HttpClient::Handler> handle) {
        const HttpResult result = ToResult(handle->Status());
        if (result == HttpResult::OK) {
            item->Unpack();
            Notify(ParcelBoxType::Unpack, item->slot);
        }
        callback.CallIfSet(result);
    });
}

void ParcelBoxItem::HttpGetBoxes(ResultCallback callback) {
    DeclareHandledCodes();
    Api::Http::Parcel::GetBoxes([callback](Ref<HttpClient::Handler> handle,
                                           Ref<List<Ref<Domain::Entity::ParcelBoxEntity>>> records) {
        const HttpResult result = ToResult(handle->Status());
        // A failed fetch returns before anything is cleared, so the boxes known so far stay.
        if (result != HttpResult::OK) return callback.CallIfSet(result);
        // Store and slots are emptied together, as they refer to the same items and are refilled
        // together below.
        Singleton().Empty();
        ParcelBoxSlot::ClearSlots();
        List<int64_t> toOpen;
        for (const auto& record : records ? *records : List<Ref<Domain::Entity::ParcelBoxEntity>>()) {
            if (!record) continue;
            const auto item = MakeRef<ParcelBoxItem>(*record);
            // A locked box without a slot could not be shown or started, so it is logged and left
            // out. One without a lock time passes and is opened below.
            if (item->slot < 0 && item->LockMinutes() != 0) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ParcelBoxItem_HttpGetBoxes_Invalid_Slot,
                                                  item->objectId);
                continue;
            }
            Singleton().Add(item);
            if (item->slot < 0) {
                toOpen.Add(item->objectId);
            } else {
                ParcelBoxSlot::UseSlot(item, item->slot);
            }
        }
        if (toOpen.IsEmpty()) return callback.CallIfSet(HttpResult::OK);
        // The number is fixed before the first request goes out. With three boxes it runs 3, 2, 1,
        // 0, and the caller is answered once, at 0.
        const auto waiting = MakeRef<Waiting>(toOpen.Count());
        for (const int64_t objectId : toOpen) {
            // The single result is ignored: a refused opening counts down like a successful one,
            // and the fetch still reports OK.
            HttpImmediateOpen(objectId, [waiting, callback](HttpResult) {
                if (--waiting->count == 0) callback.CallIfSet(HttpResult::OK);
            });
        }
    });
}

// Handles the first slot whose timer is running or has just run out, then returns, so one box at
// most gains boost in a frame. Nothing moves while a suspension is being accounted for, or
// OnResume would count the same time again.
void ParcelBoxItem::Update() {
    if (!ParcelBoxSlot::IsOpened() || Singleton().buffSuspended) return;
    auto& service = Singleton();
    for (int index = 0; index < ParcelBoxSlot::MaxCount(); ++index) {
        const Ref<ParcelBoxItem> item = ParcelBoxSlot::Get(index);
        if (!item || item->availableAt == DateTime::MinValue) continue;
        // Finished boxes already flagged are skipped, which lets a running box in a later slot
        // have its turn.
        if (!item->IsUnpacked() && item->IsOpenable()) continue;
        if (!item->IsUnpacked()) {
            // This is reached once for a box: in the next frame IsOpenable is true and the line
            // above skips it.
            item->isOpenable = true;
            Notify(ParcelBoxType::ChangeOpenable, item->slot);
        }
        // Real time passes by itself, so only the extra is added, in milliseconds: a frame of 0.02
        // s at a scale of 0.5 adds 10 ms. A scale of 0 means no boost.
        item->boostMilliSec += Engine::FrameTime::Delta() * service.boostScale * 1000;
        Notify(ParcelBoxType::UpdateTime, item->OpenableAt());
        // The suspend and resume handlers work on this box alone.
        service.lastUnpackedItem = item;
        return;
    }
}

ParcelBoxItem::Service::Service() {
    immediatelyCashPerMinutes =
        Config::GetInteger(Domain::Code::ConfigCode::IMMEDIATELY_BOX_OPEN_CASH_PER_MINUTES, 0);
    if (immediatelyCashPerMinutes <= 0) {
        Log::Error(Format("PARCEL_BOX:NO_PRICE:{0}: the configuration has no usable cash price per minute; boxes open "
                          "at once for nothing",
                          immediatelyCashPerMinutes));
    }
}

void ParcelBoxItem::Service::OpenSingleton() {
    InitContents();
    // The handlers are bound to this object, so CloseSingleton must unregister the same three.
    Core::GlobalEventManager::Regist(Category::Buff, Core::GlobalEvents::BuffType::ChangedCellPackTimeAcceleration,
                                     {this, &Service::OnTimeAcceleration});
    Core::GlobalEventManager::Regist(Category::System, SystemType::Suspend, {this, &Service::OnSuspend});
    Core::GlobalEventManager::Regist(Category::System, SystemType::Resume, {this, &Service::OnResume});
}

void ParcelBoxItem::Service::CloseSingleton() {
    appliedBuffs.Clear();
    Core::GlobalEventManager::Unregist(Category::Buff, Core::GlobalEvents::BuffType::ChangedCellPackTimeAcceleration,
                                       {this, &Service::OnTimeAcceleration});
    Core::GlobalEventManager::Unregist(Category::System, SystemType::Suspend, {this, &Service::OnSuspend});
    Core::GlobalEventManager::Unregist(Category::System, SystemType::Resume, {this, &Service::OnResume});
    lastUnpackedItem = nullptr;
    Dispose();
}

void ParcelBoxItem::Service::OnTimeAcceleration(const Core::EventValues& values) {
    // An event without a value is logged and leaves the former scale in force.
    if (values.IsEmpty()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ParcelBoxItem_SetTimeAcceleration_Invalid_Param);
        return;
    }
    boostScale = values[0].As<double>();
}

void ParcelBoxItem::Service::OnSuspend(const Core::EventValues&) {
    // Without a running box, or without buffs to apply, the suspended mark is not set and OnResume
    // has nothing to do.
    if (!lastUnpackedItem || !lastUnpackedItem->IsUnpacked()) return;
    if (!BuffItem::IsOpened()) return;
    const auto* buffs = BuffItem::GetBuffItemsBy(Domain::Type::BuffType::StickerPackOpenTimeAcceleration_X_Per);
    if (!buffs) return;
    List<Buff> held;
    for (const Ref<BuffItem>& buff : *buffs) {
        // End and value are copied, so the catch-up works with the buffs as they stood at the
        // suspension, even if the live list changes by then.
        if (buff) held.Add({buff->EndAt(), buff->Value()});
    }
    buffSuspended = true;
    buffSuspendedAt = NetTime::Time();
    appliedBuffs = held;
}

void ParcelBoxItem::Service::OnResume(const Core::EventValues&) {
    if (!buffSuspended) return;
    // The mark is cleared before the early returns below, since Update stands still while it is
    // set.
    buffSuspended = false;
    // The clock is updated before it is read, because the time away is measured up to it.
    NetTime::Update();
    // A box that ran out without any boost is left to the next Update, which flags it and sends
    // the event.
    if (!lastUnpackedItem || !lastUnpackedItem->IsUnpacked()) return;
    DateTime from = buffSuspendedAt;
    const DateTime now = NetTime::Time();
    // Walks from the last buff to the first, each taking over where the one before it ended, so
    // the list must hold the soonest ending last. Say 100 minutes went by, the last buff ended
    // after 30 with value 1 and the one before it after 60 with value 0.5: the boost grows by 30 +
    // 15 = 45 minutes.
    for (int index = appliedBuffs.Count() - 1; index >= 0; --index) {
        const Buff& buff = appliedBuffs[index];
        // A buff that is still running counts only up to the present.
        const DateTime end = buff.expiredAt <= now ? buff.expiredAt : now;
        boostScale = buff.value;
        lastUnpackedItem->boostMilliSec += (end - from).TotalMilliseconds() * boostScale;
        Notify(ParcelBoxType::UpdateTime, lastUnpackedItem->OpenableAt());
        if (!lastUnpackedItem->IsUnpacked()) {
            lastUnpackedItem->isOpenable = true;
            Notify(ParcelBoxType::ChangeOpenable, lastUnpackedItem->slot);
            return;
        }
        // This buff covers the rest of the time away, and its value stays as the scale with which
        // Update goes on.
        if (buff.expiredAt > now) return;
        from = buff.expiredAt;
    }
}

}
