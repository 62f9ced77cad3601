#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/asset/cell_data.h"
#include "content/domain/asset/clothes_data.h"
#include "content/domain/asset/item_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Sprite;
}

namespace Program::Model::Service::Content {

class ItemBase;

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
    /// The shop's name of a currency; the empty binding for the types that have none.
    static View::UILocale::Data GetCurrencyLocale(ItemType type);
    /// The currencies: gold, cash, tickets, rank tickets and fashion coupons.
    static bool IsCurrencyType(ItemType type);
    /// The assembled record of the row; none for an unknown code.
    static Ref<ItemBase> GetAssembledItem(int64_t code);
    struct ChildItem;
    /// The child gets its record once the record of `code` is assembled.
    static void AddWaitingChildItem(int64_t code, const Ref<ChildItem>& child);
    /// The picture of an amount of a currency: the shop's smallest offer that reaches it, or its largest; none for
    /// the other types and without offers.
    static Ref<CdnHelper::CdnSprite> GetCurrencySprite(ItemType type, int64_t quantity);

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

/// A contained item of an assembled record, with its amount.
struct Item::ChildItem : Object {
    Ref<ItemBase> item;
    int32_t amount = 1;
};

/// An item's row put together with what it stands for, its texts and its picture. The catalogue assembles the base
/// record of every row.
class ItemBase : public Object {
public:
    /// Keeps the row; false when it does not make a record of this kind.
    bool Create(Ref<Domain::Asset::ItemData> row);
    void Dispose();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::Type::ItemType ItemType() const { return assetModel ? assetModel->type : Domain::Type::ItemType::None; }
    bool HasObtainableItem() const { return static_cast<bool>(obtainableItem); }
    const Ref<Object>& ObtainableItem() const { return obtainableItem; }
    /// Empty without a text.
    std::string Name() const;
    std::string Description() const;
    bool HasChildItems() const { return !childItems.IsEmpty(); }
    int ChildItemsCount() const { return childItems.Count(); }
    const List<Ref<Item::ChildItem>>& ChildItems() const { return childItems; }
    /// None outside the range.
    Ref<Item::ChildItem> GetChild(int index) const { return childItems.GetOrDefault(index); }

protected:
    virtual bool _Create() { return true; }
    virtual void _Destroy() {}

    Ref<Domain::Asset::ItemData> assetModel;
    Ref<Object> obtainableItem;
    Domain::TextId nameLocaleCode = -1;
    Domain::TextId descLocaleCode = -1;
    Ref<CdnHelper::CdnSprite> icon;
    List<Ref<Item::ChildItem>> childItems;
};

class Item::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, Item> {
public:
    OrderedMap<int64_t, Ref<ItemBase>> assembledItems;
    OrderedMap<int64_t, List<Ref<ChildItem>>> waitingChildItems;

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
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
