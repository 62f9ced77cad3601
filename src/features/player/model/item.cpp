/*
 * Turns the item sheet into items and answers what an item stands for: its name, its picture, the
 * row it names in another sheet and its contents. Lookups branch on the item type and read codes
 * from the row's option list, whose layout depends on that type. For a row the service builds an
 * Item in its base map and an ItemBase in assembledItems, and links the children that waited for
 * that code. A lookup that fails yields null, -1 or an empty value.
 */
#include "features/player/model/item.h"

#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/data/model.h"
#include "engine/assets/resources.h"
#include "core/app/versions.h"
#include "engine/render/sprite.h"
#include "features/cells/model/cell.h"
#include "features/dressroom/model/clothes.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/events/event_box.h"
#include "features/shop/model/shop_catalogue.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content {

namespace {

using namespace Domain::Asset;
using ItemType = Item::ItemType;
namespace LocaleCode = Domain::Code::LocaleCode;

/// The row of `code` in another sheet, when the option holds exactly `count` values (at least `count` for
/// `orMore`) and `index` names it.
template <class Row>
Ref<Row> Resolve(const List<int64_t>& option, int count, bool orMore, int index) {
    // Testing the count first keeps the index below in range. With count 2, orMore and index -1,
    // an option of three values passes and the value at 3 - 1 = 2 is read; an option of one value
    // gives null.
    if (orMore ? option.Count() < count : option.Count() != count) return nullptr;
    return MVC::Model<int64_t, Row>::Get(option[index < 0 ? option.Count() + index : index]);
}

/// The built-in icons of the currencies, and of packages.
const char* IconPath(ItemType type) {
    // The types left to the default have no built-in icon, and GetSprite then returns null without
    // trying to load.
    switch (type) {
        case ItemType::Gold: return "item/gold";
        case ItemType::Cash: return "item/cash";
        case ItemType::FashionCoupon: return "item/fashion_coupon";
        case ItemType::Ticket: return "item/ticket";
        case ItemType::RankTicket: return "item/rank_ticket";
        case ItemType::Package: return "item/gift";
        case ItemType::ParcelBox: return "item/parcel_box";
        default: return nullptr;
    }
}

}

View::UILocale::Data Item::GetCurrencyLocale(ItemType type) {
    using Data = View::UILocale::Data;
    switch (type) {
        case ItemType::Gold: return Data(Domain::TextId{LocaleCode::SHOP_PACKAGE_GOLD});
        case ItemType::Cash: return Data(Domain::TextId{LocaleCode::SHOP_PACKAGE_DIAMOND});
        case ItemType::Ticket: return Data(Domain::TextId{LocaleCode::SHOP_PACKAGE_MUSICTICKET});
        case ItemType::FashionCoupon: return Data(Domain::TextId{LocaleCode::SHOP_PACKAGE_FASHIONCOUPON});
        default: return Data();
    }
}

bool Item::IsCurrencyType(ItemType type) {
    return type == ItemType::Gold || type == ItemType::Cash || type == ItemType::Ticket ||
           type == ItemType::RankTicket || type == ItemType::FashionCoupon;
}

// The result is a reference, so the fallback has to outlive the call: one empty list is made on
// first use and kept until the program ends. Otherwise the reference is to the row's own list.
const List<int64_t>& Item::Option() const {
    static const List<int64_t>& none = *new List<int64_t>();
    return assetModel ? assetModel->option : none;
}

// The option must hold exactly one value, the code of the cell; with none or several the result is
// null.
Ref<CellData> Item::GetCell() const {
    return Type() == ItemType::Cell ? Resolve<CellData>(Option(), 1, false, 0) : nullptr;
}

Ref<ParcelBoxData> Item::GetParcelBox() const {
    return Type() == ItemType::ParcelBox ? Resolve<ParcelBoxData>(Option(), 1, false, 0) : nullptr;
}

// The code comes first, and further values may follow it without making the lookup fail.
Ref<ClothesData> Item::GetClothes() const {
    return Type() == ItemType::Clothes ? Resolve<ClothesData>(Option(), 1, true, 0) : nullptr;
}

// The code of the box is the last value, and there must be at least two: an option of {4, 9} looks
// up 9, while {9} alone gives null.
Ref<EventBoxData> Item::GetEventBox() const {
    return Type() == ItemType::EventBox ? Resolve<EventBoxData>(Option(), 2, true, -1) : nullptr;
}

// Reads the option from index 0 in strides, so five values with a step of 2 give indexes 0, 2 and
// 4. A step of 2 suits pairs of code and quantity, a step of 1 a plain list of codes. Unknown
// codes and items of another type are left out.
List<Ref<Item>> Item::GetSubItem(ItemType type, int optionStep) const {
    // A step of 0 would never move the loop on, and a negative one would lead to a negative index.
    if (optionStep < 1) throw ArgumentOutOfRangeException("An option step is at least 1.");
    List<Ref<Item>> items;
    const List<int64_t>& option = Option();
    for (int index = 0; index < option.Count(); index += optionStep) {
        if (const Ref<Item> item = GetData(option[index]); item && item->Type() == type) items.Add(item);
    }
    return items;
}

// Currencies and packages have a fixed text per type; the other named types take theirs from the
// row that the option points to. -1 stands for no text, also when that row is not found.
Domain::TextId Item::GetLocaleName() const {
    switch (Type()) {
        case ItemType::Gold: return LocaleCode::MAILBOX_MAIL_TITLE_GOLD;
        case ItemType::Cash: return LocaleCode::MAILBOX_MAIL_TITLE_CASH;
        case ItemType::Ticket: return LocaleCode::MAILBOX_MAIL_TITLE_TICKET;
        case ItemType::RankTicket: return LocaleCode::MAILBOX_MAIL_TITLE_RANKTICKET;
        case ItemType::FashionCoupon: return LocaleCode::MAILBOX_MAIL_TITLE_FASHIONCOUPON;
        case ItemType::Package: return LocaleCode::MAILBOX_MAIL_DESCRIPTION_PACKAGE;
        case ItemType::Cell: {
            const Ref<CellData> cell = GetCell();
            return cell ? cell->name : -1;
        }
        case ItemType::Clothes: {
            const Ref<ClothesData> clothes = GetClothes();
            return clothes ? clothes->name : -1;
        }
        case ItemType::EventBox: {
            const Ref<EventBoxData> box = GetEventBox();
            return box ? box->boxName : -1;
        }
        case ItemType::ParcelBox: {
            const Ref<ParcelBoxData> box = GetParcelBox();
            return box ? ParcelBox::GetGradeLocale(box->grade) : -1;
        }
        default: return -1;
    }
}

// Goes in two steps, from the option to the sheet row and from there to the object that owns the
// picture. The owning service is tested before it is asked, so a closed one gives no object. Null
// means that there is no picture, not that it is still loading.
Ref<CdnHelper::CdnSprite> Item::GetCdnSprite() const {
    switch (Type()) {
        case ItemType::Cell: {
            const Ref<CellData> row = GetCell();
            const Ref<Cell> cell = row && Cell::IsOpened() ? Cell::GetData(row->code) : nullptr;
            return cell ? cell->CdnSpriteSmall() : nullptr;
        }
        case ItemType::ParcelBox: {
            const Ref<ParcelBoxData> row = GetParcelBox();
            const Ref<ParcelBox> box = row && ParcelBox::IsOpened() ? ParcelBox::GetData(row->code) : nullptr;
            if (box && box->CdnSprite()) return box->CdnSprite();
            // A kind without a picture of its own draws the built-in box.
            const Ref<Engine::Sprite> icon = GetSprite();
            return icon ? MakeRef<CdnHelper::CdnSprite>(icon) : nullptr;
        }
        case ItemType::Clothes: {
            const Ref<ClothesData> row = GetClothes();
            const Ref<Clothes> piece = row && Clothes::IsOpened() ? Clothes::GetData(row->code) : nullptr;
            return piece ? piece->CdnSpriteThumbnail() : nullptr;
        }
        case ItemType::EventBox: {
            const Ref<EventBoxData> row = GetEventBox();
            const Ref<EventBox> box = row && EventBox::IsOpened() ? EventBox::GetData(row->code) : nullptr;
            return box ? box->CdnSpriteThumbnail() : nullptr;
        }
        default: {
            // The currencies and packages draw built-in icons, handed out as pictures that are already loaded.
            const Ref<Engine::Sprite> icon = GetSprite();
            return icon ? MakeRef<CdnHelper::CdnSprite>(icon) : nullptr;
        }
    }
}

namespace {

/// The picture of the smallest offer that reaches `quantity`; of the largest when none does.
template <class Offer>
Ref<CdnHelper::CdnSprite> SmallestOfferReaching(List<Ref<Offer>> offers, int64_t quantity) {
    if (offers.IsEmpty()) return nullptr;
    // The list was passed by value, so sorting it leaves the caller's order alone.
    offers.Sort([](const Ref<Offer>& left, const Ref<Offer>& right) { return left->Quantity() < right->Quantity(); });
    // In ascending order the first match is the smallest one that suffices. With offers of 100,
    // 500 and 1000, a quantity of 300 gets the picture of 500, and 5000 passes them all and gets
    // that of 1000 below.
    for (const Ref<Offer>& offer : offers) {
        if (offer->Quantity() >= quantity) return offer->CdnSprite();
    }
    return offers[offers.Count() - 1]->CdnSprite();
}

}

// Gold, tickets and cash borrow the pictures of shop offers, so the picture follows the amount.
// The fashion coupon has a single picture and ignores the quantity. The result is null when the
// service needed is closed or no offer qualifies.
Ref<CdnHelper::CdnSprite> Item::GetCurrencySprite(ItemType type, int64_t quantity) {
    switch (type) {
        case ItemType::FashionCoupon: {
            const Ref<Item> coupon = IsOpened() ? GetData(7) : nullptr;
            return coupon ? coupon->GetCdnSprite() : nullptr;
        }
        case ItemType::Gold:
        case ItemType::Ticket: {
            if (!ShopItem::IsOpened()) return nullptr;
            List<Ref<ShopItem>> offers;
            for (const Ref<ShopItem>& offer : ShopItem::Datas()) {
                const Ref<Item> item = offer ? offer->Item() : nullptr;
                // An offer without a picture is dropped before the choice, so the next larger one
                // is taken instead of returning null.
                if (item && item->Type() == type && offer->CdnSprite()) offers.Add(offer);
            }
            return SmallestOfferReaching(std::move(offers), quantity);
        }
        case ItemType::Cash: {
            if (!ShopCash::IsOpened()) return nullptr;
            List<Ref<ShopCash>> offers;
            for (const Ref<ShopCash>& offer : ShopCash::Datas()) {
                const Ref<Item>& item = offer ? offer->Item() : nullptr;
                // Only the cash offers of the running channel count. While Versions is closed the
                // channel cannot be asked, and offers of any channel are let in.
                if (item && item->Type() == ItemType::Cash && (!Versions::IsOpened() || offer->Channel() == Versions::Channel()) &&
                    offer->CdnSprite())
                    offers.Add(offer);
            }
            return SmallestOfferReaching(std::move(offers), quantity);
        }
        default: return nullptr;
    }
}

Ref<Engine::Sprite> Item::GetSprite() const {
    const char* path = IconPath(Type());
    return path ? Engine::Resources::Load<Engine::Sprite>(path) : nullptr;
}

// Reads the option as pairs of item code and quantity: {11, 2, 12, 5} becomes two of item 11 and
// five of item 12. A pair is kept even if its item is not found, so an entry's item may be null.
void Item::InitWithPackage() {
    if (!assetModel) return;
    const List<int64_t>& option = Option();
    // An odd count leaves a code without its quantity, and index + 1 below would run past the end.
    // Returning before the Clear keeps the contents that were there.
    if (option.Count() % 2 != 0) {
        Log::Warning(Format("[Item : InitWithPackage] Invalid option - Do not match paris. code : {0}", Code()));
        return;
    }
    // Lets the method run again without doubling the contents.
    packageItems.Clear();
    for (int index = 0; index < option.Count(); index += 2) {
        packageItems.Add({GetData(option[index]), static_cast<int32_t>(option[index + 1])});
    }
}

Ref<ItemBase> Item::GetAssembledItem(int64_t code) { return Singleton().assembledItems.GetOrDefault(code); }

// Parks a child under the code of the item it needs. Several may wait for one code, and
// OpenSingleton gives them all the item once it is assembled.
void Item::AddWaitingChildItem(int64_t code, const Ref<ChildItem>& child) {
    Singleton().waitingChildItems.GetOrAdd(code).Add(child);
}

// The row is in place before _Create runs. When this returns false, the service does not keep the
// object.
bool ItemBase::Create(Ref<ItemData> row) {
    assetModel = std::move(row);
    return _Create();
}

// _Destroy goes first, while the row and the child items are still there for it.
void ItemBase::Dispose() {
    _Destroy();
    childItems.Clear();
    assetModel = nullptr;
    obtainableItem = nullptr;
    icon = nullptr;
    nameLocaleCode = descLocaleCode = -1;
}

std::string ItemBase::Name() const { return Locale::Get(nameLocaleCode, ""); }

std::string ItemBase::Description() const { return Locale::Get(descLocaleCode, ""); }

void Item::Service::OpenSingleton() {
    InitContents();
    List<Ref<Item>> packages;
    for (const Ref<ItemData>& row : MVC::Model<int64_t, ItemData>::Values()) {
        if (!row) continue;
        // The first row of a code keeps its place in the map; a later one is neither added nor
        // queued as a package.
        if (!ContainsKey(row->code)) {
            const auto item = MakeRef<Item>(row);
            BaseData().Add(row->code, item);
            if (row->type == ItemType::Package) packages.Add(item);
        }
        const auto assembled = MakeRef<ItemBase>();
        // A failure concerns only the assembled form; the Item made above stays in the map.
        if (!assembled->Create(row)) continue;
        assembledItems.Set(row->code, assembled);
        if (const List<Ref<ChildItem>>* waiting = waitingChildItems.Find(row->code)) {
            for (const Ref<ChildItem>& child : *waiting) child->item = assembled;
            // Removed only after the loop, because waiting points into this map. What is left once
            // the rows are done are codes for which no item was assembled.
            waitingChildItems.Remove(row->code);
        }
    }
    // Contents may name items further down the sheet.
    for (const Ref<Item>& package : packages) package->InitWithPackage();
    if (!waitingChildItems.IsEmpty()) {
        // The number is that of the codes still waited for, not of the children, as several
        // children can share a code.
        Log::Warning(Format("[Item._Singleton] There is still WaitingChildItems. count: {0}", waitingChildItems.Count()));
    }
}

void Item::Service::CloseSingleton() {
    // Clearing the map would only drop its references; Dispose also empties the items for anyone
    // who still holds one.
    for (const Ref<ItemBase>& assembled : assembledItems.Values()) assembled->Dispose();
    assembledItems.Clear();
    waitingChildItems.Clear();
    Dispose();
}

}
