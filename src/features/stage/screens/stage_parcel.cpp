/*
 * Shows the player's boxes on the select panel, reveals trophy rewards and keeps the fitting music
 * playing. CreateParcelViewDatas builds the full set of slots from ParcelBoxSlot; after that the
 * event methods change slots in ParcelView, looking the box up again where they need it instead of
 * keeping a copy. Event values are loosely typed, so a handler that reads one checks its presence
 * and type first and logs an error if it is wrong. Rewards come out of ObtainingItem, and their
 * popups send "lateShowObtains" on completion.
 */
#include "audio/builtin/bgm_manager.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/broker.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/screens/take_all_result_pop.h"
#include "features/player/screens/take_gift_pop.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/stage.h"
#include "features/stage/screens/stage.h"
#include "features/stage/screens/views/parcel_view.h"
#include "features/stage/screens/views/stage_select_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Model::Domain::TextId;
using Model::Domain::Type::AchieveType;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::ItemType;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Content::StickerPack::ParcelSlotView;
using View::Content::StickerPack::ParcelView;
using View::UILocale;
using PopupController::TakeAllResultPop;
using PopupController::TakeGiftPop;

namespace {

void Error(AnalystClientErrorCode code) { ClientErrorLogHandler::OnErrorLog(code); }

/// The slot index an event carries, or none.
std::optional<int> SlotOf(const Core::EventValues& param) {
    // Presence and type are checked, the range is not: -1 passes through as a value, which
    // ParcelBoxOpen relies on.
    if (param.IsEmpty() || !param[0].Is<int>()) return std::nullopt;
    return param[0].As<int>();
}

// Shared by unpacking and opening, so both mission types are marked for an update at either step.
void MarkCellMissions() {
    AchieveMission::SetUpdateDirty(AchieveType::TakeCell);
    AchieveMission::SetUpdateDirty(AchieveType::CollectCell);
}

}

void Stage::InitParcelView() {
    const Handle<ParcelView> parcels = SelectView()->GetParcelView();
    parcels->SetView(CreateParcelViewDatas());
    parcels->BindEvent(ParcelView::Event::Touch_Slot, {this, &Stage::OnTouchParcelSlot});
}

void Stage::OnTouchParcelSlot(int index) {
    // An empty slot holds nothing to show; only a slot that should hold a box and can't be read is a fault.
    if (!InSelect() || ParcelBoxSlot::IsEmptySlot(index)) return;
    const Ref<ParcelBoxItem> box = ParcelBoxSlot::Get(index);
    if (!box) return Error(AnalystClientErrorCode::Stage_InitParcelView_Null_Item);
    // A box that is ready goes straight to opening; any other one gets the info popup with its
    // lock time.
    if (box->IsOpenable()) {
        PopupController::CellPackInfoPop::CallOpen(box);
        return;
    }
    PopupController::CellPackInfoPop::Show({.BoxItem = box, .LockMinutes = box->LockMinutes()});
}

List<ParcelSlotView::ViewData> Stage::CreateParcelViewDatas() {
    List<ParcelSlotView::ViewData> datas;
    // Looked up once, since the same buff applies to every slot; without one the acceleration
    // shown is 0.
    const Ref<BuffItem> buff = BuffItem::GetBiggestBuffItem(Model::Domain::Type::BuffType::StickerPackOpenTimeAcceleration_X_Per);
    for (int index = 0; index < ParcelBoxSlot::MaxCount(); ++index) {
        // The entry is added before any check, so list positions always match slot numbers. With
        // boxes in slots 0 and 2 alone, entry 1 stays a default one and slot 2 still finds its
        // data at index 2.
        datas.Add({});
        if (ParcelBoxSlot::IsEmptySlot(index)) continue;
        const Ref<ParcelBoxItem> box = ParcelBoxSlot::Get(index);
        if (!box) {
            Error(AnalystClientErrorCode::Stage_CreateParcelViewDatas_Null_Item);
            continue;
        }
        ParcelSlotView::ViewData& data = datas[datas.Count() - 1];
        // Openable is tested first, so a box that is both unpacked and ready shows as Openable and
        // not as still running.
        data.State = box->IsOpenable()   ? ParcelSlotView::State::Openable
                     : box->IsUnpacked() ? ParcelSlotView::State::Unpacking
                                         : ParcelSlotView::State::Have;
        data.CdnSprite = box->GetParcelBox() ? box->GetParcelBox()->CdnSprite() : nullptr;
        // Only a box whose time is running has an end to count down to; in the other states the
        // field keeps its default.
        if (data.State == ParcelSlotView::State::Unpacking) data.AvailableAt = box->OpenableAt();
        data.LockMinutes = box->LockMinutes();
        // The chapter is found through the box's own data. If either is missing, the label shows
        // chapter 0 and the slot is still drawn.
        const Ref<ChapterItem> chapter = box->GetParcelBox() ? ChapterItem::GetData(box->GetParcelBox()->ChapterCode()) : nullptr;
        data.LocaleChapter = UILocale::Data::Formatted(TextId(140004001), chapter ? chapter->ChapterNumber() : 0);
        data.HasGetEvent = box->IsNew();
        data.BuffAccelValue = buff ? static_cast<float>(buff->Value()) : 0;
    }
    return datas;
}

// Turns the slots whose box has become ready, without needing a time from the event and without
// touching running timers. CheckOpenablePack keeps a slot already shown as ready from being set
// again. The dummy box is passed over here and in the two updates below, so they leave its slot
// alone.
void Stage::UpdateParcelBoxStateAtResume(const EventValues&) {
    const Handle<ParcelView> parcels = SelectView()->GetParcelView();
    for (int index = 0; index < ParcelBoxSlot::MaxCount(); ++index) {
        const Ref<ParcelBoxItem> box = ParcelBoxSlot::Get(index);
        if (box && !box->IsDummy() && box->IsOpenable() && !parcels->CheckOpenablePack(index)) parcels->SetOpenablePack(index);
    }
}

// The event brings the time that is handed to the running slots for their remaining time and
// price. A ready box is turned to openable instead, and a box not yet unpacked is left as it is.
void Stage::UpdateParcelBoxState(const EventValues& param) {
    if (param.IsEmpty() || !param[0].Is<DateTime>()) return Error(AnalystClientErrorCode::Stage_UpdateParcelBoxState_Invalid_Param);
    const Handle<ParcelView> parcels = SelectView()->GetParcelView();
    for (int index = 0; index < ParcelBoxSlot::MaxCount(); ++index) {
        const Ref<ParcelBoxItem> box = ParcelBoxSlot::Get(index);
        if (!box || box->IsDummy()) continue;
        if (box->IsOpenable()) {
            if (!parcels->CheckOpenablePack(index)) parcels->SetOpenablePack(index);
        } else if (box->IsUnpacked()) {
            parcels->SetSlotTimeNPrice(index, param[0].As<DateTime>());
        }
    }
}

// The same step as at resume, for the one slot the event names. A slot already empty is no error,
// so the event is then dropped quietly.
void Stage::UpdateParcelBoxOpenable(const EventValues& param) {
    const std::optional<int> index = SlotOf(param);
    if (!index) return Error(AnalystClientErrorCode::Stage_UpdateParcelBoxOpenable);
    if (ParcelBoxSlot::IsEmptySlot(*index)) return;
    const Ref<ParcelBoxItem> box = ParcelBoxSlot::Get(*index);
    const Handle<ParcelView> parcels = SelectView()->GetParcelView();
    if (box && !box->IsDummy() && box->IsOpenable() && !parcels->CheckOpenablePack(*index)) parcels->SetOpenablePack(*index);
}

void Stage::ParcelBoxUnpack(const EventValues& param) {
    const std::optional<int> index = SlotOf(param);
    if (!index) return Error(AnalystClientErrorCode::Stage_ParcelBoxUnpack_Invalid_Param);
    const Ref<ParcelBoxItem> box = ParcelBoxSlot::Get(*index);
    // Without a box there is no end time to show, so the slot stays as it was; the missions are
    // marked in either case.
    if (box) SelectView()->GetParcelView()->SetUnpack(*index, box->OpenableAt());
    MarkCellMissions();
}

void Stage::ParcelBoxOpen(const EventValues& param) {
    const std::optional<int> index = SlotOf(param);
    if (!index) return Error(AnalystClientErrorCode::Stage_ParcelBoxOpen_Invalid_Param);
    // -1 stands for no slot, so it is not logged as an error, and neither the view nor the
    // missions are touched.
    if (*index == -1) return;
    SelectView()->GetParcelView()->SetOpenPack(*index);
    MarkCellMissions();
}

void Stage::ParcelBoxTimeAccel(const EventValues& param) {
    if (param.IsEmpty() || !param[0].Is<double>()) return Error(AnalystClientErrorCode::Stage_ParcelBoxTimeAccel_Invalid_Param);
    const Handle<ParcelView> parcels = SelectView()->GetParcelView();
    // The event names no slot, so the view is asked which one is being unpacked; a negative index
    // means there is none and the new acceleration has nothing to act on.
    const int index = parcels->GetUnpackedPack();
    if (index >= 0) parcels->SetTimerAccel(index, static_cast<float>(param[0].As<double>()));
}

// In the briefing the stage's own music comes first, and the method returns even when the stage
// has none, so random music is not started there. In other states a random play already running is
// left alone instead of being started afresh.
void Stage::FunctionRefreshBGM(const EventValues&) {
    if (CurrentState() == State::Briefing) {
        if (currentStageItem && currentStageItem->GetMusic()) PrelisteningManager::Play(currentStageItem->GetMusic()->Code());
        return;
    }
    if (!BgmManager::IsRandomPlaying()) BgmManager::PlayRandom();
}

// The four currencies share one result popup and clothes get the gift popup. For any other type
// there is nothing to reveal, so "lateShowObtains" is sent at once instead of on a popup's
// completion.
void Stage::ShowTakeTrophyReward(int type) {
    switch (static_cast<ItemType>(type)) {
    case ItemType::Gold:
    case ItemType::Cash:
    case ItemType::Ticket:
    case ItemType::FashionCoupon: {
        // The reward is already counted; only its reveal waits.
        TakeAllResultPop::RefreshData data = TakeAllResultPop::RefreshData::From(ObtainingItem::Pop());
        data.takeAll = false;
        data.onComplete = [] { Core::Broker::Receive("lateShowObtains"); };
        TakeAllResultPop::Show(data);
        return;
    }
    case ItemType::Clothes: return ShowTakeTrophyClothes();
    default: Core::Broker::Receive("lateShowObtains"); return;
    }
}

void Stage::ShowTakeTrophyClothes() {
    const Ref<ObtainingItem::ObtainTransaction> transaction = ObtainingItem::Pop();
    // Contains is asked before Get, and null stands for "no clothes". The pointer reaches into the
    // transaction, which the local reference above keeps alive for the rest of the method.
    const ObtainingItem::ObtainList* list =
        transaction && transaction->Contains(ObtainingItem::ObtainItemType::Clothes)
            ? &transaction->Get(ObtainingItem::ObtainItemType::Clothes)
            : nullptr;
    if (!list || list->IsEmpty()) return Error(AnalystClientErrorCode::Stage_ShowTakeTrophyReward_Invalid_Items);
    // Only the first piece of clothes is shown, even if the list holds more.
    const Ref<ObtainingItem::ObtainClothes> entry = (*list)[0].As<ObtainingItem::ObtainClothes>();
    if (!entry) return Error(AnalystClientErrorCode::Stage_ShowTakeTrophyReward_Null_Item);
    const Ref<Clothes> clothes = entry->clothesItem ? entry->clothesItem->GetClothes() : nullptr;
    if (!clothes) return Error(AnalystClientErrorCode::Stage_ShowTakeTrophyReward_Null_Clothes);
    // The title is a fixed text, while the description line carries the name of the clothes.
    TakeGiftPop::Show({.isClothes = true,
                       .cdnSprite = clothes->CdnSpriteThumbnail(),
                       .localeTitle = UILocale::Data(TextId(50007000)),
                       .localeDescription = UILocale::Data(TextId(clothes->LocaleName())),
                       .onComplete = [] { Core::Broker::Receive("lateShowObtains"); }});
}

}
