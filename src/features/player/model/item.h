#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/asset/cell_data.h"
#include "content/domain/asset/clothes_data.h"
#include "content/domain/asset/item_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Engine {
class Sprite;
}

namespace Program::Model::Service::Content {

/// Everything that the player can be given or pay is an item of the item sheet: the currencies, cells, clothes, boxes,
/// packages, installments and subscriptions. An item resolves its row to the thing it stands for, and names and
/// pictures it.
class Item : public Core::ContentsSingleton<Item> {
public:
    using ItemType = Domain::Type::ItemType;
    using ItemData = Domain::Asset::ItemData;

    struct PackageItem {
        /// None when the catalogue lacks the code.
        Ref<Item> item;
        int32_t amount = 0;
    };

    explicit Item(Ref<ItemData> row) : assetModel(std::move(row)) {}

    static Ref<Item> GetData(int64_t code);
    static int DataCount();
    static List<Ref<Item>> Datas();
    /// The shop's name of a currency; -1 for the types that have none.
    static Domain::TextId GetCurrencyLocale(ItemType type);
    /// The currencies: gold, cash, tickets, rank tickets and fashion coupons.
    static bool IsCurrencyType(ItemType type);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    ItemType Type() const { return assetModel ? assetModel->type : ItemType::None; }
    const List<int64_t>& Option() const;
    bool IsCurrencyType() const { return IsCurrencyType(Type()); }

    /// The row that the item stands for; none for another type, a malformed option or an unknown code.
    Ref<Domain::Asset::CellData> GetCell() const;
    Ref<Domain::Asset::ParcelBoxData> GetParcelBox() const;
    Ref<Domain::Asset::ClothesData> GetClothes() const;
    Ref<Domain::Asset::EventBoxData> GetEventBox() const;
    /// The items of that type named at the option's indices 0, step, 2 step, ...; codes not in the catalogue are left
    /// out.
    List<Ref<Item>> GetSubItem(ItemType type, int optionStep) const;
    /// The text id of the item's name; -1 when it has none.
    Domain::TextId GetLocaleName() const;
    /// The item's downloadable picture; a currency's is its built-in icon, already loaded.
    Ref<CdnHelper::CdnSprite> GetCdnSprite() const;
    /// The built-in icon of a currency.
    Ref<Engine::Sprite> GetSprite() const;
    /// Rebuilds the package's contents from its pairs of code and amount; an odd option keeps the old contents.
    void InitWithPackage();
    const List<PackageItem>& PackageItems() const { return packageItems; }
    void Dispose() { assetModel = nullptr; }

private:
    friend InternalSingleton;
    class Service;

    Ref<ItemData> assetModel;
    List<PackageItem> packageItems;
};

class Item::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, Item> {
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

/// An item with a quantity.
class ItemInfo : public Object {
public:
    ItemInfo(Ref<Item> item, int32_t quantity) : item(std::move(item)), quantity(quantity) {}

    const Ref<Item>& GetItem() const { return item; }
    int32_t Quantity() const { return quantity; }

private:
    Ref<Item> item;
    int32_t quantity;
};


inline Ref<Item> Item::GetData(int64_t code) { return Singleton().ContentsMapBase::GetData(code); }
inline int Item::DataCount() { return Singleton().ContentsMapBase::DataCount(); }
inline List<Ref<Item>> Item::Datas() { return Singleton().ContentsMapBase::Datas(); }

}
