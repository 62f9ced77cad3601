/*
 * Shows what a box holds and offers the action that fits its state: close, start unlocking, open,
 * or open at once for cash. The view turns touches into events; the instance binds them, fills the
 * view data from an item, a box or an owned box, and makes the server calls. While the popup is
 * shown, global events for buffs, resume and timers change that same data and have the view redraw
 * the parts concerned. A box touched inside another replaces it, and a history list leads back.
 */
#include "features/cells/screens/reveal/cell_pack_info_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/cells/model/cell_item.h"
#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/events/event_box.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/screens/item_helper.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "features/stage/model/chapter.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::BuffType;
using Model::Domain::Type::CellGradeType;
using Model::Domain::Type::ItemType;
using Model::Service::Implement::ClientErrorLogHandler;
using View::SimpleIndicatorView;
using View::UILocale;
using View::Content::ObtainingItem::MainInfoView;
using View::Content::ObtainingItem::SlotInfoView;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using Error = Model::Domain::Type::AnalystClientErrorCode;

REGISTER_COMPONENT(CellPackInfoPopView, frame, mainInfoView, buttonConfirm, confirmCaption, confirmPrice, confirmNumber,
                   buttonFreeOpen, localeFreeOpen);

namespace {

UILocale::Data Text(Codes code) { return UILocale::Data(static_cast<Model::Domain::TextId>(code)); }

// The check takes no box, so this answers for all of them together: true means that no unlocking
// can be started now.
bool AnyUnpacking() { return !ParcelBoxSlot::CheckUnpackable(); }

}

void CellPackInfoPopView::OnCreate() {
    Base::OnCreate();
    buttonConfirm->OnClick().Add({this, &CellPackInfoPopView::OnClickConfirm});
    buttonFreeOpen->OnClick().Add({this, [this] {
                                       BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                       DoEvent(Event::Touch_FreeOpen);
                                   }});
    // The slot's code travels on with the relayed event and reaches ShowSlot in the instance.
    Relay(mainInfoView, MainInfoView::Event::Touch_Slot, Event::Touch_Slot);
}

void CellPackInfoPopView::OnClickConfirm() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    const Ref<CellPackInfoPopViewData>& data = ViewData();
    if (!data) return;
    const MainInfoView::ViewData& pack = data->PackData;
    // The first flag that holds decides, in the same order of states that UpdateImmediatePrice
    // uses for the button's face. What remains for the cash opening is a locked box that can't be
    // started, because an unlocking is already under way, be it this box's own or another's.
    DoEvent(pack.IsOnlyInfo     ? Event::Touch_Cancel
            : pack.IsUnpackable ? Event::Touch_Unpack
            : pack.IsOpenable   ? Event::Touch_Open
                                : Event::Touch_Immediate);
}

void CellPackInfoPopView::SetOnActive() {
    const Ref<CellPackInfoPopViewData>& data = ViewData();
    if (!data) return;
    RectTransform& place = frame->Placement();
    // Two rows of slots need the taller frame, 1405 against 1152, and a different offset. Just the
    // vertical values change; the horizontal ones stay as laid out.
    place.SetAnchoredPosition({place.AnchoredPosition().x, data->PackData.Has2Row ? 0.0f : 34.0f});
    place.SetSizeDelta({place.SizeDelta().x, data->PackData.Has2Row ? 1405.0f : 1152.0f});
    mainInfoView->SetView(data->PackData);
    UpdateImmediatePrice();
    SetBuffFreeOpen();
}

// Price and caption share the confirm button, so showing one hides the other. The view data must
// be set, as it is read without a check.
void CellPackInfoPopView::ShowPrice(int32_t price) {
    const Ref<CellPackInfoPopViewData>& data = ViewData();
    data->ImmediatePrice = price;
    confirmPrice->SetActive(true);
    confirmCaption->GetNode()->SetActive(false);
    confirmNumber->SetText(Format("{0:N0}", price));
    // Too little cash merely colours the number. The button still works, and CallOpen then answers
    // with the popup for missing currency.
    confirmNumber->SetColor(Account::Cash() >= price ? Color(255, 255, 255, 255) : Color(255, 94, 77, 255));
}

void CellPackInfoPopView::UpdateImmediatePrice() {
    const Ref<CellPackInfoPopViewData>& data = ViewData();
    const MainInfoView::ViewData& pack = data->PackData;
    // In these three states the button costs nothing, so it carries its caption and the stored
    // price goes back to 0.
    if (pack.IsOnlyInfo || pack.IsUnpackable || pack.IsOpenable) {
        confirmCaption->SetDatas(data->LocaleLabel);
        confirmCaption->GetNode()->SetActive(true);
        confirmPrice->SetActive(false);
        data->ImmediatePrice = 0;
        return;
    }
    // FillBoxItem gives a dummy item MinValue, as it has no end time to count down to. Its price
    // comes from the full lock minutes; any other box is priced by its end time.
    ShowPrice(pack.ExpiredAt == DateTime::MinValue ? ParcelBoxItem::CalculateImmediateOpenPrice(pack.LockMinutes)
                                                   : ParcelBoxItem::CalculateImmediateOpenPrice(pack.ExpiredAt));
}

// The variant for a ticking timer: the end time comes from the event instead of the view data. In
// a state without a price it falls back to the overload that shows the caption.
void CellPackInfoPopView::UpdateImmediatePrice(DateTime expiredAt) {
    const Ref<CellPackInfoPopViewData>& data = ViewData();
    const MainInfoView::ViewData& pack = data->PackData;
    if (pack.IsOnlyInfo || pack.IsUnpackable || pack.IsOpenable) return UpdateImmediatePrice();
    ShowPrice(ParcelBoxItem::CalculateImmediateOpenPrice(expiredAt));
}

void CellPackInfoPopView::SetBuffFreeOpen() {
    const Ref<CellPackInfoPopViewData>& data = ViewData();
    if (data->IsBuffFreeOpen) localeFreeOpen->SetDatas(data->LocaleFreeOpen);
    // Free opening skips a wait, so a box that is just described or whose unlocking can still be
    // started doesn't offer it. When the button is shown, confirm shrinks from 442 to 380 and
    // moves 199 to the left to make room; otherwise both values are put back.
    const bool shown = data->IsBuffFreeOpen && !data->PackData.IsUnpackable && !data->PackData.IsOnlyInfo;
    buttonFreeOpen->GetNode()->SetActive(shown);
    RectTransform& place = buttonConfirm->GetNode()->Placement();
    place.SetSizeDelta({shown ? 380.0f : 442.0f, place.SizeDelta().y});
    place.SetAnchoredPosition({shown ? -199.0f : 0.0f, place.AnchoredPosition().y});
}

// Redraws for a box that has become ready, undoing the narrow confirm button of SetBuffFreeOpen.
// It doesn't set the flag in the data: callers set IsOpenable first, since OnClickConfirm reads it
// to choose the event.
void CellPackInfoPopView::SetOpenable() {
    const Ref<CellPackInfoPopViewData>& data = ViewData();
    confirmCaption->SetDatas(data->LocaleLabel);
    confirmCaption->GetNode()->SetActive(true);
    confirmPrice->SetActive(false);
    mainInfoView->SetOpenable();
    buttonFreeOpen->GetNode()->SetActive(false);
    RectTransform& place = buttonConfirm->GetNode()->Placement();
    place.SetSizeDelta({442.0f, place.SizeDelta().y});
    place.SetAnchoredPosition({0.0f, place.AnchoredPosition().y});
}

bool CellPackInfoPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(CellPackInfoPopView::Event::Touch_Cancel, {this, [this] { Hide(false); }});
    BindEvent(CellPackInfoPopView::Event::Touch_Slot, {this, &CellPackInfoPopInstance::ShowSlot});
    BindEvent(CellPackInfoPopView::Event::Touch_Unpack, {this, &CellPackInfoPopInstance::CallUnpack});
    BindEvent(CellPackInfoPopView::Event::Touch_Open, {this, [this] { CallOpen(false); }});
    // Opening a ready box and a free opening share one call. CallOpen finds out by itself whether
    // a free opening has to be used up.
    BindEvent(CellPackInfoPopView::Event::Touch_FreeOpen, {this, [this] { CallOpen(false); }});
    BindEvent(CellPackInfoPopView::Event::Touch_Immediate, {this, [this] { CallOpen(true); }});
    Regist(true);
    return true;
}

void CellPackInfoPopInstance::DestroyPop() {
    // Events are unhooked before anything is cleared, so no handler runs on a half-emptied popup.
    // The pending switch is removed too, because it would resume later and call Show on this
    // instance.
    Regist(false);
    if (hideNShowTask) CoroutineTaskManager::RemoveTask(hideNShowTask);
    dataHistory.Clear();
    selectedItem = nullptr;
    currentData = {};
    GenericBasePop::DestroyPop();
}

void CellPackInfoPopInstance::Regist(bool on) {
    // With the event manager closed there is nothing to register with, and teardown can still pass
    // through here.
    if (!GlobalEventManager::IsOpened()) return;
    using Core::GlobalEvents::ParcelBoxType;
    using Core::GlobalEvents::SystemType;
    using BuffEvent = Core::GlobalEvents::BuffType;
    // Unregistering first keeps one registration however often the popup is made.
    GlobalEventManager::Unregist(Category::Buff, BuffEvent::Expiration, {this, &CellPackInfoPopInstance::OnBuffExpired});
    GlobalEventManager::Unregist(Category::System, SystemType::Resume, {this, &CellPackInfoPopInstance::OnResume});
    GlobalEventManager::Unregist(Category::ParcelBox, ParcelBoxType::UpdateTime, {this, &CellPackInfoPopInstance::OnUpdateTime});
    GlobalEventManager::Unregist(Category::ParcelBox, ParcelBoxType::ChangeOpenable,
                                 {this, &CellPackInfoPopInstance::OnChangeOpenable});
    if (!on) return;
    GlobalEventManager::Regist(Category::Buff, BuffEvent::Expiration, {this, &CellPackInfoPopInstance::OnBuffExpired});
    GlobalEventManager::Regist(Category::System, SystemType::Resume, {this, &CellPackInfoPopInstance::OnResume});
    GlobalEventManager::Regist(Category::ParcelBox, ParcelBoxType::UpdateTime, {this, &CellPackInfoPopInstance::OnUpdateTime});
    GlobalEventManager::Regist(Category::ParcelBox, ParcelBoxType::ChangeOpenable,
                               {this, &CellPackInfoPopInstance::OnChangeOpenable});
}

bool CellPackInfoPopInstance::Show(const Data& data) {
    if (!SetParams(data)) return false;
    // Stored just after the parameters were accepted, because ShowSlot puts this value on the
    // history as the page to return to.
    currentData = data;
    return BasePop::Show();
}

void CellPackInfoPopInstance::Hide(bool keepHistory) {
    // Without keepHistory, hiding means one step back. If box A led to box B, the history holds A:
    // the first call takes A off and shows it again, and the second finds the list empty and
    // really closes. HideAndShow passes true, or its own hide would take another step back.
    if (!keepHistory && !dataHistory.IsEmpty()) {
        // Back out of an event box opened inside another.
        const Data previous = dataHistory.Last();
        dataHistory.RemoveAt(dataHistory.Count() - 1);
        if (hideNShowTask) CoroutineTaskManager::RemoveTask(hideNShowTask);
        hideNShowTask = CoroutineTaskManager::AddTask(HideAndShow(previous));
        return;
    }
    BasePop::Hide();
}

void CellPackInfoPopInstance::Back() {
    const Handle<CellPackInfoPopView>& view = CastedView();
    // Going back is ignored while the view is absent or takes no input, so the history can't be
    // walked in the middle of a transition.
    if (!view || !view->Interactable()) return;
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    Hide(false);
}

List<SlotInfoView::ViewData> CellPackInfoPopInstance::CellRows(const Ref<ParcelBox>& box) const {
    static constexpr Codes names[] = {Codes::BOX_POP_INFO_CELL_GRADE1, Codes::BOX_POP_INFO_CELL_GRADE2,
                                      Codes::BOX_POP_INFO_CELL_GRADE3, Codes::BOX_POP_INFO_CELL_GRADE4};
    List<SlotInfoView::ViewData> rows;
    // The index is both the grade and the place in the name table, so the two must keep the same
    // order. A grade with no cells still gets its row, with quantity 0, unlike the empty slots of
    // an event box.
    for (int grade = 0; grade < 4; ++grade) {
        SlotInfoView::ViewData row;
        row.Type = EventBox::CellGradeTypeToEventBoxItemType(static_cast<CellGradeType>(grade));
        row.Quantity = box->CellQuantity(static_cast<CellGradeType>(grade));
        row.Locale = Text(names[grade]);
        rows.Add(row);
    }
    return rows;
}

// Describes a box as pure information, with nothing to do but confirm. FillBoxItem builds on this
// and then turns the flags for a box that the player owns.
void CellPackInfoPopInstance::FillParcelBox(const Ref<ParcelBox>& box) {
    MainInfoView::ViewData& pack = CastedData()->PackData;
    // The view data is used again for each box, so flags of the last one, such as Has2Row from an
    // event box, must not carry over.
    pack = {};
    pack.IsParcelBox = true;
    pack.IsOnlyInfo = true;
    pack.CdnSprite = box->CdnSprite();
    pack.LocaleKind = Text(Codes::BOX_POP_INFO_TITLE);
    pack.LocaleName = UILocale::Data(box->GradeLocale());
    // A box that no chapter sells, such as a club's gift, names no chapter rather than a chapter 0.
    const Ref<Chapter> chapter = Chapter::GetData(box->ChapterCode());
    pack.LocaleChpater =
        chapter ? UILocale::Data::Formatted(static_cast<Model::Domain::TextId>(Codes::BOX_POP_INFO_CHAPTER),
                                            chapter->ChapterNumber())
                : UILocale::Data(std::string());
    pack.CardInfos = CellRows(box);
    pack.Gold = box->GoldQuantity();
    CastedData()->LocaleLabel = Text(Codes::BOX_POP_BTN_CONFIRM);
    CastedData()->IsBuffFreeOpen = false;
    CastedData()->LocaleFreeOpen = UILocale::Data(std::string());
}

bool CellPackInfoPopInstance::FillBoxItem(const Ref<ParcelBoxItem>& item) {
    selectedItem = item;
    const Ref<ParcelBox>& box = item->GetParcelBox();
    if (!box) {
        ClientErrorLogHandler::OnErrorLog(Error::CellPackInfoPop_SetParams_Null_Box);
        return false;
    }
    FillParcelBox(box);
    MainInfoView::ViewData& pack = CastedData()->PackData;
    // These lines have to follow FillParcelBox, which resets the whole pack and the free-opening
    // fields. The same holds for the two buff refreshes further down.
    pack.IsOnlyInfo = false;
    pack.IsOpenable = item->IsOpenable();
    // Unlocking can start when no other is under way and this box isn't ready yet. With both this
    // and IsOpenable false, the popup shows the cash price.
    pack.IsUnpackable = !AnyUnpacking() && !pack.IsOpenable;
    pack.ExpiredAt = item->IsDummy() ? DateTime::MinValue : item->OpenableAt();
    pack.LockMinutes = item->LockMinutes();
    RefreshBuffAccel();
    CastedData()->ImmediatePrice = CashPrice();
    CastedData()->LocaleLabel = Text(Codes::BOX_POP_BTN_OPEN);
    RefreshBuffFree();
    return true;
}

// Also called when a buff expires, so it writes the case without a buff as well: the flag goes
// off, the factor returns to 1 and the description becomes empty.
void CellPackInfoPopInstance::RefreshBuffAccel() {
    MainInfoView::ViewData& pack = CastedData()->PackData;
    const Ref<BuffItem> buff = BuffItem::GetBiggestBuffItem(BuffType::StickerPackOpenTimeAcceleration_X_Per);
    pack.HasBuffOpenTimeAccel = static_cast<bool>(buff);
    pack.BuffAccelValue = buff ? static_cast<float>(buff->Value()) : 1;
    pack.LocaleBuffTitle = Text(Codes::BUFF_ON_TEXT);
    pack.LocaleBuffDesc = buff ? UILocale::Data::Formatted(static_cast<Model::Domain::TextId>(Codes::BUFF_1_ON_DESC),
                                                           Format("{0}", buff->UIValue()))
                               : UILocale::Data(std::string());
}

void CellPackInfoPopInstance::RefreshBuffFree() {
    const Ref<CellPackInfoPopViewData>& data = CastedData();
    const Ref<BuffItem> buff = BuffItem::GetBiggestBuffItem(BuffType::StickerPackFreeOpen_X);
    // A buff may be active with its free openings used up, so the count decides, not the buff.
    // With two left, the button is offered and its text is formatted with 2.
    const int32_t left = buff ? BuffItem::GetAvailableFreeOpenCount(buff) : 0;
    data->IsBuffFreeOpen = left >= 1;
    data->LocaleFreeOpen = left >= 1 ? UILocale::Data::Formatted(static_cast<Model::Domain::TextId>(Codes::BUFF_6_VALUE), left)
                                     : UILocale::Data(std::string());
}

bool CellPackInfoPopInstance::FillEventBox(const Ref<EventBox>& box) {
    MainInfoView::ViewData& pack = CastedData()->PackData;
    pack = {};
    for (int i = 0; i < EventBox::SlotDatasCount(); ++i) {
        const EventBox::SlotData* slot = box->GetSlotData(i);
        // Empty slots are dropped, so the rows close up and the count below is of filled slots.
        if (!slot || slot->Quantity <= 0) continue;
        SlotInfoView::ViewData row;
        row.Type = slot->Type;
        row.Quantity = slot->Quantity;
        if (slot->Item) {
            row.Code = slot->Item->Code();
            row.Locale = UILocale::Data(slot->Item->GetLocaleName());
            if (slot->Item->Type() == ItemType::Cell) {
                // The slot shows which cell it is, not how many the player has: the card takes its
                // looks from a zero item and its owned text stays empty. An item without a cell
                // row asks for code -1.
                const Ref<CellItem> zero = CellItem::CreateZeroItem(slot->Item->GetCell() ? slot->Item->GetCell()->code : -1);
                const auto card = MakeRef<View::Content::ObtainingItem::CellViewData>();
                card->code = zero->Code();
                card->grade = zero->GradeType();
                card->special = zero->SpecialType();
                card->icon = zero->CdnSpriteSmall();
                card->hasData = UILocale::Data(std::string());
                row.CellData = card;
            } else {
                row.Sprite = slot->Item->GetCdnSprite();
            }
        }
        pack.CardInfos.Add(row);
    }
    pack.IsOnlyInfo = true;
    // Up to four filled slots fit in one row; a fifth switches the view to the taller frame.
    pack.Has2Row = pack.CardInfos.Count() > 4;
    pack.HasDesc = box->HasDesc();
    pack.CdnSprite = box->CdnSpriteThumbnail();
    pack.LocaleKind = Text(Codes::BOX_POP_INFO_TITLE);
    pack.LocaleName = UILocale::Data(box->LocaleName());
    pack.LocaleDesc = UILocale::Data(box->LocaleDesc());
    CastedData()->LocaleLabel = Text(Codes::BOX_POP_BTN_CONFIRM);
    CastedData()->IsBuffFreeOpen = false;
    CastedData()->LocaleFreeOpen = UILocale::Data(std::string());
    return true;
}

// Fills the view data from whichever source is set, trying Item, then Box, then BoxItem. Just
// BoxItem leads to a box that can be unlocked or opened; the others are shown as information.
// False means nothing usable was given, and Show then leaves the popup unshown.
bool CellPackInfoPopInstance::SetParams(const Data& data) {
    if (data.Item) {
        if (data.Item->Type() == ItemType::EventBox) {
            const auto row = data.Item->GetEventBox();
            const Ref<EventBox> box = row ? EventBox::GetData(row->code) : nullptr;
            if (!box) {
                ClientErrorLogHandler::OnErrorLog(Error::CellPackInfoPop_SetParams_Null_EventCellGacha);
                return false;
            }
            return FillEventBox(box);
        }
        if (data.Item->Type() == ItemType::ParcelBox) {
            const auto row = data.Item->GetParcelBox();
            const Ref<ParcelBox> box = row ? ParcelBox::GetData(row->code) : nullptr;
            if (!box) {
                ClientErrorLogHandler::OnErrorLog(Error::CellPackInfoPop_SetParams_Null_ParcelBox);
                return false;
            }
            FillParcelBox(box);
            return true;
        }
        return false;
    }
    if (data.Box) {
        FillParcelBox(data.Box);
        return true;
    }
    if (data.BoxItem) return FillBoxItem(data.BoxItem);
    return false;
}

void CellPackInfoPopInstance::ShowSlot(int64_t code) {
    // A slot that stands for no single item sends -1, and there is nothing to open for it.
    if (code == -1) return;
    const Ref<Item> item = Item::GetData(code);
    if (!item) return;
    // Other items get their own detail popup above this one. An event box needs this same popup,
    // so the current page has to make way.
    if (item->Type() != ItemType::EventBox) {
        View::Extensions::ItemHelper::ShowDetail(item);
        return;
    }
    // The page is saved before the switch starts, because the Show at its end overwrites
    // currentData.
    dataHistory.Add(currentData);
    if (hideNShowTask) CoroutineTaskManager::RemoveTask(hideNShowTask);
    hideNShowTask = CoroutineTaskManager::AddTask(HideAndShow(Data{.Item = item}));
}

// The data is taken by value on purpose: the coroutine outlives its caller, and a reference to the
// caller's local would dangle after the wait.
Task CellPackInfoPopInstance::HideAndShow(Data data) {
    // The new page waits for the hide animation; without the pause, the old page would change its
    // contents while still on screen.
    const float wait = CastedView() ? CastedView()->HidePlayTime() : 0;
    Hide(true);
    co_await Seconds(wait);
    Show(data);
    // Clearing the handle marks the switch as done, so a later one doesn't try to remove a task
    // that has ended.
    hideNShowTask = {};
}

// A box whose unlocking has begun is priced by its end time, one not begun by its full lock
// minutes. CallOpen asks again at the touch instead of using the stored price, which may have aged
// while the popup stood open.
int32_t CellPackInfoPopInstance::CashPrice() const {
    if (!selectedItem) return 0;
    return selectedItem->IsUnpacked() ? ParcelBoxItem::CalculateImmediateOpenPrice(selectedItem->OpenableAt())
                                      : ParcelBoxItem::CalculateImmediateOpenPrice(selectedItem->LockMinutes());
}

void CellPackInfoPopInstance::OnError(int32_t code) {
    // The code -1 means that there is nothing to log; the player still gets the toast and the
    // popup closes.
    if (code != -1) ClientErrorLogHandler::OnErrorLog(static_cast<Error>(code));
    View::Toast::Show(UILocale::Data(static_cast<Model::Domain::TextId>(Codes::SYSTEM_TOASTMSG_FAILURE_API)), nullptr, 1, true);
    CellPackInfoPop::Hide();
}

void CellPackInfoPopInstance::CallUnpack() {
    if (!selectedItem) return OnError(static_cast<int32_t>(Error::CellPackInfoPop_CallUnpack_Null_SelectItem));
    // Checked again at the touch, since another box may have started unlocking after the button
    // was drawn.
    if (AnyUnpacking()) return;
    SimpleIndicatorView::Show(1.5f);
    ParcelBoxItem::HttpUnpack(selectedItem->ObjectId(), {this, [](ParcelBoxItem::HttpResult result) {
                                  // The indicator goes first, whatever the result, so that neither
                                  // branch leaves it up.
                                  SimpleIndicatorView::Hide(false);
                                  if (result == ParcelBoxItem::HttpResult::OK) {
                                      BuiltInAudio::Play(BuiltInAudio::TickTock);
                                      CellPackInfoPop::Hide();
                                      return;
                                  }
                                  Core::ExceptHandler::SystemExcept(Error::CellPackInfoPop_CallUnpack_Invalid_Result, true,
                                                                    Any(EnumName(result)));
                              }});
}

// The way in for a box that is opened without showing its information first: it sets the selection
// that the rest of the call depends on.
void CellPackInfoPopInstance::CallOpen(const Ref<ParcelBoxItem>& box) {
    selectedItem = box;
    CallOpen(false);
}

void CellPackInfoPopInstance::CallOpen(bool useCash) {
    if (!selectedItem) return OnError(static_cast<int32_t>(Error::CellPackInfoPop_CallOpen_Null_SelectItem));
    const int32_t price = useCash ? CashPrice() : 0;
    // Nothing is sent to the server in this case. Answering yes closes this popup to make way, and
    // any other answer leaves it as it is.
    if (useCash && Account::Cash() < price) {
        NeedMoreCurrencyPop::Show(ItemType::Cash, [](SystemPopResult answer) {
            if (answer == SystemPopResult::Yes) CellPackInfoPop::Hide();
        });
        return;
    }
    // A free opening is counted only once the server has opened the box, so a failed call keeps it.
    bool freeOpening = false;
    // A box that isn't ready can be opened without cash just through the buff, whose count is read
    // again here because it may have expired or run out since the button was drawn.
    if (!useCash && !selectedItem->IsOpenable()) {
        const Ref<BuffItem> buff = BuffItem::GetBiggestBuffItem(BuffType::StickerPackFreeOpen_X);
        if (!buff || BuffItem::GetAvailableFreeOpenCount(buff) < 1) return OnError(-1);
        freeOpening = true;
    }
    SimpleIndicatorView::Show(1.5f);
    // The answer arrives after this function has returned, so the price and the free-opening flag
    // are captured by value. The logged price is thus the one checked against the player's cash,
    // even though the time left has shrunk since.
    ParcelBoxItem::HttpOpen(selectedItem->ObjectId(), useCash, {this, [this, useCash, price, freeOpening](ParcelBoxItem::HttpResult result) {
                                SimpleIndicatorView::Hide(false);
                                if (result != ParcelBoxItem::HttpResult::OK) return OnError(-1);
                                if (freeOpening) BuffItem::UseAvailableBuff(BuffType::StickerPackFreeOpen_X);
                                // A successful opening is expected to have put its rewards on the
                                // stack. This check has to come before Pop, which takes them off
                                // for the log and the reward popup.
                                if (ObtainingItem::StackCount() < 1) {
                                    Core::ExceptHandler::SystemExcept(Error::CellPackInfoPop_CallOpen_Hasnt_ItemData);
                                    return;
                                }
                                if (useCash) {
                                    View::Common::TopView::UpdateCurrency(View::Common::TopView::CurrencyType::Cash, nullptr);
                                    Model::Service::Implement::Analyst::UseJewel(
                                        Model::Domain::Type::AnalystSpentReason::StickerPack_Immediately, price);
                                }
                                const Ref<ObtainingItem::ObtainTransaction> opened = ObtainingItem::Pop();
                                ObtainingItem::SendAnalystLog(ObtainingItem::GainReason::Stage_StickerPack, opened);
                                ObtainingItemPop::Show(opened);
                                CellPackInfoPop::Hide();
                            }});
}

void CellPackInfoPopInstance::OnBuffExpired(const Core::EventValues& values) {
    if (!IsShown()) return;
    const Handle<CellPackInfoPopView>& view = CastedView();
    // An event that carries no buff type counts as touching both buffs, so each of the two
    // refreshes runs.
    const auto type = !values.IsEmpty() && values[0].Is<BuffType>() ? std::optional(values[0].As<BuffType>()) : std::nullopt;
    if (!type || *type == BuffType::StickerPackOpenTimeAcceleration_X_Per) {
        if (!view) {
            ClientErrorLogHandler::OnErrorLog(Error::CellPackInfoPop_RefreshBuffAccel_Null_View);
        } else {
            // Data first, then view: the view draws from the record that the refresh has just
            // written.
            RefreshBuffAccel();
            view->MainInfo()->SetBuffAccel(CastedData()->PackData);
        }
    }
    if (!type || *type == BuffType::StickerPackFreeOpen_X) {
        if (!view) {
            ClientErrorLogHandler::OnErrorLog(Error::CellPackInfoPop_RefreshBuffFree_Null_View);
        } else {
            RefreshBuffFree();
            view->SetBuffFreeOpen();
        }
    }
}

// Time passed while the app was away, so the box may have become ready or its price may have
// dropped. Dummy items have no timer and are left alone.
void CellPackInfoPopInstance::OnResume(const Core::EventValues&) {
    const Handle<CellPackInfoPopView>& view = CastedView();
    if (!IsShown() || !selectedItem || selectedItem->IsDummy() || !view) return;
    MainInfoView::ViewData& pack = CastedData()->PackData;
    if (selectedItem->IsOpenable()) {
        // A box already shown as ready needs no second redraw.
        if (pack.IsOpenable) return;
        pack.IsOpenable = true;
        view->SetOpenable();
        return;
    }
    // Whether unlocking can start decides between caption and price and whether free opening is
    // offered, so it is worked out before both redraws.
    pack.IsUnpackable = !AnyUnpacking();
    view->UpdateImmediatePrice();
    view->SetBuffFreeOpen();
}

void CellPackInfoPopInstance::OnUpdateTime(const Core::EventValues& values) {
    if (!IsShown()) return;
    if (values.IsEmpty() || !values[0].Is<DateTime>()) {
        ClientErrorLogHandler::OnErrorLog(Error::CellPackInfoPop_UpdateTimer_Invalid_Datas);
        return;
    }
    const Handle<CellPackInfoPopView>& view = CastedView();
    if (!selectedItem || selectedItem->IsDummy() || !view) return;
    // The event's first value is the end time, and price and timer are both drawn from it.
    const DateTime end = values[0].As<DateTime>();
    MainInfoView::ViewData& pack = CastedData()->PackData;
    if (selectedItem->IsOpenable() && !pack.IsOpenable) {
        // The order matters: while IsOpenable is still false, this call sets the price for the
        // given end time. With the flag already up it would take the caption path. SetOpenable
        // then replaces the price with the caption.
        view->UpdateImmediatePrice(end);
        view->MainInfo()->UpdateTimer(end);
        pack.IsOpenable = true;
        view->SetOpenable();
    } else if (selectedItem->IsUnpacked()) {
        view->UpdateImmediatePrice(end);
        view->MainInfo()->UpdateTimer(end);
    }
}

void CellPackInfoPopInstance::OnChangeOpenable(const Core::EventValues&) {
    // Reacts to a change in which box may be unlocked. A selected box that is ready isn't
    // affected, as it can be opened either way.
    if (!IsShown() || !selectedItem || selectedItem->IsOpenable()) return;
    // The flag is written even without a view. If the running unlocking has ended, it turns true
    // and the button changes from the cash price to its caption.
    CastedData()->PackData.IsUnpackable = !AnyUnpacking();
    if (const Handle<CellPackInfoPopView>& view = CastedView()) {
        view->UpdateImmediatePrice();
        view->SetBuffFreeOpen();
    }
}

void CellPackInfoPop::CallOpen(const Ref<ParcelBoxItem>& box) {
    // The instance is made on demand, but its Show isn't called here; just the opening is started
    // on it.
    if (!IsOpened()) Open(false, false, false);
    if (const Ref<CellPackInfoPopInstance>& instance = Current()) instance->CallOpen(box);
}

bool CellPackInfoPop::Show(const Data& data) {
    if (!IsOpened()) Open(false, false, false);
    const Ref<CellPackInfoPopInstance>& instance = Current();
    // False covers both a popup that could not be made and data that SetParams refused.
    return instance && instance->Show(data);
}

}
