#pragma once

#include <array>

#include "features/dressroom/screens/list/list_view_clothes.h"
#include "features/dressroom/screens/page/bonus_mission_outfit_check.h"
#include "features/dressroom/screens/views/dressroom_views.h"

namespace Program::Presents::Helper {

/// The dress room's clothes list: which pieces of a category are listed (a group shows one, hidden pieces, other
/// clubs' and owner-only pieces the player lacks show none), their order, their columns of one or two, and each
/// entry's marks. Pieces that will never be listed lose their new marks on the way.
class ClothesListBuilder {
public:
    using Category = View::Content::Dressroom::BottomView::Category;
    using ViewType = View::Content::Dressroom::BottomView::ViewType;
    using Entry = View::Content::Dressroom::ListView::ListViewClothesItem2ViewData;
    using Column = View::Content::Dressroom::ListView::ListViewClothesItem1ViewData;
    using Columns = View::Content::Dressroom::ListView::ListViewClothesData;
    using Clothes = Model::Service::Content::Clothes;
    using PartsItems = Model::Service::Content::ClothesSlot::PartsItems;
    static constexpr int CategoryLength = View::Content::Dressroom::BottomView::CategoryLength;

    /// What the entries are measured against: the slot's saved outfit, the one on screen, and in mission mode the
    /// stage's conditions.
    struct Context {
        const PartsItems& saved;
        const PartsItems& current;
        const BonusMissionOutfitCheck* missions = nullptr;
    };

    static Category CategoryOf(Clothes::PartsType parts);
    /// The first owned piece that is no club's; else the first owned one; else the last that is no club's; else the
    /// first.
    static Ref<Clothes> PickOfGroup(const List<Ref<Clothes>>& group);
    /// One flag a tab: some owned, not hidden piece of it is new.
    static std::array<bool, CategoryLength> CategoryNewIcons();
    /// Clears an owned piece's new mark, which the clothes cache keeps.
    static void RemoveNew(int64_t code);

    /// Rebuilds the columns; the column of `focusCode`, or -1.
    int Rebuild(Category category, ViewType type, const Context& context, int64_t focusCode);
    void Convert(Entry& entry, const Clothes& clothes, const Context& context) const;
    /// Refills the entries of the pieces of both outfits that are listed; whether any was.
    bool RefillEntries(const PartsItems& previous, const PartsItems& current, const Context& context);
    void Close();

    /// The first column with a piece of the saved outfit, or -1.
    int GetDefualtFocusIndex() const;
    /// The first column holding the piece, or -1.
    int GetListViewDataIndex(int64_t code) const;

    const Ref<Columns>& ColumnsData() const { return columns; }
    Ref<Entry> EntryOf(int64_t code) const { return entries.GetOrDefault(code); }
    const OrderedMap<int64_t, Ref<Entry>>& Entries() const { return entries; }

private:
    /// The listed pieces of the category, unordered: the ungrouped ones, then the pick of each group.
    List<Ref<Clothes>> Listed(Category category) const;

    Ref<Columns> columns = MakeRef<Columns>();
    OrderedMap<int64_t, Ref<Entry>> entries;
};

}
