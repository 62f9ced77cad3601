/*
 * Reveals obtained goods one at a time in a popup and applies them to the client's data as they
 * are added. Obtained entries become ShowItems in a main queue, while packages and event boxes
 * with contents go to a late queue, drawn on once the main one is empty. Pressing next finishes a
 * running animation first, then moves to the following item, and after the last one runs the
 * callbacks and hides the popup. The static front puts goods and callback into the refresh data
 * before showing, because the instance's Show reads them from there.
 */
#include "features/player/screens/obtaining_item_pop.h"

#include "content/cdn/cdn_object.h"
#include "core/events/global_event_manager.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "features/cells/model/cell_item.h"
#include "features/dressroom/model/clothes.h"
#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/events/event_box.h"
#include "features/player/model/item.h"
#include "features/player/screens/reveal_balances.h"
#include "runtime/format.h"
#include "widgets/common/topbar/top_view.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using namespace View::Content::ObtainingItem;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using Kind = ObtainingItem::ObtainItemType;
using View::UILocale;

REGISTER_COMPONENT(ObtainingItemPopView, panelTypes, buttonNext, spritePackage);

namespace {

/// A replacement line: the text's format with the quantity picked out in yellow.
UILocale::Data ReplaceText(Codes code, int32_t quantity) {
    return UILocale::Data::Formatted(static_cast<Model::Domain::TextId>(code),
                                     Format("<color=#F8FF3F>{0}</color>", quantity));
}

/// The title that names the balance of a currency kind.
Codes BalanceTitle(Kind kind) {
    switch (kind) {
        case Kind::Gold: return Codes::COMMON_MY_GOLD;
        case Kind::Cash: return Codes::COMMON_MY_CASH;
        case Kind::FashionCoupon: return Codes::COMMON_MY_COUPON;
        // Ticket and RankTicket share this title.
        default: return Codes::COMMON_MY_TICKET;
    }
}

/// What the balance lines may show of a currency now: what the player holds, less what the top bar keeps back for a
/// later count-up, so that the reveal and the bar tell the same.
int64_t ShownBalance(CurrencyType type) {
    int64_t held = 0;
    switch (type) {
        case CurrencyType::Gold: held = Account::Gold(); break;
        case CurrencyType::Cash: held = Account::Cash(); break;
        case CurrencyType::FashionCoupon: held = Account::FashionCoupon(); break;
        case CurrencyType::Ticket: held = Account::Ticket(); break;
        case CurrencyType::RankTicket: held = Account::RankTicket(); break;
        // Leaves before the top bar is asked, as there is no balance to hold anything back from.
        case CurrencyType::None: return 0;
    }
    // With 500 held and 120 withheld this gives 380. The cast goes by number, so both CurrencyType
    // enums must give the same currency the same value.
    return held - View::Common::TopView::Withheld(static_cast<View::Common::TopView::CurrencyType>(type));
}

CurrencyType CurrencyOf(Kind kind) {
    switch (kind) {
        case Kind::Gold: return CurrencyType::Gold;
        case Kind::Cash: return CurrencyType::Cash;
        case Kind::FashionCoupon: return CurrencyType::FashionCoupon;
        case Kind::Ticket: return CurrencyType::Ticket;
        // Also catches kinds that are no balance, so callers must pass one of the five balance
        // kinds.
        default: return CurrencyType::RankTicket;
    }
}

// A range test on the enum's order: it holds only while the five balance kinds stay together
// between Gold and RankTicket, with no other kind declared among them.
bool IsBalance(Kind kind) { return kind >= Kind::Gold && kind <= Kind::RankTicket; }

/// Fills the currency target from one balance entry.
void FillTarget(TargetCurrencyParam& target, const Ref<ObtainingItem::ObtainItem>& entry) {
    const Kind kind = entry->GetObtainItemType();
    Ref<Item> item;
    // The cast must match the kind, and the default takes the entry for a RankTicket. Callers
    // therefore come here from a balance case or after IsBalance.
    switch (kind) {
        case Kind::Gold: item = entry.As<ObtainingItem::ObtainGold>()->item; break;
        case Kind::Cash: item = entry.As<ObtainingItem::ObtainCash>()->item; break;
        case Kind::FashionCoupon: item = entry.As<ObtainingItem::ObtainFashionCoupon>()->item; break;
        case Kind::Ticket: item = entry.As<ObtainingItem::ObtainTicket>()->item; break;
        default: item = entry.As<ObtainingItem::ObtainRankTicket>()->item; break;
    }
    target.currencyType = CurrencyOf(kind);
    target.cdnSprite = item ? item->GetCdnSprite() : nullptr;
    // Its start and end are counted when it comes on screen.
    target.amount = entry->quantity;
    target.animLength = 1;
    target.IsBuffGoldGetUp = false;
    target.localeTitle = UILocale::Data(static_cast<Model::Domain::TextId>(BalanceTitle(kind)));
}

/// Gold that came out of a box shows the gold buff that raised it.
void InitParamBuffInParcelBox(const Ref<ShowItem>& show, const Ref<ObtainingItem::ObtainItem>& item) {
    // Runs as the hook of AddShowItems, after the ShowItem is built, so it can overwrite the buff
    // flag that FillTarget has just cleared. Goods other than gold pass through unchanged.
    if (!item || item->GetObtainItemType() != Kind::Gold) return;
    const Ref<BuffItem> buff = BuffItem::GetBiggestBuffItem(Model::Domain::Type::BuffType::StickerPackGoldGetUp_X_Per);
    const Ref<CurrencyParam> param = show->paramBase.As<CurrencyParam>();
    if (!buff || !param) return;
    param->currencyParam->IsBuffGoldGetUp = true;
    param->currencyParam->LocaleBuffGoldGetUpTitle = UILocale::Data(static_cast<Model::Domain::TextId>(Codes::BUFF_ON_TEXT));
    // The cast to a whole number drops any fraction: a buff value of 12.5 would read 12.
    param->currencyParam->LocaleBuffGoldGetUpDesc = UILocale::Data::Formatted(
        static_cast<Model::Domain::TextId>(Codes::BUFF_2_ON_DESC), Format("{0}", static_cast<int64_t>(buff->UIValue())));
}

}

void ObtainingItemPopView::OnCreate() {
    Base::OnCreate();
    // The view only raises the event; the popup instance binds it to OnClickNext in CreatePop.
    RaiseOnClick(buttonNext, Event::Next);
}

void ObtainingItemPopView::OnDestroy() {
    RemoveEventAll();
    panelTypes.Clear();
    target = nullptr;
    Base::OnDestroy();
}

void ObtainingItemPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    // Every panel is switched off first, so that at most the one for the current item is visible,
    // even when the previous item used another type.
    for (const Handle<BaseAnimView>& panel : panelTypes) {
        if (panel) panel->GetNode()->SetActive(false);
    }
    target = nullptr;
    const Ref<ObtainingItemPopViewData>& shown = ViewData();
    if (!shown || !shown->showItem || !shown->showItem->paramBase) return;
    // Panels are keyed by the number of the show type. A type without a panel leaves all of them
    // hidden and no target.
    target = panelTypes.GetOrDefault(static_cast<int>(shown->showItem->showType));
    if (!target) return;
    // The panel gets its data while its node is still inactive, so the previous item's content
    // does not appear, and the animation starts only once the node is active.
    target->Open(shown->showItem->paramBase);
    target->GetNode()->SetActive(true);
    target->StartAnim();
}

bool ObtainingItemPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    // Created only after the base has succeeded; Show refuses to run without this queue. The late
    // queue is made by AddLate when first needed.
    showItems = std::make_unique<ShowItems>();
    BindEvent(ObtainingItemPopView::Event::Next, {this, &ObtainingItemPopInstance::OnClickNext});
    return true;
}

void ObtainingItemPopInstance::DestroyPop() {
    showItems.reset();
    lateShowItems.reset();
    GenericBasePop::DestroyPop();
}

void ObtainingItemPopInstance::AddCallback(const Delegate<void()>& callback) {
    // A callback equal to one already waiting is dropped, so two showings that pass the same
    // delegate call it once at the end.
    if (callback && !callbacks.Contains(callback)) callbacks.Add(callback);
}

bool ObtainingItemPopInstance::Show() {
    if (!showItems) return false;
    const Handle<ObtainingItemPopView>& view = CastedView();
    // When the popup is already on screen, new goods join the end of the queue and the item being
    // revealed is left alone. Otherwise the queue starts afresh.
    if (view && IsShown() && view->GetNode()->IsActiveInHierarchy()) {
        AddShowItems(showItems.get(), refreshData->items, nullptr);
        AddCallback(refreshData->onComplete);
        return true;
    }
    showItems->Clear();
    AddShowItems(showItems.get(), refreshData->items, nullptr);
    AddCallback(refreshData->onComplete);
    // Moves the first queued item into the view data ahead of BasePop::Show; with both queues
    // empty it runs the callbacks and hides instead.
    OnClickNext();
    // A showing with nothing to reveal has ended inside OnClickNext.
    if (!IsShown() && callbacks.IsEmpty() && !CastedData()->showItem) return true;
    BasePop::Show();
    // Going back stays disabled for as long as the reveal is up; Hide is the counterpart that
    // enables it again.
    View::Extensions::ViewUtility::SetIsEnableBack(false);
    return true;
}

void ObtainingItemPopInstance::Hide() {
    // Waiting callbacks are dropped here without being called. OnClickNext therefore runs them
    // itself before it hides the popup.
    callbacks.Clear();
    if (showItems) showItems->Clear();
    BasePop::Hide();
    View::Extensions::ViewUtility::SetIsEnableBack(true);
}

void ObtainingItemPopInstance::AddShowItems(const Ref<ObtainTransaction>& items) {
    AddShowItems(showItems.get(), items, nullptr);
}

void ObtainingItemPopInstance::OnClickNext() {
    const Handle<ObtainingItemPopView>& view = CastedView();
    // A press during the animation only completes it. The item stays on screen until the next
    // press.
    if (view && !view->IsAnimFinished()) {
        view->SkipToFinish();
        return;
    }
    // The main queue goes first, so packages and event boxes in the late queue come after all
    // goods waiting there. Goods added meanwhile to the main queue also go ahead of the remaining
    // late ones.
    ShowItems* queue = showItems && !showItems->IsEmpty()           ? showItems.get()
                       : lateShowItems && !lateShowItems->IsEmpty() ? lateShowItems.get()
                                                                    : nullptr;
    if (queue) {
        const Ref<ObtainingItemPopViewData>& data = CastedData();
        if (data->showItem) data->showItem->Close();
        data->showItem = queue->First();
        // The item leaves its queue before the recount, so the queues handed to Recount hold what
        // is still to come and not the item now being shown.
        queue->RemoveAt(0);
        RevealBalances::Recount(data->showItem, {showItems.get(), lateShowItems.get()}, ShownBalance);
        if (view) view->SetOnShowTask(data);
        return;
    }
    // The list is emptied before the calls, so a callback that registers another one does not
    // change the list being walked.
    const List<Delegate<void()>> done = std::exchange(callbacks, {});
    for (const Delegate<void()>& callback : done) callback.CallIfSet();
    ObtainingItemPop::Hide();
    View::Common::TopView::UpdateAllCurrency(nullptr);
}

void ObtainingItemPopInstance::AddShowItems(ShowItems* target, const Ref<ObtainTransaction>& items,
                                            const ItemHook& action) {
    if (!target || !items) return;
    // One update record serves the whole batch, so its changed cells are announced in a single
    // event after the last item.
    UpdateData updateData;
    for (const auto& [kind, list] : items->Lists()) {
        for (const Ref<ObtainItem>& item : list) AddShowItem(target, item, updateData, action);
    }
    NotifyCells(updateData);
}

void ObtainingItemPopInstance::AddShowItems(ShowItems* target, const ObtainList& items, const ItemHook& action) {
    if (!target) return;
    UpdateData updateData;
    for (const Ref<ObtainItem>& item : items) AddShowItem(target, item, updateData, action);
    NotifyCells(updateData);
}

void ObtainingItemPopInstance::AddShowItem(ShowItems* target, const Ref<ObtainItem>& item, UpdateData& updateData,
                                           const ItemHook& action) {
    if (!item) return;
    // A negative quantity is a loss: it changes the client's data but has nothing to reveal. Zero
    // still goes on to a ShowItem.
    if (item->quantity < 0) {
        item->AddToClientData(updateData);
        return;
    }
    const Ref<ShowItem> show = CreateShowItem(item);
    if (!show) return;
    // Packages and event boxes stay out of the main queue, because CreateShowItem has already put
    // those with contents in the late one. Inside another box's list they are added like other
    // goods.
    if (!(show->showType == ShowType::Package && target == showItems.get())) target->Add(show);
    item->AddToClientData(updateData);
    // The hook comes last, when the ShowItem is complete and the client's data has been updated.
    if (action) action(show, item);
}

void ObtainingItemPopInstance::NotifyCells(const UpdateData& updateData) {
    // A batch without cells sends nothing, so listeners do not refresh for gold or clothes alone.
    if (updateData.cells.IsEmpty() || !Core::GlobalEventManager::IsOpened()) return;
    Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::Inventory, Core::GlobalEvents::InventoryType::Refresh,
                                     {Any(updateData.cells)});
}

void ObtainingItemPopInstance::AddLate(const Ref<ShowItem>& item) {
    if (!lateShowItems) lateShowItems = std::make_unique<ShowItems>();
    lateShowItems->Add(item);
}

// Builds what the reveal shows for one entry, with an empty result for a kind it does not know or
// a cell entry without its cell. Boxes and packages call AddShowItems again for their contents, so
// nesting is handled by recursion, and those contents are applied to the client's data on the way.
Ref<ShowItem> ObtainingItemPopInstance::CreateShowItem(const Ref<ObtainItem>& item) {
    const auto show = MakeRef<ShowItem>();
    const Kind kind = item->GetObtainItemType();
    switch (kind) {
        case Kind::Cell: {
            const auto entry = item.As<ObtainingItem::ObtainCell>();
            const Ref<CellItem>& cell = entry->cellItem;
            if (!cell) return nullptr;
            const auto param = MakeRef<CellParam>();
            // Takes off what this entry has already added, to get the count before it. With a
            // count of 12, 5 of them applied, owned is 7, and a quantity of 5 runs the reveal from
            // 7 to 12.
            const int32_t owned = cell->Count() - item->AppliedQuantity();
            const auto sticker = MakeRef<CellViewData>();
            sticker->code = cell->Code();
            sticker->grade = cell->GradeType();
            sticker->special = cell->SpecialType();
            sticker->icon = cell->CdnSpriteSmall();
            sticker->owned = true;
            sticker->isNew = entry->isNew;
            sticker->isMaxLevel = cell->IsMaxLevel();
            sticker->level = cell->Level();
            sticker->count = owned;
            // Set before the amount text, which reads it. At the highest level there is no next
            // amount to reach, so it is 0 and the text leaves both numbers out.
            sticker->material = cell->IsMaxLevel() ? 0 : cell->GetMaterial();
            sticker->hasData = cell->IsMaxLevel()
                                   ? UILocale::Data(static_cast<Model::Domain::TextId>(Codes::CELL_INFO_AMOUNT_MAX))
                                   : UILocale::Data::Formatted(static_cast<Model::Domain::TextId>(Codes::CELL_INFO_AMOUNT),
                                                               owned, sticker->material);
            param->stickerData = sticker;
            param->localeName = UILocale::Data(cell->NameCode());
            param->onlyBonus = entry->onlyBonusCell;
            param->replacedBonus = entry->replacedBonusCell;
            param->amount = item->quantity;
            param->start = owned;
            param->end = owned + item->quantity;
            const Ref<ObtainItem>& alternative = item->alternative;
            // Shared by gold given directly in place of the cell and gold given in place of the
            // bonus cell. It overwrites the replacement text, so it must run after the bonus text
            // is set.
            const auto setGold = [&param](const Ref<ObtainItem>& gold) {
                param->localeReplace = ReplaceText(Codes::CELL_OWN_LIMIT_TOASTMSG3, gold->quantity);
                param->replaceGoldAmount = gold->quantity;
            };
            if (alternative && alternative->GetObtainItemType() == Kind::Gold) {
                setGold(alternative);
            } else if (alternative && alternative->GetObtainItemType() == Kind::Cell) {
                param->onlyBonus = false;
                param->replacedBonus = true;
                param->replaceBonusCount = alternative->quantity;
                param->localeReplace = ReplaceText(Codes::CELL_OWN_LIMIT_TOASTMSG5, alternative->quantity);
                // The replacement can itself be replaced in part. An alternative of 3 cells that
                // carries 100 gold keeps a bonus count of 3 and a gold amount of 100, and the text
                // shown is the gold one.
                if (alternative->alternative && alternative->alternative->GetObtainItemType() == Kind::Gold) {
                    setGold(alternative->alternative);
                }
            } else {
                param->localeReplace = UILocale::Data(std::string());
            }
            show->showType = ShowType::Cell;
            show->paramBase = param;
            return show;
        }
        case Kind::Clothes: {
            const auto entry = item.As<ObtainingItem::ObtainClothes>();
            // The entry gives only the code; the details come from the clothes table. If the row
            // is missing, the reveal still appears, without sprite or name.
            const Ref<Clothes> clothes = entry->clothes ? Clothes::GetData(entry->clothes->code) : nullptr;
            const auto param = MakeRef<ClothesParam>();
            if (clothes) {
                param->cdnSprite = clothes->CdnSpriteThumbnail();
                param->localeName = UILocale::Data(static_cast<Model::Domain::TextId>(clothes->LocaleName()));
            }
            if (const Ref<ObtainItem>& coupon = item->alternative;
                coupon && coupon->GetObtainItemType() == Kind::FashionCoupon) {
                param->localeReplace = ReplaceText(Codes::SHOP_POP_PURCHASE_CLOTHES_DUPLICATED_MSG3, coupon->quantity);
                param->replaceCouponAmount = coupon->quantity;
            }
            show->showType = ShowType::Clothes;
            show->paramBase = param;
            return show;
        }
        case Kind::Gold:
        case Kind::Cash:
        case Kind::FashionCoupon:
        case Kind::Ticket:
        case Kind::RankTicket: {
            const auto param = MakeRef<CurrencyParam>();
            FillTarget(*param->currencyParam, item);
            show->showType = ShowType::Currency;
            show->paramBase = param;
            return show;
        }
        case Kind::Currency: {
            const auto param = MakeRef<CurrencyParam>();
            // Each balance replaces the one before: the last is the one revealed.
            for (const auto& [entryKind, entry] : item.As<ObtainingItem::ObtainCurrency>()->obtainItems) {
                // Empty entries and kinds that are not balances are skipped, since FillTarget
                // would treat an unknown kind as a RankTicket.
                if (!entry || !IsBalance(entryKind)) continue;
                param->currencyParam = MakeRef<TargetCurrencyParam>();
                FillTarget(*param->currencyParam, entry);
            }
            show->showType = ShowType::Currency;
            show->paramBase = param;
            return show;
        }
        case Kind::ParcelBox: {
            const auto entry = item.As<ObtainingItem::ObtainParcelBox>();
            const Ref<ParcelBox> box = entry->box ? ParcelBox::GetData(entry->box->code) : nullptr;
            const auto param = MakeRef<ParcelBoxParam>();
            // A skin on the entry wins over the box's own sprite; with neither, there is no
            // sprite.
            param->PackSprite = entry->skin ? entry->skin : box ? box->CdnSprite() : nullptr;
            if (box) {
                param->PackLocale = UILocale::Data(box->GradeLocale());
                param->GradeType = box->GradeType();
                param->PackImageType = box->PackImageType();
            }
            show->showType = ShowType::ParcelBox;
            show->paramBase = param;
            // A counted reference, captured by the lambda, keeps this popup object alive until a
            // late answer from the server has been handled.
            const Ref<ObtainingItemPopInstance> self(this);
            // Fills the contents through the shared param, so a box already queued or on screen
            // receives them too. Without an open result AddShowItems returns at once and the list
            // stays empty.
            const auto fill = [self, param, entry, show] {
                param->ShowItems.Clear();
                self->AddShowItems(&param->ShowItems, entry->openResult, InitParamBuffInParcelBox);
                SortQuick(param->ShowItems);
                // A box opened while it is on screen counts its contents now; one still waiting, when it comes.
                RevealBalances::Recount(show, {self->showItems.get(), self->lateShowItems.get()}, ShownBalance);
            };
            const Ref<ParcelBoxItem> owned = entry->objectId ? ParcelBoxItem::GetData(*entry->objectId) : nullptr;
            // The server is asked only when there is an object to open, its contents are not here
            // yet, and it is not known to be opened already.
            if (entry->openResult || !entry->objectId || (owned && owned->IsAlreadyOpened())) {
                fill();
            } else {
                // The box is returned and queued without waiting for the answer, so its list can
                // still be empty when it comes on screen.
                ParcelBoxItem::HttpOpen(*entry->objectId, false, [fill, entry](ParcelBoxItem::HttpResult) {
                    // The opening pushes the box with its contents; this reveal takes them from there.
                    if (const Ref<ObtainTransaction> opened = ObtainingItem::Pop()) {
                        for (const Ref<ObtainItem>& box : opened->Get(Kind::ParcelBox)) {
                            if (const auto result = box.As<ObtainingItem::ObtainParcelBox>(); result && result->openResult) {
                                entry->openResult = result->openResult;
                            }
                        }
                    }
                    // Runs whether or not contents were found, so the list and the balances are
                    // settled in either case.
                    fill();
                });
            }
            return show;
        }
        case Kind::EventBox: {
            const auto entry = item.As<ObtainingItem::ObtainEventBox>();
            const Ref<EventBox> box = entry->eventBox ? EventBox::GetData(entry->eventBox->code) : nullptr;
            const auto param = MakeRef<PackageParam>();
            if (box) {
                param->PackSprite = box->CdnSpriteThumbnail();
                param->PackLocale = UILocale::Data(box->LocaleName());
                param->PackImageType = box->PackImageType();
            }
            show->showType = ShowType::Package;
            show->paramBase = param;
            // With no contents it is not put in the late queue, and AddShowItem keeps it out of
            // the main one, so at the top level such a box is not revealed.
            if (entry->openResult.IsEmpty()) return show;
            // Queued before its contents are built: a package or event box inside it also calls
            // AddLate and so comes after the one that held it.
            AddLate(show);
            AddShowItems(&param->ShowItems, entry->openResult, nullptr);
            SortRadix(param->ShowItems);
            return show;
        }
        case Kind::Package:
        case Kind::Subscription: {
            // The list belongs to the object that item holds, so the reference outlives the
            // temporary cast handle.
            const ObtainList& contents = kind == Kind::Package ? item.As<ObtainingItem::ObtainPackage>()->openResult
                                                               : item.As<ObtainingItem::ObtainSubscription>()->openResult;
            show->showType = ShowType::Package;
            if (kind == Kind::Subscription && contents.IsEmpty()) {
                ObtainingItemPop::Hide();
                return show;
            }
            const auto param = MakeRef<PackageParam>();
            param->PackImageType = Model::Domain::Type::PackImageType::Type2;
            // The sprite is a field of the view, so without a view the package goes without one.
            if (const Handle<ObtainingItemPopView>& view = CastedView(); view && view->SpritePackage()) {
                param->PackSprite = MakeRef<CdnHelper::CdnSprite>(view->SpritePackage());
            }
            show->paramBase = param;
            if (contents.IsEmpty()) return show;
            AddLate(show);
            AddShowItems(&param->ShowItems, contents, nullptr);
            SortRadix(param->ShowItems);
            return show;
        }
        default: return nullptr;
    }
}

// Orders by show type in four passes of two bits, lowest first, which covers values from 0 to 255.
// Each pass keeps the order of equal digits; the later passes depend on that, and items of the
// same type keep the order they came in. The list must hold no empty entry.
void ObtainingItemPopInstance::SortRadix(ShowItems& list) {
    for (int shift = 0; shift < 8; shift += 2) {
        int counts[4] = {};
        for (const Ref<ShowItem>& item : list) ++counts[(static_cast<int>(item->showType) >> shift) & 3];
        // Start of each digit's run in the output: counts of 2, 1, 0 and 3 give starts of 0, 2, 3
        // and 3.
        int positions[4] = {0, counts[0], counts[0] + counts[1], counts[0] + counts[1] + counts[2]};
        List<Ref<ShowItem>> sorted;
        sorted.Resize(list.Count());
        for (const Ref<ShowItem>& item : list) sorted[positions[(static_cast<int>(item->showType) >> shift) & 3]++] = item;
        list = std::move(sorted);
    }
}

void ObtainingItemPopInstance::SortQuick(ShowItems& list) {
    // Types come in ascending order, and cells are then ordered by grade, special type and amount,
    // the smallest first. Other goods of one type compare as equal.
    const auto before = [](const Ref<ShowItem>& x, const Ref<ShowItem>& y) {
        if (x->showType != y->showType) return x->showType < y->showType;
        if (x->showType != ShowType::Cell) return false;
        const Ref<CellParam> a = x->paramBase.As<CellParam>(), b = y->paramBase.As<CellParam>();
        // Cells with sticker data go before those without, and two without are equal, which keeps
        // the ordering consistent for the sort.
        if (!a || !a->stickerData || !b || !b->stickerData) return static_cast<bool>(a && a->stickerData) && !(b && b->stickerData);
        if (a->stickerData->grade != b->stickerData->grade) return a->stickerData->grade < b->stickerData->grade;
        if (a->stickerData->special != b->stickerData->special) return a->stickerData->special < b->stickerData->special;
        return a->amount < b->amount;
    };
    list.Sort(before);
}

Ref<ObtainingItemPopInstance::RefreshData> ObtainingItemPop::GetRefreshData() {
    // Opens the popup if there is none, because the refresh data belongs to an instance. If
    // opening gives no instance, the result is empty and Show reports false.
    if (!Current()) Open(false, false, false);
    return Current() ? Current()->GetRefreshData() : nullptr;
}

bool ObtainingItemPop::Show(const Ref<ObtainingItemPopInstance::ObtainTransaction>& items, Delegate<void()> onComplete) {
    const Ref<ObtainingItemPopInstance::RefreshData> data = GetRefreshData();
    if (!data) return false;
    data->items = items;
    data->onComplete = std::move(onComplete);
    return DynamicPop::Show();
}

}
