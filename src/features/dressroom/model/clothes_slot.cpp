/*
 * Holds the player's outfits in a list indexed by sequence and carries their changes to the
 * server. Server records fill their places and the gaps get default slots marked autoCreated; a
 * save, rename or wear on such a slot runs a chain of requests that stores it first, while a
 * stored slot sends one plain request. Slots take on saved changes when the answer arrives, but
 * other clubs' clothes come off before the request goes out. The selection is kept both as
 * selectedSequence and as isUsing marks, and RefreshSelected derives the first from the second.
 */
#include "features/dressroom/model/clothes_slot.h"

#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "core/pages/present.h"
#include "features/dressroom/model/club_membership.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/user_item.h"
#include "net/api/dressroom_api.h"
#include "net/except_handler.h"
#include "runtime/format.h"

namespace Program::Model::Service::Content {

namespace Dressroom = Api::Http::Dressroom;
using Implement::ClientErrorLogHandler;
using Core::ExceptHandler;
using Domain::Entity::ClothesSlotEntity;
using Domain::Type::AnalystClientErrorCode;
using PartsType = Domain::Type::ClothesPartsType;

namespace {

constexpr int64_t DRESSROOM_POP_BOOKNAME_DEFAULT = 20003004;

/// The parts in the order in which club clothes are checked and records are read.
constexpr PartsType RecordOrder[] = {PartsType::Hair,           PartsType::Top,           PartsType::Bottoms,
                                     PartsType::Accessory_Body, PartsType::Accessory_Hand, PartsType::Accessory_Face,
                                     PartsType::Onepiece,       PartsType::Fullset};

void Answer(const ClothesSlot::HttpCallback& callback, ClothesSlot::HttpResult result) {
    if (callback) callback(result);
}

/// Every view of her own look was dressed from the slot in use and may still be on screen, so each hears that it
/// changed. Told after the caller has heard its answer, which a listener's throw must not take from it.
void NotifyWearingChanged() {
    Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::Clothes, Core::GlobalEvents::ClothesType::ChangeWearing);
}

}

ClothesSlot::ClothesSlot() = default;

ClothesSlot::ClothesSlot(const ClothesSlotEntity* entity, bool autoCreated) : autoCreated(autoCreated) {
    SetClothesSlotEntity(entity);
}

// The slot comes back with sequence -1 and autoCreated true, so whoever puts it in the list must
// give it its place.
Ref<ClothesSlot> ClothesSlot::CreateDefaultSlot() {
    auto slot = MakeRef<ClothesSlot>();
    SetDefaultClothes(slot->PartsItem());
    return slot;
}

Ref<ClothesSlot> ClothesSlot::CreateSlot(const ClothesSlotEntity* entity) {
    auto slot = MakeRef<ClothesSlot>(entity, true);
    slot->PartsItem().ClearWrongClothes();
    return slot;
}

void ClothesSlot::SetDefaultClothes(PartsItems& partsItem) { partsItem.InitDefaultClothes(); }

List<Ref<ClothesSlot>> ClothesSlot::ClothesSlotList() { return Singleton().slots; }

Ref<ClothesSlot> ClothesSlot::GetSlot(int sequence) { return Singleton().slots.GetOrDefault(sequence); }

int ClothesSlot::GetSelectedSequence() { return Singleton().selectedSequence; }

// Without `refresh` the last known selectedSequence is used as it stands. Callers must be ready
// for null, which is logged with the sequence that found no slot.
Ref<ClothesSlot> ClothesSlot::GetSelectedSlot(bool refresh) {
    Service& service = Singleton();
    if (refresh) service.RefreshSelected();
    if (const Ref<ClothesSlot> slot = service.slots.GetOrDefault(service.selectedSequence)) return slot;
    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ClothesSlot_GetSelectedSlot_Index_Invalid,
                                      service.selectedSequence);
    return nullptr;
}

Ref<ClothesSlot> ClothesSlot::GetBonusMissionSlot() { return Singleton().bonusMissionSlot; }

// Copies the pieces alone, so later changes to the selected slot do not reach the mission outfit.
// The refresh also renews selectedSequence, which SetClothesSlotList relies on. Without a selected
// slot the previous mission outfit stays.
void ClothesSlot::ResetBonusMissionSlot() {
    if (const Ref<ClothesSlot> selected = GetSelectedSlot(true)) {
        Singleton().bonusMissionSlot->PartsItem().CopyFrom(selected->PartsItem());
    }
}

void ClothesSlot::AddAndUseForEditor(const Ref<ClothesSlot>& slot, bool isUsing) {
    Service& service = Singleton();
    // The count before adding is the index the slot will get, so the first slot in an empty list
    // becomes 0. SetUseSlot compares indexes, so the two must agree.
    slot->sequence = service.slots.Count();
    service.slots.Add(slot);
    if (isUsing) service.SetUseSlot(slot->sequence);
}

// The refusals named here are the codes that PrepareHttpException registers as handled, so the two
// lists belong together.
ClothesSlot::HttpResult ClothesSlot::GetHttpResult(int32_t status) {
    switch (status) {
    case ApiCode::SUCCESS: return HttpResult::OK;
    case ApiCode::MAX_COORDI_BOOK_REACHED: return HttpResult::MAX_COORDI_BOOK_REACHED;
    case ApiCode::NOT_EXISTS_CLOTHES: return HttpResult::NOT_EXISTS_CLOTHES;
    case ApiCode::Community::PERMISSION_DENIED: return HttpResult::PERMISSION_DENIED;
    default: return HttpResult::EXCEPT;
    }
}

void ClothesSlot::HttpGetClothesSlotList(HttpCallback callback) {
    Service::PrepareHttpException();
    Dressroom::GetClothesSlotList([callback](Ref<HttpClient::Handler> handle, Ref<List<Ref<ClothesSlotEntity>>> records) {
        const HttpResult result = GetHttpResult(handle->Status());
        // The service may have been closed while the request was under way, and its list must not
        // be touched then; the caller is still answered.
        if (result != HttpResult::OK || !IsOpened()) return Answer(callback, result);
        SetClothesSlotList(records ? *records : List<Ref<ClothesSlotEntity>>());
        Answer(callback, HttpResult::OK);
    });
}

void ClothesSlot::SetClothesSlotList(const List<Ref<ClothesSlotEntity>>& records) {
    Service& service = Singleton();
    service.slots.Clear();
    for (int i = 0; i < MaxSlotCount; ++i) service.slots.Add(nullptr);
    int count = 0;
    bool anyEquipped = false;
    for (const Ref<ClothesSlotEntity>& record : records) {
        // A place outside the four would index past the list: such a record is left out.
        if (!record || record->sequence < 0 || record->sequence >= MaxSlotCount) continue;
        service.slots[record->sequence] = MakeRef<ClothesSlot>(record.Get(), false);
        ++count;
        anyEquipped = anyEquipped || record->equip;
    }
    if (count <= 3) {
        for (int i = 0; i < MaxSlotCount; ++i) {
            if (service.slots[i]) continue;
            const Ref<ClothesSlot> slot = CreateDefaultSlot();
            slot->sequence = i;
            // With records for 0 and 2, of which 2 is equipped, places 1 and 3 are filled and
            // neither is in use. With no records at all, place 0 is marked as worn.
            slot->isUsing = !anyEquipped && i == 0;
            service.slots[i] = slot;
        }
    }
    // Must come last: it takes the selection from the isUsing marks set above and copies that
    // slot's pieces.
    ResetBonusMissionSlot();
}

void ClothesSlot::HttpClothesList(int sequence, const PartsItems& clothesList, HttpCallback callback) {
    Service& service = Singleton();
    const Ref<ClothesSlot> slot = GetSlot(sequence);
    if (!slot) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ClothesSlot_ClothesList_Slot_Null, sequence);
        // The caller shows its busy mark until it hears back, so it must hear back.
        return Answer(callback, HttpResult::EXCEPT);
    }
    service.buffClothesCodes = clothesList.Codes();
    if (!slot->autoCreated) return service.SendEquip(sequence, service.buffClothesCodes, callback);
    // A slot in use must also be worn on the server once it is stored there, so isUsing is passed
    // as the wish to apply.
    service.ProcessCreateClothesSlot(sequence, service.buffClothesCodes, slot->name, slot->isUsing, callback);
}

void ClothesSlot::HttpRename(int sequence, const std::string& name, HttpCallback callback) {
    Service& service = Singleton();
    const Ref<ClothesSlot> slot = GetSlot(sequence);
    if (!slot) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ClothesSlot_Rename_Slot_Null, sequence);
        return Answer(callback, HttpResult::EXCEPT);
    }
    if (slot->autoCreated) {
        service.buffClothesCodes = slot->GetEquippedClothesCodes();
        return service.ProcessCreateClothesSlot(sequence, service.buffClothesCodes, name, slot->isUsing, callback);
    }
    service.SendRename(sequence, name, callback);
}

void ClothesSlot::HttpApply(int sequence, HttpCallback callback) {
    Service& service = Singleton();
    const Ref<ClothesSlot> slot = GetSlot(sequence);
    if (!slot) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ClothesSlot_Apply_Slot_Null, sequence);
        return Answer(callback, HttpResult::EXCEPT);
    }
    // Callers offer wearing only for a slot that is not worn.
    if (slot->isUsing) return;
    if (slot->autoCreated) {
        service.buffClothesCodes = slot->GetEquippedClothesCodes();
        return service.ProcessCreateClothesSlot(sequence, service.buffClothesCodes, slot->name, true, callback);
    }
    service.SendUse(sequence, callback);
}

void ClothesSlot::HttpClearBelongOtherCommunityClothesSlots(Delegate<void()> callback) {
    Singleton().ClearOtherCommunityClothesFrom(0, false, std::move(callback));
}

std::string ClothesSlot::Name() const {
    if (name) return *name;
    // Sequences count from 0 and the shown number from 1, so sequence 2 gives 3. A title that is
    // set but empty is returned as it is.
    return Format(Locale::Get(DRESSROOM_POP_BOOKNAME_DEFAULT, ""), sequence + 1);
}

void ClothesSlot::SetClothesSlotEntity(const ClothesSlotEntity* entity) {
    SetDefaultClothes(*partsItem);
    if (!entity) return;
    name = entity->title;
    sequence = entity->sequence;
    // Must keep the order of RecordOrder, as the loop below pairs the two by index; swapping two
    // entries would put pieces on the wrong parts. A part the record lacks is looked up as -1.
    const std::optional<int64_t> codes[] = {entity->hair,          entity->top,           entity->bottom,
                                            entity->accessoryBody, entity->accessoryHand, entity->accessoryFace,
                                            entity->onepiece,      entity->fullset};
    for (size_t i = 0; i < std::size(RecordOrder); ++i) {
        partsItem->Set(RecordOrder[i], Clothes::GetData(codes[i].value_or(-1)));
    }
    isUsing = entity->equip;
    partsItem->ClearWrongClothes();
}

// Clothes of no club do not count. For a player in no club, all club clothes count as another
// club's.
bool ClothesSlot::HasBelongOtherCommunityClothes(PartsType type) const {
    const Ref<Clothes>& item = partsItem->Get(type);
    return item && item->BelongCommunity() && !ClubMembership::IsMyCommunity(item->BelongCommunityId());
}

bool ClothesSlot::HasBelongOtherCommunityClothesSlot() const {
    for (const PartsType part : RecordOrder) {
        if (HasBelongOtherCommunityClothes(part)) return true;
    }
    return false;
}

void ClothesSlot::ClearBelongOtherCommunityClothes(PartsType type) {
    if (HasBelongOtherCommunityClothes(type)) partsItem->Set(type, nullptr);
}

// The repair waits until all parts are checked. If top and bottoms both go, both are empty at the
// end and the default hair and one-piece come instead; a repair after each part would fill in a
// default top and then default bottoms.
void ClothesSlot::ClearBelongOtherCommunityClothesSlot() {
    for (const PartsType part : RecordOrder) ClearBelongOtherCommunityClothes(part);
    partsItem->ClearWrongClothes();
}

void ClothesSlot::Dispose() {
    name.reset();
    partsItem->Reset();
}

void ClothesSlot::Service::OpenSingleton() { SetDefaultClothes(bonusMissionSlot->PartsItem()); }

void ClothesSlot::Service::CloseSingleton() {
    // The waiting task runs on this service and would go on to clear slots after the close, so it
    // is removed first.
    CoroutineTaskManager::RemoveTask(afterPlay);
    for (const Ref<ClothesSlot>& slot : slots) {
        if (slot) slot->Dispose();
    }
    slots.Clear();
}

// Marks by list index, so a slot's sequence must equal its index. At most one slot is left in use,
// and none when the sequence lies outside the list.
void ClothesSlot::Service::SetUseSlot(int sequence) {
    selectedSequence = sequence;
    for (int i = 0; i < slots.Count(); ++i) {
        if (slots[i]) slots[i]->isUsing = i == sequence;
    }
}

void ClothesSlot::Service::RefreshSelected() {
    selectedSequence = -1;
    for (const Ref<ClothesSlot>& slot : slots) {
        if (slot && slot->isUsing) return SetUseSlot(slot->sequence);
    }
    selectedSequence = 0;
}

// Called before each request here, so that codes registered for an earlier request do not linger.
void ClothesSlot::Service::PrepareHttpException() {
    ExceptHandler::ClearHandledApiCodes();
    ExceptHandler::SetHandledApiCode(ApiCode::MAX_COORDI_BOOK_REACHED);
    ExceptHandler::SetHandledApiCode(ApiCode::NOT_EXISTS_CLOTHES);
    ExceptHandler::SetHandledApiCode(ApiCode::Community::PERMISSION_DENIED);
}

void ClothesSlot::Service::SendEquip(int sequence, const List<int64_t>& codes, HttpCallback done) {
    PrepareHttpException();
    Dressroom::PuttingOnClothesList(
        sequence, codes, [sequence, done](Ref<HttpClient::Handler> handle, Ref<ClothesSlotEntity> record) {
            const HttpResult result = GetHttpResult(handle->Status());
            bool worn = false;
            if (result == HttpResult::OK && record && IsOpened()) {
                Service& service = Singleton();
                if (const Ref<ClothesSlot> slot = service.slots.GetOrDefault(record->sequence)) {
                    slot->SetClothesSlotEntity(record.Get());
                    slot->autoCreated = false;
                    // The record's equip flag has just overwritten isUsing; the selected slot
                    // keeps its mark even if the record says otherwise.
                    if (sequence == service.selectedSequence) slot->isUsing = true;
                    worn = slot->isUsing;
                }
                if (AchieveMission::IsOpened()) AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::EquipXClothesStyle);
            }
            Answer(done, result);
            if (worn) NotifyWearingChanged();
        });
}

void ClothesSlot::Service::SendRename(int sequence, const std::string& title, HttpCallback done) {
    PrepareHttpException();
    Dressroom::SetClothesSlotTitle(sequence, title, [sequence, title, done](Ref<HttpClient::Handler> handle) {
        const HttpResult result = GetHttpResult(handle->Status());
        if (result == HttpResult::OK && IsOpened()) {
            if (const Ref<ClothesSlot> slot = GetSlot(sequence)) slot->name = title;
        }
        Answer(done, result);
    });
}

void ClothesSlot::Service::SendUse(int sequence, HttpCallback done) {
    PrepareHttpException();
    Dressroom::UseClothesSlot(sequence, [sequence, done](Ref<HttpClient::Handler> handle) {
        const HttpResult result = GetHttpResult(handle->Status());
        // A slot stored on its first save is worn again although it was worn already: she looks the same.
        bool changed = false;
        if (result == HttpResult::OK && IsOpened()) {
            // Must be read before SetUseSlot, which makes the two equal.
            changed = Singleton().selectedSequence != sequence;
            Singleton().SetUseSlot(sequence);
        }
        // Runs after a refusal as well. No mark has moved then, so the refresh hands over the
        // earlier selection.
        if (IsOpened() && UserItem::IsOpened()) {
            if (const Ref<UserItem> mine = UserItem::GetMyData()) mine->SetClothes(GetSelectedSlot(true));
        }
        Answer(done, result);
        if (changed) NotifyWearingChanged();
    });
}

// Runs SendEquip, SendRename and SendUse one after another, each started from the answer to the
// one before. createStep collects the finished steps as bits: clothes 1, title 2, wearing 4. A run
// with all three goes 1, 3, 7; one that skips the title but applies ends at 5. A refusal sets it
// to -1.
void ClothesSlot::Service::ProcessCreateClothesSlot(int sequence, const List<int64_t>& codes,
                                                    const std::optional<std::string>& rename, bool apply,
                                                    HttpCallback callback) {
    createStep = None;
    const auto failed = [callback](HttpResult result) {
        if (IsOpened()) Singleton().createStep = Except;
        Answer(callback, result);
    };
    const auto wear = [sequence, apply, callback, failed] {
        if (!apply) return Answer(callback, HttpResult::OK);
        Singleton().SendUse(sequence, [callback, failed](HttpResult result) {
            if (result != HttpResult::OK) return failed(result);
            Singleton().createStep |= Apply;
            Answer(callback, HttpResult::OK);
        });
    };
    // `rename` may refer to the slot's own name, which SendEquip overwrites from the record before
    // this runs; the captured copy keeps the wished title.
    SendEquip(sequence, codes, [sequence, rename, wear, failed](HttpResult result) {
        if (result != HttpResult::OK) return failed(result);
        Service& service = Singleton();
        service.createStep |= ClothesList;
        const Ref<ClothesSlot> slot = service.slots.GetOrDefault(sequence);
        const std::string wanted = rename.value_or("");
        // Compares the wish with the title the slot has after SendEquip. Title "A" and wish "A",
        // or neither set: skipped. No title and wish "A": sent. Title "A" and an empty wish: sent
        // too, as the two differ.
        const bool skipRename = slot && (!slot->name.value_or("").empty() || wanted.empty()) &&
                                (!slot->name || *slot->name == wanted);
        if (skipRename) return wear();
        service.SendRename(sequence, wanted, [wear, failed](HttpResult renamed) {
            if (renamed != HttpResult::OK) return failed(renamed);
            Singleton().createStep |= Rename;
            wear();
        });
    });
}

Task ClothesSlot::Service::ClearOtherCommunityClothesAfterPlay(int from, bool sentAny, Delegate<void()> callback) {
    while (Core::Present::IsCurrent("InGame")) co_await NextFrame();
    afterPlay = {};
    ClearOtherCommunityClothesFrom(from, sentAny, std::move(callback));
}

// Sends one request at a time and goes on from its answer. With foreign clothes in slots 1 and 3,
// the call from 0 sends slot 1; its answer calls from 2, which sends slot 3; that answer calls
// from 4, past the end, where the event and then the callback follow.
void ClothesSlot::Service::ClearOtherCommunityClothesFrom(int from, bool sentAny, Delegate<void()> callback) {
    for (int n = from; n < slots.Count(); ++n) {
        const Ref<ClothesSlot> slot = slots[n];
        if (!slot || !slot->HasBelongOtherCommunityClothesSlot()) continue;
        if (Core::Present::IsCurrent("InGame")) {
            // An earlier wait is replaced, so a single one is pending. It resumes at n, not n + 1,
            // because this slot has not been cleared yet.
            CoroutineTaskManager::RemoveTask(afterPlay);
            afterPlay = CoroutineTaskManager::AddTask(ClearOtherCommunityClothesAfterPlay(n, sentAny, callback));
            return;
        }
        slot->ClearBelongOtherCommunityClothesSlot();
        // The result is ignored, so a refusal for one slot does not keep later ones from being
        // cleared.
        SendEquip(n, slot->GetEquippedClothesCodes(), [n, callback](HttpResult) {
            if (IsOpened()) Singleton().ClearOtherCommunityClothesFrom(n + 1, true, callback);
        });
        return;
    }
    if (sentAny) {
        Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::Clothes,
                                         Core::GlobalEvents::ClothesType::ClearBelongOtherCommunityClothesSlot);
    }
    if (callback) callback();
}

}
