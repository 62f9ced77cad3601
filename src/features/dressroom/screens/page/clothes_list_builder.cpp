/*
 * Builds the records behind the clothes list for one category and keeps them up to date. Rebuild
 * filters the catalogue, sorts it, converts each piece to an entry and packs the entries into
 * columns of one or two. The same entry object sits both in a map by code and in its column, so
 * RefillEntries can find it by code and change it in place without regrouping. Reading the
 * catalogue for a rebuild also has a lasting effect: it clears the new flag of owned pieces that
 * will not be listed.
 */
#include "features/dressroom/screens/page/clothes_list_builder.h"

#include <optional>

#include "content/domain/code/locale_code.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/club_membership.h"

namespace Program::Presents::Helper {

using Model::Service::Content::Clothes;
using Model::Service::Content::ClothesItem;
using View::UILocale;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using PartsType = Model::Service::Content::Clothes::PartsType;
using TextId = Model::Domain::TextId;

namespace {

// The player's items are asked only once they are opened; until then nothing counts as owned.
bool Owned(const Clothes& clothes) { return ClothesItem::IsOpened() && ClothesItem::HasData(clothes.Code()); }

// A negative code means no tag and gives an empty text. Otherwise the code is the id of the tag's
// text, which is set into the tag form.
UILocale::Data Tag(int64_t code) {
    if (code < 0) return UILocale::Data::Empty();
    return UILocale::Data::Formatted(static_cast<TextId>(Codes::CLOTHES_TAG_FORM), UILocale::Value(static_cast<TextId>(code)));
}

}

// Parts not named here fall under Hair, so a newly added part turns up there until it gets a case.
ClothesListBuilder::Category ClothesListBuilder::CategoryOf(PartsType parts) {
    switch (parts) {
        case PartsType::Onepiece:
        case PartsType::Top: return Category::Top;
        case PartsType::Bottoms: return Category::Bottoms;
        case PartsType::Accessory_Body:
        case PartsType::Accessory_Hand:
        case PartsType::Accessory_Face: return Category::Accessory;
        case PartsType::Fullset: return Category::Fullset;
        default: return Category::Hair;
    }
}

// Chooses the one piece that stands for its group. An owned piece outside the communities wins at
// once; next comes the first owned community piece, then the last unowned ordinary piece, then the
// first unowned community piece. With unowned A, owned community piece B and unowned C, A gives
// way to B, and C cannot displace it. Only an empty group yields null.
Ref<Clothes> ClothesListBuilder::PickOfGroup(const List<Ref<Clothes>>& group) {
    Ref<Clothes> candidate;
    for (const Ref<Clothes>& clothes : group) {
        const bool owned = Owned(*clothes);
        if (!clothes->BelongCommunity() && owned) return clothes;
        const bool candidateOwned = candidate && Owned(*candidate);
        if (clothes->BelongCommunity()) {
            if (!candidate || (!candidateOwned && owned)) candidate = clothes;
        } else if (!candidateOwned) {
            candidate = clothes;
        }
    }
    return candidate;
}

void ClothesListBuilder::RemoveNew(int64_t code) {
    if (!ClothesItem::IsOpened()) return;
    const Ref<ClothesItem> item = ClothesItem::GetData(code);
    // Written only when the flag is set, so pieces that are not new cause no change to the stored
    // item.
    if (item && item->IsNew()) item->SetIsNew(false);
}

std::array<bool, ClothesListBuilder::CategoryLength> ClothesListBuilder::CategoryNewIcons() {
    std::array<bool, CategoryLength> icons{};
    if (!ClothesItem::IsOpened()) return icons;
    // The loop runs over the player's items and not the catalogue, so a piece that is not owned
    // never lights an icon.
    for (const Ref<ClothesItem>& item : ClothesItem::Datas()) {
        const Ref<Clothes>& clothes = item->GetClothes();
        // An item may have no piece in the catalogue, so the null test comes before the questions
        // put to the piece.
        if (!clothes || clothes->IsHidden() || !item->IsNew()) continue;
        icons[static_cast<size_t>(CategoryOf(clothes->Parts()))] = true;
    }
    return icons;
}

List<Ref<Clothes>> ClothesListBuilder::Listed(Category category) const {
    List<Ref<Clothes>> listed;
    OrderedMap<int64_t, List<Ref<Clothes>>> groups;
    // The batch lasts until the function returns and so spans all the RemoveNew calls below. It is
    // optional because it is begun only when the items are opened.
    std::optional<ClothesItem::LocalCache::Batch> batch;
    if (ClothesItem::IsOpened()) batch.emplace(ClothesItem::Cache());
    for (const Ref<Clothes>& clothes : Clothes::Datas()) {
        // This test and the next stand before the category test on purpose: news of hidden pieces
        // and of other communities' pieces is cleared in all categories, not just in the one being
        // listed.
        if (clothes->IsHidden()) {
            RemoveNew(clothes->Code());
            continue;
        }
        if (clothes->BelongCommunity() && !Model::Service::Content::ClubMembership::IsMyCommunity(clothes->BelongCommunityId())) {
            RemoveNew(clothes->Code());
            continue;
        }
        if (CategoryOf(clothes->Parts()) != category) continue;
        // Such a piece stays out of the list until the player owns it.
        if (clothes->OwnedVisible() && !Owned(*clothes)) continue;
        // A negative group means that the piece stands alone and is listed as it is.
        if (clothes->Group() < 0) {
            listed.Add(clothes);
        } else {
            groups.GetOrAdd(clothes->Group()).Add(clothes);
        }
    }
    // Picks are added after the single pieces, which does no harm because Rebuild sorts the
    // result. A group exists only once a member was added, so the pick is never null.
    for (const auto& [group, members] : groups) {
        const Ref<Clothes> pick = PickOfGroup(members);
        listed.Add(pick);
        // The others are never listed, so their news would never be seen.
        for (const Ref<Clothes>& member : members) {
            if (member != pick) RemoveNew(member->Code());
        }
    }
    return listed;
}

int ClothesListBuilder::Rebuild(Category category, ViewType type, const Context& context, int64_t focusCode) {
    for (const auto& [code, entry] : entries) entry->Close();
    entries.Clear();
    // This empties the same object that is filled again below, so a holder of it sees the rebuilt
    // columns.
    columns->Close();

    List<Ref<Clothes>> listed = Listed(category);
    const BonusMissionOutfitCheck* missions = context.missions;
    // In mission mode the number of conditions met decides first, the higher one in front. Equal
    // scores, and all pieces outside mission mode, fall back on the catalogue's own comparison.
    listed.Sort([missions](const Ref<Clothes>& a, const Ref<Clothes>& b) {
        if (missions) {
            const int left = missions->MatchMissionCount(*a), right = missions->MatchMissionCount(*b);
            if (left != right) return left > right;
        }
        return a->CompareTo(b.Get()) < 0;
    });

    const int perColumn = type == ViewType::OneRow ? 1 : 2;
    int focusColumn = -1;
    Ref<Column> column = MakeRef<Column>();
    for (const Ref<Clothes>& clothes : listed) {
        const auto entry = MakeRef<Entry>();
        Convert(*entry, *clothes, context);
        // The column being filled is not in the list yet, so the current count is its future
        // index. With two per column, the fifth piece finds two finished columns and gets index 2.
        if (clothes->Code() == focusCode) focusColumn = columns->Count();
        entries.Set(clothes->Code(), entry);
        column->item2DataList.Add(entry);
        if (column->item2DataList.Count() == perColumn) {
            columns->Add(column);
            column = MakeRef<Column>();
        }
    }
    // An odd number of pieces leaves a half-filled column, which would be lost without this line.
    if (!column->item2DataList.IsEmpty()) columns->Add(column);
    return focusColumn;
}

void ClothesListBuilder::Convert(Entry& entry, const Clothes& clothes, const Context& context) const {
    // Null stands for a piece that is not owned, which gives the lock and rules out the new and
    // favourite marks.
    const Ref<ClothesItem> owned = ClothesItem::IsOpened() ? ClothesItem::GetData(clothes.Code()) : nullptr;
    // The outfits are searched by reference to the catalogue's piece, and the parameter is only a
    // plain reference, so it is looked up again by code.
    const Ref<Clothes> self = Clothes::GetData(clothes.Code());
    entry.missionMode = context.missions != nullptr;
    entry.newIcon = owned && owned->IsNew();
    entry.favorite = owned && owned->IsFavorite();
    entry.wearing = context.saved.Contains(self);
    entry.lockIcon = !owned;
    const BonusMissionOutfitCheck::Marks marks = context.missions ? context.missions->MarksOf(clothes) : BonusMissionOutfitCheck::Marks{};
    entry.style = marks.style;
    entry.hashTag1 = marks.hashTag1;
    entry.hashTag2 = marks.hashTag2;
    // Each conversion closes the tooltip, so refilling an entry also hides one that was open.
    entry.showTooltip = false;
    // Tried on now but not in the saved outfit.
    const bool tempWearing = !entry.wearing && !context.current.Equals(context.saved) && context.current.Contains(self);
    if (clothes.Parts() == PartsType::Fullset) {
        entry.bgType = tempWearing ? Entry::BGType::FullsetTempWearing : Entry::BGType::Fullset;
    } else {
        entry.bgType = tempWearing ? Entry::BGType::NormalTempWearing : Entry::BGType::Normal;
    }
    entry.spriteThumb = clothes.CdnSpriteThumbnail();
    entry.textName = UILocale::Data(static_cast<TextId>(clothes.LocaleName()));
    entry.textStyle = UILocale::Data(static_cast<TextId>(Clothes::GetStyleLocale(clothes.Style())));
    entry.textHashTag1 = Tag(clothes.HashTag1Code());
    entry.textHashTag2 = Tag(clothes.HashTag2Code());
    entry.code = clothes.Code();
}

// Goes through both outfits because a piece just taken off must lose its mark and one just put on
// must gain it. Convert reads the state from the context and not from these two arguments, so the
// context must already describe the new outfit. Worn pieces of other categories have no entry and
// are skipped; the result tells whether some entry was refilled.
bool ClothesListBuilder::RefillEntries(const PartsItems& previous, const PartsItems& current, const Context& context) {
    bool any = false;
    for (const PartsItems* outfit : {&previous, &current}) {
        for (int index = 0; index < Clothes::PartsCount; ++index) {
            const Ref<Clothes>& worn = outfit->At(index);
            if (!worn) continue;
            if (const Ref<Entry> entry = entries.GetOrDefault(worn->Code())) {
                Convert(*entry, *worn, context);
                any = true;
            }
        }
    }
    return any;
}

// Finds the first column with a piece of the saved outfit; one that is merely tried on does not
// count. The -1 for no match can go straight to the list's jumps, which ignore negative indices.
int ClothesListBuilder::GetDefualtFocusIndex() const {
    for (int index = 0; index < columns->Count(); ++index) {
        for (const Ref<Entry>& entry : (*columns)[index]->item2DataList) {
            if (entry->wearing) return index;
        }
    }
    return -1;
}

// The result is a column and not a place in the sorted order: with two per column the fourth piece
// gives 1. The map by code knows no columns, hence the search.
int ClothesListBuilder::GetListViewDataIndex(int64_t code) const {
    for (int index = 0; index < columns->Count(); ++index) {
        for (const Ref<Entry>& entry : (*columns)[index]->item2DataList) {
            if (entry->code == code) return index;
        }
    }
    return -1;
}

// Map and columns share their entries, so both are emptied; a record left in either would stay
// alive. A later Rebuild can fill them again.
void ClothesListBuilder::Close() {
    for (const auto& [code, entry] : entries) entry->Close();
    entries.Clear();
    columns->Close();
}

}
