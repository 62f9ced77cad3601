/*
 * Picks the popup for a touched item by its type and hands the item back whether or not one
 * opened, so only a missing item gives an empty result.
 */
#include "features/player/screens/item_helper.h"

#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/dressroom/screens/clothes_info_pop.h"

namespace Program::View::Extensions {

using namespace Model::Service::Content;
using Model::Domain::Type::ItemType;
using Presents::PopupController::CellPackInfoPop;
using Presents::PopupController::ClothesInfoPop;

// Both branches yield a Ref, so the call lands in the overload below; a table not yet opened
// counts as no item.
Ref<Item> ItemHelper::ShowDetail(int64_t code) { return ShowDetail(Item::IsOpened() ? Item::GetData(code) : nullptr); }

Ref<Item> ItemHelper::ShowDetail(const Ref<Item>& item) {
    if (!item) return nullptr;
    switch (item->Type()) {
    case ItemType::ParcelBox:
    case ItemType::EventBox: CellPackInfoPop::Show({.Item = item}); break;
    case ItemType::Clothes: {
        const auto row = item->GetClothes();
        // A missing row reaches the popup as nothing, which logs it.
        ClothesInfoPop::ShowOnlyInfo(row && Clothes::IsOpened() ? Clothes::GetData(row->code) : nullptr);
        break;
    }
    default: break;
    }
    return item;
}

}
