#include "features/player/model/item.h"

#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/data/model.h"
#include "engine/assets/resources.h"
#include "features/dressroom/model/clothes.h"
#include "engine/render/sprite.h"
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
    if (orMore ? option.Count() < count : option.Count() != count) return nullptr;
    return MVC::Model<int64_t, Row>::Get(option[index < 0 ? option.Count() + index : index]);
}

/// The built-in icons of the currencies, and of packages.
const char* IconPath(ItemType type) {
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

const List<int64_t>& Item::Option() const {
    static const List<int64_t>& none = *new List<int64_t>();
    return assetModel ? assetModel->option : none;
}

Ref<CellData> Item::GetCell() const {
    return Type() == ItemType::Cell ? Resolve<CellData>(Option(), 1, false, 0) : nullptr;
}

Ref<ParcelBoxData> Item::GetParcelBox() const {
    return Type() == ItemType::ParcelBox ? Resolve<ParcelBoxData>(Option(), 1, false, 0) : nullptr;
}

Ref<ClothesData> Item::GetClothes() const {
    return Type() == ItemType::Clothes ? Resolve<ClothesData>(Option(), 1, true, 0) : nullptr;
}

Ref<EventBoxData> Item::GetEventBox() const {
    return Type() == ItemType::EventBox ? Resolve<EventBoxData>(Option(), 2, true, -1) : nullptr;
}

List<Ref<Item>> Item::GetSubItem(ItemType type, int optionStep) const {
    if (optionStep < 1) throw ArgumentOutOfRangeException("An option step is at least 1.");
    List<Ref<Item>> items;
    const List<int64_t>& option = Option();
    for (int index = 0; index < option.Count(); index += optionStep) {
        if (const Ref<Item> item = GetData(option[index]); item && item->Type() == type) items.Add(item);
    }
    return items;
}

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
        // TODO(parcel boxes): the box's grade text, from ParcelBox
        default: return -1;
    }
}

Ref<CdnHelper::CdnSprite> Item::GetCdnSprite() const {
    if (const Ref<ClothesData> clothes = GetClothes(); clothes && Clothes::IsOpened()) {
        if (const Ref<Clothes> piece = Clothes::GetData(clothes->code)) return piece->CdnSpriteThumbnail();
    }
    // TODO(cells): the cell's small picture; TODO(parcel boxes): the box's picture; TODO(events): the event box's
    // thumbnail. Until they have them, those items show no picture.
    const Ref<Engine::Sprite> icon = GetSprite();
    return icon ? MakeRef<CdnHelper::CdnSprite>(icon) : nullptr;
}

Ref<Engine::Sprite> Item::GetSprite() const {
    const char* path = IconPath(Type());
    return path ? Engine::Resources::Load<Engine::Sprite>(path) : nullptr;
}

void Item::InitWithPackage() {
    if (!assetModel) return;
    const List<int64_t>& option = Option();
    if (option.Count() % 2 != 0) {
        Log::Warning(Format("[Item : InitWithPackage] Invalid option - Do not match paris. code : {0}", Code()));
        return;
    }
    packageItems.Clear();
    for (int index = 0; index < option.Count(); index += 2) {
        packageItems.Add({GetData(option[index]), static_cast<int32_t>(option[index + 1])});
    }
}

Ref<ItemBase> Item::GetAssembledItem(int64_t code) { return Singleton().assembledItems.GetOrDefault(code); }

void Item::AddWaitingChildItem(int64_t code, const Ref<ChildItem>& child) {
    Singleton().waitingChildItems.GetOrAdd(code).Add(child);
}

bool ItemBase::Create(Ref<ItemData> row) {
    assetModel = std::move(row);
    return _Create();
}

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
        if (!ContainsKey(row->code)) {
            const auto item = MakeRef<Item>(row);
            BaseData().Add(row->code, item);
            if (row->type == ItemType::Package) packages.Add(item);
        }
        const auto assembled = MakeRef<ItemBase>();
        if (!assembled->Create(row)) continue;
        assembledItems.Set(row->code, assembled);
        if (const List<Ref<ChildItem>>* waiting = waitingChildItems.Find(row->code)) {
            for (const Ref<ChildItem>& child : *waiting) child->item = assembled;
            waitingChildItems.Remove(row->code);
        }
    }
    // Contents may name items further down the sheet.
    for (const Ref<Item>& package : packages) package->InitWithPackage();
    if (!waitingChildItems.IsEmpty()) {
        Log::Warning(Format("[Item._Singleton] There is still WaitingChildItems. count: {0}", waitingChildItems.Count()));
    }
}

void Item::Service::CloseSingleton() {
    for (const Ref<ItemBase>& assembled : assembledItems.Values()) assembled->Dispose();
    assembledItems.Clear();
    waitingChildItems.Clear();
    Dispose();
}

}
