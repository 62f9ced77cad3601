/*
 * Shows the player's mailbox as a popup, lets them take one message or all currency messages, and
 * reveals what was received. The presenter asks Messenger for the list, filters it by the open
 * tab, sorts it and turns it into row data, which the view draws. Clicks and a once-a-second
 * expiry check come back from the view as events. The presenter's messages and the view data's
 * rows are parallel lists: index i in one must mean the same message in the other. A take
 * therefore runs in a fixed order: request, reveal, row removal, rebuild.
 */
#include "features/lobby/screens/popups/messenger_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "features/dressroom/model/clothes.h"
#include "features/player/model/item.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/player/screens/take_all_result_pop.h"
#include "features/player/screens/take_gift_pop.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/title_lobby/model/messenger.h"
#include "net/net_time.h"
#include "platform/device/device_status.h"
#include "runtime/format.h"
#include "runtime/time/clock.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::BadgeType;
using Core::GlobalEvents::Category;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::ItemType;
using View::UILocale;
using Transaction = ObtainingItem::ObtainTransaction;
using Codes = Model::Domain::Code::LocaleCode::Codes;

REGISTER_COMPONENT(MessengerPopView, buttonClose, localeName, localeTime, localeBattery, imageWifi, imageLTE,
                   imageBatteryGuage, buttonMessageTab, imageMessageHighlight, localeMessageTab, buttonItemTab,
                   imageItemHighlight, localeItemTab, imageItemTabNew, buttonTakeAll, localeTakeAll, imageTakeAllCover,
                   localeLimitWarning, listView, topShadowLine, panelEmpty, localeEmpty);

namespace {

constexpr Model::Domain::TextId TakeText = 60000006, GiftTitle = 60001104;

// Decides which tab a message belongs to. A message without an item counts as no currency, so the
// loops that fill or mark a tab test for the item first.
bool IsCurrency(const Message& message) { return message.GetItem() && message.GetItem()->IsCurrencyType(); }

/// The reveal of taken currencies. It counts up four of them; rank tickets, which it has no counter for, are told in its
/// notice line, so that a take of them is never a reveal of nothing.
TakeAllResultPop::RefreshData RevealOf(const Ref<Transaction>& transaction, bool takeAll) {
    TakeAllResultPop::RefreshData reveal = TakeAllResultPop::RefreshData::From(transaction);
    reveal.takeAll = takeAll;
    // A null transaction counts as zero tickets, so the notice is left out for it as well as for a
    // take without rank tickets.
    const int32_t rankTickets =
        transaction ? ObtainingItem::GetTotalQuantity(transaction->Get(ObtainingItem::ObtainItemType::RankTicket)) : 0;
    if (rankTickets > 0) {
        reveal.noticeLocale = View::UILocale::Data(
            Format(Locale::Get(static_cast<Model::Domain::TextId>(Codes::MAILBOX_POP_RESULT_RANK_TICKET),
                               "랭크 티켓 {0}장도 받았어요"),
                   rankTickets));
    }
    return reveal;
}

void NotifyLobbyMark(bool refresh) {
    GlobalEventManager::Notify(Category::UpdateBadge, BadgeType::RefreshLobbyMessengerNewIcon, {Any(refresh)});
}

}

// The view.

void MessengerPopViewData::Close() {
    // Rows are closed before the list lets go of them, and null entries are passed over. Once
    // datas is null a second call does nothing, SetOnShowTask returns early, and Sort makes a new
    // list when it next runs.
    if (datas) {
        for (const Ref<ListViewMessageItemViewData>& row : datas->AsReadOnlyList()) {
            if (row) row->Close();
        }
        datas->Clear();
    }
    datas = nullptr;
}

std::string MessengerPopView::BatteryText(float level) {
    if (level < 0) level = 1;
    // Adding 0.5 before the cast rounds to the nearest whole percent: 0.256 gives 25.6, then 26.1,
    // and reads "26%". The cast alone would cut it to 25.
    return Format("{0}%", static_cast<int>(level * 100 + 0.5f));
}

void MessengerPopView::OnCreate() {
    Base::OnCreate();
    // Both icons are switched off to match this starting value. CheckStatus acts only on a change,
    // so a device that starts without a network needs no update, and one with a network gets its
    // icon at the first check.
    networkReachability = static_cast<int>(Extension::DeviceStatus::Reachability::NotReachable);
    imageWifi->SetActive(false);
    imageLTE->SetActive(false);
    buttonClose->OnClick().Add({this, [this] { DoEvent(Event::ClickButtonCancel); }});
    // The event is captured by value because the handler runs long after this helper has returned.
    // The close button is bound without it and so plays no sound here.
    const auto withSound = [this](const Handle<Engine::Button>& button, Event event) {
        button->OnClick().Add({this, [this, event] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(event);
                               }});
    };
    withSound(buttonMessageTab, Event::ClickButtonMessageTab);
    withSound(buttonItemTab, Event::ClickButtonItemTab);
    withSound(buttonTakeAll, Event::ClickButtonTakeAll);
    // The row reports the message's instance id rather than its position, so Take can find the
    // right message even after the rows have been sorted again.
    listView->BindEvent(ListViewMessage::Event::ClickButtonTake,
                        {this, [this](int64_t instanceId) { DoEvent(Event::ClickButtonTake, instanceId); }});
    if (listView->ScrollRect()) {
        listView->Scroller()->OnScrolled().Add(
            {this, [this](Engine::RecyclingList&, Vector2, float position) { topShadowLine->SetActive(position > 0); }});
    }
}

// Draws the whole popup from the view data. It runs again through Redraw after a tab change, a
// take or an expiry, so it has to set both states of a switch, not just turn things on.
void MessengerPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<MessengerPopViewData>& shown = ViewData();
    if (!shown || !shown->datas) return;
    const bool tab = shown->messageTab;
    const int count = shown->datas->Count();
    imageMessageHighlight->SetActive(tab);
    imageItemHighlight->SetActive(!tab);
    // The mark points at the tab that is not open, so it is hidden while the item tab itself is
    // showing.
    imageItemTabNew->SetActive(tab && shown->itemTabNewIcon);
    // Take All works on the message tab only, and only with at least one row. The cover is the
    // exact opposite of the button's state.
    const bool takeAll = tab && count > 0;
    buttonTakeAll->SetInteractable(takeAll);
    imageTakeAllCover->SetActive(!takeAll);
    localeName->SetDatas(shown->localeName);
    localeMessageTab->SetDatas(shown->localeMessageTab);
    localeItemTab->SetDatas(shown->localeItemTab);
    localeTakeAll->SetDatas(shown->localeTakeAll);
    localeLimitWarning->SetDatas(shown->localeLimitWarning);
    panelEmpty->SetActive(count == 0);
    localeEmpty->SetDatas(tab ? shown->localeEmptyMessage : shown->localeEmptyItem);
    // The position is read before the rows are replaced and put back afterwards, so that a redraw
    // does not lose the player's place. A running removal is stopped first, because it belongs to
    // the rows about to be replaced.
    const float position = listView->Position();
    listView->StopRemoveAnimation();
    listView->ToController<MessageRows>()->ResetByViewDataReference(shown->datas);
    listView->SetPosition(position);
    topShadowLine->SetActive(false);
}

void MessengerPopView::OnFrame() {
    // The counter starts at CheckDelay, so the first frame already checks and the clock and
    // battery are not left blank for a second. It is reset to zero rather than reduced, so one
    // long frame of three seconds gives one check, not three.
    checkElapsed += Engine::FrameTime::Delta();
    if (checkElapsed < CheckDelay) return;
    checkElapsed = 0;
    CheckStatus();
}

void MessengerPopView::CheckStatus() {
    using Extension::DeviceStatus;
    // The stored level starts at the lowest float, which no reading equals, so the first check
    // draws the battery. After that the text and gauge are touched only when the level changes.
    if (const float level = DeviceStatus::BatteryLevel(); level != batteryLevel) {
        batteryLevel = level;
        const float drawn = level < 0 ? 1 : level;
        localeBattery->SetDatas(UILocale::Data(BatteryText(level)));
        // Only the height of the gauge follows the level, up to 12 units: a level of 0.5 gives 6.
        // An unknown level is drawn full, in line with BatteryText.
        imageBatteryGuage->GetTransform()->SetSizeDelta({imageBatteryGuage->GetTransform()->Width(), drawn * 12});
    }
    if (const int reachability = static_cast<int>(DeviceStatus::InternetReachability());
        reachability != networkReachability) {
        // Both icons go off before one is chosen, so a switch from Wi-Fi to mobile data cannot
        // leave two showing, and a lost connection leaves none.
        networkReachability = reachability;
        imageWifi->SetActive(false);
        imageLTE->SetActive(false);
        if (reachability == static_cast<int>(DeviceStatus::Reachability::LocalAreaNetwork)) {
            imageWifi->SetActive(true);
        } else if (reachability == static_cast<int>(DeviceStatus::Reachability::CarrierDataNetwork)) {
            imageLTE->SetActive(true);
        }
    }
    const DateTime local = Clock::LocalNow();
    // Turns the 24-hour clock into a 12-hour one without a zero hour: hour 0 gives 11 % 12 + 1 =
    // 12, hour 12 gives 23 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1. Minutes are padded,
    // so five past midnight reads "오전 12:05".
    localeTime->SetDatas(UILocale::Data(Format("{0} {1}", local.Hour() < 12 ? "오전" : "오후",
                                               Format("{0}:{1:00}", (local.Hour() + 11) % 12 + 1, local.Minute()))));
    // Expiry is measured against network time, while the status bar above shows the device's local
    // time.
    const DateTime now = Core::NetTime::Time();
    bool expired = false;
    // The refresh call stands on the left of the || on purpose. With expired first, the short
    // circuit would stop updating the remaining time of the visible rows after the first expired
    // one.
    listView->ForEachVisibleRow([&](ListViewMessageItemView& row) { expired = !row.RefreshTimeRemain(now) || expired; });
    // Rows scrolled out of view are not reached by the loop above, so their expiry is looked up in
    // the data. This is skipped when a visible row has already settled the answer.
    if (!expired && ViewData() && ViewData()->datas) {
        for (const Ref<ListViewMessageItemViewData>& row : ViewData()->datas->AsReadOnlyList()) {
            expired = expired || (row && !row->unlimited && row->expire < now);
        }
    }
    if (expired) DoEvent(Event::Expired);
}

// The presenter.

bool MessengerPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    messages.Reserve(100);
    BindEvent(MessengerPopView::Event::ClickButtonCancel, {this, [this] { Hide(); }});
    BindEvent(MessengerPopView::Event::ClickButtonMessageTab, {this, [this] { OnTabChange(true); }});
    BindEvent(MessengerPopView::Event::ClickButtonItemTab, {this, [this] { OnTabChange(false); }});
    BindEvent(MessengerPopView::Event::ClickButtonTakeAll, {this, &MessengerPopInstance::TakeAll});
    BindEvent(MessengerPopView::Event::ClickButtonTake, {this, &MessengerPopInstance::Take});
    BindEvent(MessengerPopView::Event::Expired, {this, &MessengerPopInstance::Expired});
    // The end of a removal animation leads into the same check as the timer. Rows that ran out
    // during the animation are found then, and if there are none the list is rebuilt and redrawn.
    CastedView()->ListView()->BindEvent(ListViewMessage::Event::RemoveAnimationComplete,
                                        {this, &MessengerPopInstance::Expired});
    return true;
}

void MessengerPopInstance::DestroyPop() {
    indicator.Close();
    messages.Clear();
    GenericBasePop::DestroyPop();
}

// Only starts the request. The popup opens in the reply, so true does not mean that it is visible
// yet, and a failed request leaves it unopened. It starts on the message tab, whichever tab was
// open last.
bool MessengerPopInstance::Show() {
    messageTab = true;
    SetMessageOld();
    indicator.Show();
    Messenger::HttpGetMessages({this, [this](Messenger::HttpResult result, Any) {
                                    // The indicator is hidden before the result is looked at, so a
                                    // failed request does not leave it on the screen.
                                    indicator.Hide();
                                    if (result != Messenger::HttpResult::OK) return;
                                    messages.Clear();
                                    if (const Ref<List<Ref<Message>>>& listed = Messenger::GetCurrentMessages()) {
                                        for (const Ref<Message>& message : *listed) {
                                            if (message && message->GetItem()) {
                                                messages.Add(message);
                                            } else {
                                                Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(
                                                    AnalystClientErrorCode::MessengerPop_Show_messageItem);
                                            }
                                        }
                                    }
                                    Sort();
                                    // The loop above takes messages of both kinds. This call
                                    // rebuilds the list with the tab and expiry filters, and must
                                    // come before the popup opens.
                                    OnRefreshTabChanged();
                                    // The base version is named outright, because a plain Show()
                                    // would come back to this override and send the request again.
                                    BasePop::Show();
                                }});
    return true;
}

// Reads Messenger's list rather than messages, which holds just the open tab and could not tell
// about presents while the message tab is showing.
bool MessengerPopInstance::IsItemTabNewIcon() {
    const Ref<List<Ref<Message>>>& listed = Messenger::GetCurrentMessages();
    if (!listed) return false;
    for (const Ref<Message>& message : *listed) {
        if (!message || !message->GetItem()) {
            Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MessengerPop_IsItemTabNewIcon_messageItem);
            continue;
        }
        if (!IsCurrency(*message) && message->IsNew()) return true;
    }
    return false;
}

// Fills the view data but draws nothing. Callers set messageTab beforehand and follow with Redraw,
// or with BasePop::Show on the first opening.
void MessengerPopInstance::OnRefreshTabChanged() {
    const Ref<MessengerPopViewData>& data = CastedData();
    data->messageTab = messageTab;
    data->itemTabNewIcon = IsItemTabNewIcon();
    data->localeName = UILocale::Data(Model::Domain::TextId(60000011));
    data->localeMessageTab = UILocale::Data(Model::Domain::TextId(60000000));
    data->localeItemTab = UILocale::Data(Model::Domain::TextId(60000001));
    data->localeTakeAll = UILocale::Data(Model::Domain::TextId(60000002));
    data->localeLimitWarning = UILocale::Data(Model::Domain::TextId(60000003));
    data->localeEmptyMessage = UILocale::Data(Model::Domain::TextId(60000004));
    data->localeEmptyItem = UILocale::Data(Model::Domain::TextId(60000005));
    RefreshMessageDatas();
}

void MessengerPopInstance::RefreshMessageDatas() {
    const DateTime now = Core::NetTime::Time();
    messages.Clear();
    if (const Ref<List<Ref<Message>>>& listed = Messenger::GetCurrentMessages()) {
        for (const Ref<Message>& message : *listed) {
            if (!message || !message->GetItem()) {
                Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(
                    AnalystClientErrorCode::MessengerPop_RefreshMessageDatas_messageItem);
                continue;
            }
            // A message whose expiry equals the current time still stays, since the comparison is
            // strict. CheckStatus and Expired use the same comparison; if they differed, a row
            // could be reported as expired and then be listed again.
            if (!message->Unlimited() && message->ExpiredAt() < now) continue;
            // Equality covers both tabs at once: currencies pass when messageTab is true,
            // everything else passes when it is false.
            if (IsCurrency(*message) == messageTab) messages.Add(message);
        }
    }
    // Needed even when nothing was added, because Sort also rebuilds the row data and would
    // otherwise leave the old rows in place.
    Sort();
}

bool MessengerPopInstance::Less(const Ref<Message>& a, const Ref<Message>& b) {
    // Null entries go first. Two nulls compare as false both ways, as a sort comparison requires
    // of equal elements.
    if (!a || !b) return !a && b;
    // Messages that can expire come before unlimited ones, so those that need taking soonest are
    // at the top.
    if (a->Unlimited() != b->Unlimited()) return !a->Unlimited();
    if (a->ExpiredAt() != b->ExpiredAt()) return a->ExpiredAt() < b->ExpiredAt();
    // Among equal expiries, rows are grouped by item type and then by code. The subject and the
    // quantity settle what is left, which keeps the order from jumping between rebuilds.
    if (a->GetItem() && b->GetItem()) {
        if (a->GetItem()->Type() != b->GetItem()->Type()) return a->GetItem()->Type() < b->GetItem()->Type();
        if (a->GetItem()->Code() != b->GetItem()->Code()) return a->GetItem()->Code() < b->GetItem()->Code();
    }
    if (a->LocaleSubject() != b->LocaleSubject()) return a->LocaleSubject() < b->LocaleSubject();
    return a->Quantity() < b->Quantity();
}

// Sorts the messages and rebuilds the rows in the same order, which restores the match between the
// two lists. It must run after messages has been changed. Entries are dereferenced without a
// check, so messages may hold only non-null messages that have an item.
void MessengerPopInstance::Sort() {
    messages.Sort(&MessengerPopInstance::Less);
    const Ref<MessengerPopViewData>& data = CastedData();
    if (!data) return;
    // Close sets the list to null, so it may have to be made again here. Otherwise the same list
    // object is emptied and refilled.
    if (!data->datas) data->datas = MakeRef<ListViewMessageDatas>();
    data->datas->Clear();
    for (int index = 0; index < messages.Count(); ++index) {
        const Ref<ListViewMessageItemViewData> row = Convert(*messages[index]);
        row->dataIndex = index;
        data->datas->Add(row);
    }
    // Before the popup is shown there is nothing to reload, as the first drawing takes the rows
    // from the view data. The scroll position is kept, so a rebuild does not throw the player back
    // to the top.
    if (CastedView() && CastedView()->ListView() && IsShown()) {
        if (const auto ext = CastedView()->ListView()->Scroller().Cast<ListScroller::Ext::ListScrollerExt>()) {
            ext->ReloadDataKeepScrollPos(false);
        }
    }
}

// Builds one row from a message. The item is used without a check, which is why messages without
// one are dropped when the list is filled.
Ref<ListViewMessageItemViewData> MessengerPopInstance::Convert(const Message& message) const {
    const Ref<Item>& item = message.GetItem();
    auto row = MakeRef<ListViewMessageItemViewData>();
    row->instanceId = message.InstanceId();
    row->cdnSprite = item->GetCdnSprite();
    row->itemType = item->Type();
    row->unlimited = message.Unlimited();
    row->expire = message.ExpiredAt();
    // A package takes its product name from the shop entry that sells the same item code. ShopCash
    // is searched first and ShopItem only when that finds nothing; without a match the title is
    // the plain subject.
    std::optional<int64_t> productName;
    if (item->Type() == ItemType::Package) {
        for (const Ref<ShopCash>& shop : ShopCash::Datas()) {
            if (shop && shop->ItemCode() == item->Code()) {
                productName = shop->Name();
                break;
            }
        }
        if (!productName) {
            for (const Ref<ShopItem>& shop : ShopItem::Datas()) {
                if (shop && shop->ItemCode() == item->Code()) {
                    productName = shop->Name();
                    break;
                }
            }
        }
    }
    row->localeTitle = productName ? UILocale::Data::Formatted(message.LocaleSubject(),
                                                                Model::Domain::TextId(*productName))
                                   : UILocale::Data(message.LocaleSubject());
    const Model::Domain::TextId name = item->GetLocaleName();
    // A name id of -1 means that the item has no name, so the description stays empty instead of
    // looking up a text that does not exist.
    row->localeDesc = name == -1 ? UILocale::Data(std::string()) : UILocale::Data(name);
    row->localeDescCount = UILocale::Data(Format("{0}", message.Quantity()));
    row->useCount = item->IsCurrencyType();
    row->localeTake = UILocale::Data(TakeText);
    return row;
}

// Clears the new flag for messages of the open tab only, so messageTab must be set first. Presents
// stay new until their own tab is opened.
void MessengerPopInstance::SetMessageOld() {
    if (const Ref<List<Ref<Message>>>& listed = Messenger::GetCurrentMessages()) {
        for (const Ref<Message>& message : *listed) {
            if (message && message->GetItem() && IsCurrency(*message) == messageTab) {
                // Marked in memory only: the one save below writes them all.
                Messenger::Cache().Datas.GetOrAdd(message->InstanceId()).isNew = false;
            }
        }
    }
    Messenger::Cache().Save();
    // Sent after the flags have changed, because IsLobbyMessengerNewIcon reads those same flags.
    NotifyLobbyMark(false);
}

// Runs the view's show step again with the current data. It does nothing while the popup is
// hidden; the next opening draws anyway.
void MessengerPopInstance::Redraw() {
    if (CastedView() && IsShown()) CastedView()->SetOnShowTask(CastedData());
}

// The new tab is stored first, since both the marking and the rebuild read it. A click on the open
// tab is ignored and costs neither a save nor a redraw.
void MessengerPopInstance::OnTabChange(bool tab) {
    if (tab == messageTab) return;
    messageTab = tab;
    SetMessageOld();
    OnRefreshTabChanged();
    Redraw();
}

// Requests one message and remembers its position in dataIndices, which RemoveTakenRows uses once
// the reveal is over. An id that is no longer listed is logged and no request is sent.
void MessengerPopInstance::Take(int64_t instanceId) {
    dataIndices.Clear();
    const int index = messages.FindIndex([instanceId](const Ref<Message>& message) {
        return message && message->InstanceId() == instanceId;
    });
    if (index < 0) {
        Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MessengerPop_Take_indices);
        return;
    }
    dataIndices.Add(index);
    indicator.Show();
    // A take whose reply carries nothing pushes nothing: only what this take pushed is ours to reveal.
    const int stackBefore = ObtainingItem::StackCount();
    Messenger::HttpTake(instanceId, {this, [this, stackBefore](Messenger::HttpResult result, Any) {
                                         indicator.Hide();
                                         if (result != Messenger::HttpResult::OK) return;
                                         const Ref<Transaction> transaction =
                                             ObtainingItem::StackCount() > stackBefore ? ObtainingItem::Pop() : nullptr;
                                         if (!messageTab) return RevealPresent(transaction);
                                         // An empty take has nothing to count up; its row still goes.
                                         if (!transaction) return RemoveTakenRows();
                                         TakeAllResultPop::RefreshData reveal = RevealOf(transaction, false);
                                         // The row goes only when the player has closed the
                                         // reveal, so the list does not move underneath it.
                                         reveal.onComplete = {this, &MessengerPopInstance::RemoveTakenRows};
                                         TakeAllResultPop::Show(reveal);
                                     }});
}

namespace {

/// The gift popup of a clothes present; an entry that is no clothes grant shows only that it is clothes.
TakeGiftPop::Param GiftParam(const Ref<ObtainingItem::ObtainItem>& first) {
    TakeGiftPop::Param param;
    param.isClothes = true;
    const Ref<ObtainingItem::ObtainClothes> grant = first.As<ObtainingItem::ObtainClothes>();
    // The cast gives null for a missing entry as well as for one of another kind. The popup then
    // gets nothing but the clothes flag.
    if (!grant) return param;
    const Ref<Clothes> clothes = grant->clothesItem ? grant->clothesItem->GetClothes() : nullptr;
    if (clothes) param.cdnSprite = clothes->CdnSpriteThumbnail();
    // When the grant carries an alternative, the popup is told which currency was given instead
    // and how much. A kind not listed below is passed on as None, still with its quantity.
    if (const Ref<ObtainingItem::ObtainItem>& instead = grant->alternative) {
        using Currency = TakeGiftPopInstance::CurrencyType;
        using Kind = ObtainingItem::ObtainItemType;
        param.replaceCurrency = true;
        param.replaceQuantity = instead->quantity;
        switch (instead->GetObtainItemType()) {
            case Kind::Gold: param.replaceType = Currency::Gold; break;
            case Kind::Cash: param.replaceType = Currency::Cash; break;
            case Kind::FashionCoupon: param.replaceType = Currency::FashionCoupon; break;
            case Kind::Ticket: param.replaceType = Currency::Ticket; break;
            case Kind::RankTicket: param.replaceType = Currency::RankTicket; break;
            default: param.replaceType = Currency::None; break;
        }
    }
    param.localeTitle = UILocale::Data(GiftTitle);
    param.localeDescription = clothes ? UILocale::Data(Model::Domain::TextId(clothes->LocaleName())) : UILocale::Data(std::string());
    return param;
}

}

void MessengerPopInstance::RevealPresent(const Ref<Transaction>& transaction) {
    using Kind = ObtainingItem::ObtainItemType;
    // An empty take reveals nothing, and no older transaction in its place; its row still goes.
    if (!transaction || transaction->IsEmpty()) return RemoveTakenRows();
    // Clothes show by themselves, everything else in one showing of the obtained-items popup. The reveals follow each
    // other in the order of the kinds, and the rows change only after the last: a rebuild while a removal waits would
    // take the wrong row away.
    const bool clothes = transaction->Contains(Kind::Clothes);
    Ref<Transaction> rest;
    // Collects the kinds other than clothes in a new transaction and leaves the original as it
    // was, since showClothes still reads from it. For a present of clothes alone, rest stays null.
    for (const auto& [kind, entries] : transaction->Lists()) {
        if (kind == Kind::Clothes) continue;
        if (!rest) rest = MakeRef<Transaction>();
        rest->GetOrAdd(kind) = entries;
    }
    // The first kind decides the order. Clothes then Gold shows the clothes popup first; Gold,
    // Clothes, Ticket shows Gold and Ticket together and the clothes after them. Reading Keys()[0]
    // needs the test for an empty transaction above.
    const bool clothesFirst = clothes && transaction->Lists().Keys()[0] == Kind::Clothes;
    // Passed to whichever reveal comes last. With clothes the row is removed by animation; without
    // them the list is rebuilt from Messenger and redrawn at once.
    const Delegate<void()> last = clothes ? Delegate<void()>{this, &MessengerPopInstance::RemoveTakenRows}
                                          : Delegate<void()>{this, &MessengerPopInstance::RefreshAfterReveal};
    // The transaction is captured by value, so it stays alive when this runs only after another
    // popup has closed.
    const auto showClothes = [transaction](Delegate<void()> then) {
        TakeGiftPop::Param param = GiftParam(transaction->Get(Kind::Clothes).GetOrDefault(0));
        param.onComplete = std::move(then);
        TakeGiftPop::Show(std::move(param));
        GlobalEventManager::Notify(Category::UpdateBadge, BadgeType::RefreshLobbyDressroomNewIcon);
    };
    const auto showRest = [rest](Delegate<void()> then) { ObtainingItemPop::Show(rest, std::move(then)); };
    if (!rest) return showClothes(last);
    if (!clothes) return showRest(last);
    // The second reveal is handed over as the completion of the first. The lambdas copy showRest,
    // showClothes and last, because this method has returned long before they are called.
    if (clothesFirst) return showClothes({this, [showRest, last] { showRest(last); }});
    showRest({this, [showClothes, last] { showClothes(last); }});
}

// The messages of the open tab are marked old before the rebuild, so that the redrawn popup and
// the lobby mark follow the list as it is after the take.
void MessengerPopInstance::RefreshAfterReveal() {
    SetMessageOld();
    OnRefreshTabChanged();
    Redraw();
}

// Works on a copy of the positions, because another Take clears dataIndices while the animation
// may still be running.
void MessengerPopInstance::RemoveTakenRows() {
    const Handle<MessengerPopView>& view = CastedView();
    List<int> taken = dataIndices;
    const auto remove = [this](List<int> indices) { RemoveRows(std::move(indices)); };
    // Without a view, or when the list does not accept the animation, the rows are removed
    // directly. The data has to change on both paths, or the taken message would stay listed.
    if (!view || !view->ListView() ||
        !view->ListView()->OnAnimationRemove(taken, {this, [remove, taken] { remove(taken); }}, true)) {
        RemoveRows(std::move(taken));
    }
}

void MessengerPopInstance::RemoveRows(List<int> indices) {
    // Sorted upwards and then walked from the end, so that a removal does not shift the positions
    // still to come. With 1 and 3, row 3 goes first and 1 still fits; the other way round, old row
    // 3 would already have moved to 2.
    indices.Sort([](int a, int b) { return a < b; });
    const Ref<MessengerPopViewData>& data = CastedData();
    for (int at = indices.Count() - 1; at >= 0; --at) {
        const int index = indices[at];
        if (messages.HasIndex(index)) messages.RemoveAt(index);
        if (data && data->datas && index < data->datas->Count()) data->datas->RemoveAt(index);
    }
    // Rebuilds the rows so that their dataIndex values close the gap. The check that follows then
    // animates rows that have expired meanwhile or, if there are none, redraws the list.
    Sort();
    Expired();
}

void MessengerPopInstance::TakeAll() {
    // Sends nothing unless a currency is listed. On the item tab messages holds none, so the call
    // ends here even if it does not come from the disabled button.
    if (!messages.Exists([](const Ref<Message>& message) { return message && IsCurrency(*message); })) return;
    indicator.Show();
    const int stackBefore = ObtainingItem::StackCount();
    Messenger::HttpTakeAll({this, [this, stackBefore](Messenger::HttpResult result, Any) {
                                indicator.Hide();
                                if (result != Messenger::HttpResult::OK) return;
                                const Ref<Transaction> transaction =
                                    ObtainingItem::StackCount() > stackBefore ? ObtainingItem::Pop() : nullptr;
                                // A successful reply that granted nothing has no reveal to wait
                                // for, so the rows go straight away.
                                if (!transaction) return RemoveAllRows();
                                TakeAllResultPop::RefreshData reveal = RevealOf(transaction, true);
                                reveal.onComplete = {this, &MessengerPopInstance::RemoveAllRows};
                                TakeAllResultPop::Show(reveal);
                            }});
}

void MessengerPopInstance::RemoveAllRows() {
    const Handle<MessengerPopView>& view = CastedView();
    if (!view || !view->ListView() ||
        !view->ListView()->OnAnimationRemoveAll({this, &MessengerPopInstance::RefreshAfterTakeAll}, true)) {
        RefreshAfterTakeAll();
    }
    // Both lists are emptied together to stay parallel, without waiting for the animation to end.
    // RefreshAfterTakeAll fills them again from Messenger when it is called at the end.
    if (CastedData() && CastedData()->datas) CastedData()->datas->Clear();
    messages.Clear();
}

void MessengerPopInstance::RefreshAfterTakeAll() {
    OnRefreshTabChanged();
    Redraw();
}

// Removes expired rows, or rebuilds the list when there are none. It is reached from the view's
// timer, from the end of a removal animation and from RemoveRows, so it has to cope with being
// called when nothing has expired.
void MessengerPopInstance::Expired() {
    const Handle<MessengerPopView>& view = CastedView();
    // A reveal on top decides when the rows change; the check comes again once it has gone.
    if (ObtainingItemPop::IsShown() || TakeAllResultPop::IsShown()) return;
    // A running animation still refers to the present positions, and changing the rows now would
    // make it remove the wrong ones. Its completion event brings the check back.
    if (view && view->ListView() && view->ListView()->IsRemoveAnimating()) return;
    const DateTime now = Core::NetTime::Time();
    const Ref<MessengerPopViewData>& data = CastedData();
    List<int> expired;
    if (data && data->datas) {
        for (int index = data->datas->Count() - 1; index >= 0; --index) {
            const Ref<ListViewMessageItemViewData>& row = data->datas->AsReadOnlyList()[index];
            if (row && !row->unlimited && row->expire < now) expired.Add(index);
        }
    }
    if (expired.IsEmpty()) {
        // An empty tab gets the full refresh, including the mark on the item tab; otherwise
        // refreshing the rows is enough. Both read Messenger's list again, so messages that have
        // arrived since can appear.
        if (messages.IsEmpty()) {
            OnRefreshTabChanged();
        } else {
            RefreshMessageDatas();
        }
        Redraw();
        return;
    }
    if (view && view->ListView()) {
        // The data keeps its rows until the animation is over, and only then are they taken out of
        // both lists, from the highest position down. The positions are copied because the
        // captured list is const inside the lambda.
        view->ListView()->OnAnimationRemove(expired, {this, [this, expired] {
                                                List<int> sorted = expired;
                                                sorted.Sort([](int a, int b) { return a < b; });
                                                const Ref<MessengerPopViewData>& shown = CastedData();
                                                for (int at = sorted.Count() - 1; at >= 0; --at) {
                                                    if (messages.HasIndex(sorted[at])) messages.RemoveAt(sorted[at]);
                                                    if (shown && shown->datas && sorted[at] < shown->datas->Count()) {
                                                        shown->datas->RemoveAt(sorted[at]);
                                                    }
                                                }
                                                Sort();
                                            }},
                                            false);
    }
}

// Looks at the cached flags rather than the message list, so it needs no request. The first new
// entry settles the answer.
bool MessengerPop::IsLobbyMessengerNewIcon() {
    if (!Current()) return false;
    for (const auto& [id, entry] : Messenger::Cache().Datas) {
        if (entry.isNew) return true;
    }
    return false;
}

void MessengerPop::RefreshMessagesForLobbyNewIcon() {
    if (!Current()) return;
    View::SimpleIndicatorView::Show();
    // The callback captures nothing, so it does not depend on the popup still existing when the
    // reply arrives. The indicator is hidden on failure too, but the mark is told only after a
    // successful listing.
    Messenger::HttpGetMessages({[](Messenger::HttpResult result, Any) {
        View::SimpleIndicatorView::Hide();
        if (result == Messenger::HttpResult::OK) NotifyLobbyMark(false);
    }});
}

}
