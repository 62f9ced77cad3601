/*
 * Turns item codes looked up in the content tables into reward transactions and passes them to the
 * popups that reveal rewards. The handlers wired in OnCreate call static builders; these pick
 * codes by type or grade, wrap them in records and let Add parse each record into an entry, and
 * Reveal shows the finished transaction. The gift, take-all and detail handlers build no
 * transaction and fill the popup's input themselves. A lookup that finds nothing comes back as 0
 * or null and is dropped on the way, so sparse tables give a shorter reveal instead of an error.
 */
#include "content/domain/entity/reward_entities.h"
#include "engine/ui/controls/button.h"
#include "features/cells/model/cell.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/dressroom/screens/clothes_preview_pop.h"
#include "features/player/model/item.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/screens/item_helper.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/player/screens/take_all_result_pop.h"
#include "features/player/screens/take_gift_pop.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "tools/gallery/gallery.h"

namespace Tools {

using namespace Engine;
using namespace Program::Presents::PopupController;
using namespace Program::Model::Service::Content;
using Program::Model::Domain::Entity::ItemTransactionEntity;
using Program::Model::Domain::Type::ItemType;
using Program::Model::Domain::Type::CellGradeType;
using Program::View::UILocale;
using Program::View::Extensions::ItemHelper;
using Kind = ObtainingItem::ObtainItemType;

/// Every reward reveal with made-up grants of the signed-in player's content: cells of each grade and a copy turned
/// into gold, clothes and clothes turned into coupons, an opened box, a package, currencies, the take-all count, the
/// gift popups, the outfit preview, the clothes details and the not-enough-currency answers. The grants change only this client's holdings,
/// which the next sign-in reads from the server again. Without the content tables the buttons do nothing.
class GalleryRewardsPage : public GalleryPage {
    COMPONENT(GalleryRewardsPage, GalleryPage);

    void OnCreate() override {
        // The builder is called inside the handler, so its lookups and records are made anew at
        // each press. Its transaction is complete before Reveal tests whether there are tables at
        // all.
        cellsButton->OnClick().Add({this, [] { Reveal(Cells()); }});
        clothesButton->OnClick().Add({this, [] { Reveal(ClothesGrants()); }});
        boxButton->OnClick().Add({this, [] { Reveal(Box()); }});
        packageButton->OnClick().Add({this, [] { Reveal(Package()); }});
        currencyButton->OnClick().Add({this, [] { Reveal(Currencies()); }});
        takeAllButton->OnClick().Add({this, [] {
                                          // These counts are plain numbers with no item lookup
                                          // behind them, so this popup shows the same totals
                                          // whatever the tables hold.
                                          TakeAllResultPop::RefreshData data;
                                          data.ticketCount = 3;
                                          data.goldCount = 1200;
                                          data.cashCount = 30;
                                          data.couponCount = 5;
                                          data.noticeLocale = UILocale::Data(std::string("우편함의 선물을 모두 받았어요"));
                                          TakeAllResultPop::Show(data);
                                      }});
        giftButton->OnClick().Add({this, [this] { ShowGift(false); }});
        giftCouponButton->OnClick().Add({this, [this] { ShowGift(true); }});
        giftBoxButton->OnClick().Add({this, [] {
                                          TakeGiftPop::Param param;
                                          param.isClothes = false;
                                          param.localeTitle = UILocale::Data(std::string("선물이 도착했어요"));
                                          param.localeDescription = UILocale::Data(std::string("별빛 상자"));
                                          TakeGiftPop::Show(param);
                                      }});
        giftPreviewButton->OnClick().Add({this, [] {
                                              // Skipping one takes the second clothes item, the
                                              // same piece that ShowGift(true) uses. When there is
                                              // none, the popup still opens, with its title alone.
                                              const Ref<Clothes> clothes = FirstClothes(1);
                                              TakeGiftPop::Param param;
                                              if (clothes) {
                                                  // The default clothes go on first and the new piece
                                                  // over them. In the other order the defaults would
                                                  // be laid over the piece that the preview is meant
                                                  // to show.
                                                  const auto outfit = MakeRef<ClothesSlot::PartsItems>();
                                                  outfit->InitDefaultClothes();
                                                  outfit->ProcessPuttingOn(clothes);
                                                  param.preWearing = outfit;
                                                  param.cdnSprite = clothes->CdnSpriteThumbnail();
                                                  param.localeDescription = UILocale::Data(
                                                      static_cast<Program::Model::Domain::TextId>(clothes->LocaleName()));
                                              }
                                              param.localeTitle = UILocale::Data(std::string("새 옷이 왔어요"));
                                              TakeGiftPop::Show(param);
                                          }});
        packButton->OnClick().Add({this, [] {
                                       if (const Ref<Item> item = Item::GetData(ItemOf(ItemType::ParcelBox))) {
                                           CellPackInfoPop::Show({.Item = item});
                                       }
                                   }});
        ownedPackButton->OnClick().Add({this, [] {
                                            Ref<ParcelBoxItem> owned;
                                            // Testing !owned before each step ends the loop at the
                                            // first filled slot. With slot 0 empty and slot 1
                                            // filled, the second pass sets owned and the third is
                                            // never entered.
                                            for (int i = 0; i < ParcelBoxSlot::MaxCount() && !owned; ++i) owned = ParcelBoxSlot::Get(i);
                                            const Ref<Item> item = Item::GetData(ItemOf(ItemType::ParcelBox));
                                            const auto row = item ? item->GetParcelBox() : nullptr;
                                            // When every slot is empty, a box is made from the row
                                            // of the first ParcelBox item, with -1 in place of an
                                            // id. It goes to the popup only and is not put into a
                                            // slot here.
                                            if (!owned && row) owned = ParcelBoxItem::CreateItem(-1, row->code);
                                            if (owned) CellPackInfoPop::Show({.BoxItem = owned});
                                        }});
        clothesOwnedButton->OnClick().Add({this, [] {
                                               // The first owned piece is enough for the popup; a
                                               // player who owns no clothes gets no popup, since
                                               // owned[0] is read only after the count test.
                                               const List<Ref<ClothesItem>> owned = ClothesItem::Datas();
                                               if (owned.Count() > 0) ClothesInfoPop::ShowOnlyInfo(owned[0]->GetClothes());
                                           }});
        // As a touched reward does: through the item, which names the clothes.
        clothesLockedButton->OnClick().Add({this, [] {
                                                // The piece is chosen first and the items are then
                                                // searched for the one whose clothes row has the
                                                // same code, because ShowDetail takes an item and
                                                // not clothes. If no item names the piece, or there
                                                // is no piece to choose, the loop runs out and
                                                // nothing opens.
                                                const Ref<Clothes> clothes = NotOwnedClothes();
                                                for (const Ref<Item>& item : Item::Datas()) {
                                                    const auto row = item->GetClothes();
                                                    if (clothes && row && row->code == clothes->Code()) {
                                                        ItemHelper::ShowDetail(item);
                                                        return;
                                                    }
                                                }
                                            }});
        clothesBuffButton->OnClick().Add({this, [] {
                                              const Ref<Clothes> clothes = BuffClothes();
                                              if (!clothes) return;
                                              // The piece is added before the popup opens, so it
                                              // is already among the player's clothes when the
                                              // details are shown. The HasData test keeps a second
                                              // press from adding it again.
                                              if (!ClothesItem::HasData(clothes->Code())) {
                                                  ClothesItem::AddItem(ClothesItem::CreateItem(-1, clothes->Code()));
                                              }
                                              ClothesInfoPop::ShowOnlyInfo(clothes);
                                          }});
        needGoldButton->OnClick().Add({this, [] { NeedMoreCurrencyPop::Show(ItemType::Gold); }});
        needCouponButton->OnClick().Add({this, [] { NeedMoreCurrencyPop::Show(ItemType::FashionCoupon); }});
    }

    // Makes one line of a grant. A code of 0 is accepted here and sorted out later by Add, so
    // callers can pass the result of a lookup straight in. An exchange is described by setting
    // replaceItem on the result before it is parsed.
    static Ref<ItemTransactionEntity> Record(int64_t code, int32_t quantity) {
        const auto record = MakeRef<ItemTransactionEntity>();
        record->itemId = code;
        record->quantity = quantity;
        return record;
    }

    /// The first item of a type, skipping `skip` of them; 0 without one.
    static int64_t ItemOf(ItemType type, int skip = 0) {
        for (const Ref<Item>& item : Item::Datas()) {
            // The type test has to stand first, so that skip goes down only for items of the
            // wanted type. With skip 2, the first match compares 2, the second 1 and the third 0,
            // and the third is returned.
            if (item->Type() == type && skip-- == 0) return item->Code();
        }
        // Callers read 0 as "not found": Add drops such a record and FirstClothes turns it into
        // null.
        return 0;
    }

    /// A cell item of that grade, or of any grade.
    static int64_t CellOf(CellGradeType grade) {
        // Remembers the first cell item met, as the answer when no cell has the wanted grade. With
        // cells of Lv01 and Lv04 in that order, asking for Lv04 returns the second, while asking
        // for Lv02 returns the first. The result is 0 only when there is no cell item.
        int64_t any = 0;
        for (const Ref<Item>& item : Item::Datas()) {
            if (item->Type() != ItemType::Cell) continue;
            const auto cell = item->GetCell();
            if (cell && cell->grade == grade) return item->Code();
            if (!any) any = item->Code();
        }
        return any;
    }

    // Goes from item code to item, to its clothes row, to the clothes, and gives null as soon as
    // one step is missing. That covers a table with no more than skip clothes items, so callers
    // must test the result.
    static Ref<Clothes> FirstClothes(int skip) {
        const int64_t code = ItemOf(ItemType::Clothes, skip);
        const Ref<Item> item = code ? Item::GetData(code) : nullptr;
        const auto row = item ? item->GetClothes() : nullptr;
        return row ? Clothes::GetData(row->code) : nullptr;
    }

    // Looks at the entries rather than at the length of the list, because a list that holds
    // nothing but null entries counts as having no buff.
    static bool HasBuff(const Ref<Clothes>& clothes) {
        for (const auto& buff : clothes->BuffItems()) {
            if (buff) return true;
        }
        return false;
    }

    /// Clothes with buffs and both tags, which the buff button gives the player.
    static Ref<Clothes> BuffClothes() {
        // The first match in table order wins, so repeated calls give the same piece.
        // NotOwnedClothes depends on this when it leaves that piece out.
        for (const Ref<Clothes>& clothes : Clothes::Datas()) {
            if (HasBuff(clothes) && clothes->HashTag2Code() >= 0) return clothes;
        }
        return nullptr;
    }

    /// A full set the player lacks if there is one, else any piece she lacks.
    static Ref<Clothes> NotOwnedClothes() {
        Ref<Clothes> any;
        for (const Ref<Clothes>& clothes : Clothes::Datas()) {
            // The buff piece is passed over even while the player lacks it, because the buff
            // button gives it to her. Otherwise a press there could change which piece the locked
            // button shows.
            if (ClothesItem::HasData(clothes->Code()) || clothes == BuffClothes()) continue;
            // A full set with a first tag ends the search at once, while other pieces only fill
            // the fallback, and only the earliest of them is kept. Null comes back when nothing
            // suitable is left.
            if (clothes->Parts() == Clothes::PartsType::Fullset && clothes->HashTag1Code() >= 0) return clothes;
            if (!any) any = clothes;
        }
        return any;
    }

    // The gate between records and a transaction. A record is dropped without a message when its
    // code is 0, when no item has that code, or when parsing gives no entry. Only the record's own
    // code is checked here, not the code inside its replaceItem.
    static void Add(const Ref<ObtainingItem::ObtainTransaction>& transaction, const Ref<ItemTransactionEntity>& record) {
        if (!record->itemId || !Item::GetData(record->itemId)) return;
        if (const Ref<ObtainingItem::ObtainItem> entry = ObtainingItem::ParseCreate(record)) transaction->Add(entry);
    }

    static Ref<ObtainingItem::ObtainTransaction> Cells() {
        const auto transaction = MakeRef<ObtainingItem::ObtainTransaction>();
        // CellOf falls back to another grade, so with few cells in the tables the three cell
        // records can name the same item more than once.
        Add(transaction, Record(CellOf(CellGradeType::Lv04), 1));
        Add(transaction, Record(CellOf(CellGradeType::Lv01), 3));
        const auto full = Record(CellOf(CellGradeType::Lv00), 1);
        // The 250 gold is attached before Add, since Add parses the record at once and a later
        // change to it would come after the entry was made. The cell stays as the record's own
        // item, so the reveal has both the cell and what it became.
        full->replaceItem = Record(ItemOf(ItemType::Gold), 250);
        Add(transaction, full);
        Add(transaction, Record(ItemOf(ItemType::Gold), 100));
        return transaction;
    }

    static Ref<ObtainingItem::ObtainTransaction> ClothesGrants() {
        const auto transaction = MakeRef<ObtainingItem::ObtainTransaction>();
        // Skips of 0 and 1 give two different clothes items: one plain grant and one exchanged for
        // 5 coupons. With a single clothes item in the table, the second lookup gives 0 and only
        // the plain grant remains.
        Add(transaction, Record(ItemOf(ItemType::Clothes, 0), 1));
        const auto owned = Record(ItemOf(ItemType::Clothes, 1), 1);
        owned->replaceItem = Record(ItemOf(ItemType::FashionCoupon), 5);
        Add(transaction, owned);
        return transaction;
    }

    static ObtainingItem::ObtainList Contents() {
        // This transaction is only a workspace: it lets the contents pass through the same checks
        // in Add as any other grant. It is then flattened into a plain list and let go.
        const auto contents = MakeRef<ObtainingItem::ObtainTransaction>();
        Add(contents, Record(ItemOf(ItemType::Gold), 500));
        Add(contents, Record(CellOf(CellGradeType::Lv02), 2));
        Add(contents, Record(CellOf(CellGradeType::Lv00), 1));
        Add(contents, Record(ItemOf(ItemType::Clothes, 2), 1));
        Add(contents, Record(ItemOf(ItemType::Cash), 10));
        ObtainingItem::ObtainList list;
        // Lists() holds the entries grouped by kind, so the result follows that grouping and need
        // not keep the order of the Add calls above.
        for (const auto& [kind, entries] : contents->Lists()) list.AddRange(entries);
        return list;
    }

    static Ref<ObtainingItem::ObtainTransaction> Box() {
        const auto transaction = MakeRef<ObtainingItem::ObtainTransaction>();
        Add(transaction, Record(ItemOf(ItemType::ParcelBox), 1));
        // The box has to be in the transaction before its contents can be attached, as parsing is
        // what makes the entry. Going through the ParcelBox list also covers a missing box item:
        // the loop has no passes and the transaction stays empty.
        for (const Ref<ObtainingItem::ObtainItem>& entry : transaction->Get(Kind::ParcelBox)) {
            const auto box = entry.As<ObtainingItem::ObtainParcelBox>();
            // A box keeps its contents as a transaction of its own, so the entries are added one
            // at a time. Package assigns the list from Contents directly.
            box->openResult = MakeRef<ObtainingItem::ObtainTransaction>();
            for (const Ref<ObtainingItem::ObtainItem>& content : Contents()) box->openResult->Add(content);
        }
        return transaction;
    }

    static Ref<ObtainingItem::ObtainTransaction> Package() {
        const auto transaction = MakeRef<ObtainingItem::ObtainTransaction>();
        // A package is built by hand and not from a record, so it needs no item code and passes by
        // the checks in Add. It is present even when Contents comes back empty.
        const auto package = MakeRef<ObtainingItem::ObtainPackage>();
        package->quantity = 1;
        package->openResult = Contents();
        transaction->Add(package);
        return transaction;
    }

    // Each currency is looked up by its type, and one that has no item in the tables is left out
    // while the others still show.
    static Ref<ObtainingItem::ObtainTransaction> Currencies() {
        const auto transaction = MakeRef<ObtainingItem::ObtainTransaction>();
        Add(transaction, Record(ItemOf(ItemType::Cash), 50));
        Add(transaction, Record(ItemOf(ItemType::Ticket), 2));
        Add(transaction, Record(ItemOf(ItemType::RankTicket), 1));
        Add(transaction, Record(ItemOf(ItemType::FashionCoupon), 3));
        return transaction;
    }

    static void Reveal(const Ref<ObtainingItem::ObtainTransaction>& transaction) {
        // Stops the reveal when no items are loaded. It does not look at the transaction itself,
        // so with tables loaded an empty one is still shown.
        if (!Item::DataCount()) return;
        ObtainingItemPop::Show(transaction);
    }

    // Covers both gift popups: false shows the first clothes item as new, true shows the second as
    // already owned and exchanged. Without such an item the picture and description stay unset and
    // the popup opens with its title.
    void ShowGift(bool replaced) {
        const Ref<Clothes> clothes = FirstClothes(replaced ? 1 : 0);
        TakeGiftPop::Param param;
        param.localeTitle = UILocale::Data(std::string(replaced ? "이미 가진 옷이에요" : "새 옷이 왔어요"));
        if (clothes) {
            param.cdnSprite = clothes->CdnSpriteThumbnail();
            param.localeDescription =
                UILocale::Data(static_cast<Program::Model::Domain::TextId>(clothes->LocaleName()));
        }
        if (replaced) {
            param.replaceCurrency = true;
            param.replaceType = TakeGiftPopInstance::CurrencyType::FashionCoupon;
            // This amount is also written out in the notice text below, so the two have to change
            // together.
            param.replaceQuantity = 5;
            param.localeNotice = UILocale::Data(std::string("패션 쿠폰 5장으로 바꿔 드렸어요"));
        }
        TakeGiftPop::Show(param);
    }

    // OnCreate uses every one of these without a null test, so all of them must be bound before it
    // runs.
    Handle<Button> cellsButton, clothesButton, boxButton, packageButton, currencyButton, takeAllButton, giftButton,
        giftCouponButton, giftBoxButton, giftPreviewButton, needGoldButton, needCouponButton, packButton, ownedPackButton,
        clothesOwnedButton, clothesLockedButton, clothesBuffButton;
};

REGISTER_COMPONENT(GalleryRewardsPage, cellsButton, clothesButton, boxButton, packageButton, currencyButton,
                   takeAllButton, giftButton, giftCouponButton, giftBoxButton, giftPreviewButton, needGoldButton,
                   needCouponButton, packButton, ownedPackButton, clothesOwnedButton, clothesLockedButton,
                   clothesBuffButton);

}
