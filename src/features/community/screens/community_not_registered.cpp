/*
 * Runs the club search for a player without a club and turns the found clubs into rows of two.
 * Open binds the view's events and starts a first search without keyword or filter, whose clubs
 * are kept in recommendedItems. Later searches pass through Search, which drops repeats and
 * overlaps, and then SearchTask, which animates the list, fetches the clubs and has
 * SubTask_ItemsToViewDatas build the rows. An empty search after the first shows the kept clubs
 * without a new request. searchCoroutine and onSearching together block a second search until the
 * task has ended or Close has removed it.
 */
#include "features/community/screens/community_not_registered.h"

#include "audio/builtin/built_in_audio.h"
#include "features/community/model/community_act_reward.h"
#include "features/community/screens/community_icons.h"
#include "features/community/screens/lists/detail_search_view.h"
#include "features/community/screens/popups/community_create_pop.h"
#include "features/community/screens/popups/community_detail_pop.h"
#include "features/player/model/badges/badge.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/pending.h"
#include "runtime/text/strings.h"

namespace Program::Presents::LobbyPage {

using Model::Domain::Type::CommunityOpenType;
using Model::Service::Content::Badge;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::CommunityActReward;
using View::Content::Community::CommunityPairViewData;
using View::Content::Community::DetailSearchView;
using SingleData = CommunityPairViewData::SingleData;

namespace {

/// The advanced panel's untouched values.
constexpr int32_t DefaultMinMembers = 1, DefaultMaxMembers = 50, DefaultMinPoint = 0, DefaultMaxPoint = 50000;
constexpr int DefaultOpenTypeCount = 2, DefaultTendencyCount = 3;

// Open types and tendencies are compared by count alone. The panel's Anithing becomes two open
// types in FilterFromPanel and matches DefaultOpenTypeCount, while a single chosen type gives 1
// and does not. A missing list is not a default.
bool IsDefaultFilter(const CommunityNotRegistered::Filter& data) {
    return data.MinMemberCount == DefaultMinMembers && data.MaxMemberCount == DefaultMaxMembers &&
           data.MinPoint == DefaultMinPoint && data.MaxPoint == DefaultMaxPoint && data.OpenTypes &&
           data.OpenTypes->Count() == DefaultOpenTypeCount && data.TendencyTypes &&
           data.TendencyTypes->Count() == DefaultTendencyCount;
}

// A missing list counts as 0, so it compares equal to an empty one.
int Count(const auto& optionalList) { return optionalList ? optionalList->Count() : 0; }

}

// Close has to come first if a search may be running: searchCoroutine is not reset here, and
// Search returns at once while it is set.
void CommunityNotRegistered::Open(const Handle<PageView>& page) {
    view = page;
    viewDatas = MakeRef<View::Content::Community::RecommendedListViewData>();
    recommendedItems.Clear();
    indicator = {};
    onSearching = false;
    isFirstSearch = true;
    InitView();
}

void CommunityNotRegistered::InitView() {
    // Lets the Search below through: with an empty keyword and no filter it would otherwise equal
    // the cleared last search and be dropped as a repeat.
    isFirstSearch = true;
    lastSearchKeyword.clear();
    lastSearchInfo = nullptr;
    if (!view) return;
    view->ListView()->BindEvent(View::Content::Community::RecommendedListView::Event::onClickContent,
                                {this, [](int64_t communityId) {
                                     BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                     PopupController::Community::CommunityDetailPop::Show(communityId);
                                 }});
    view->BindEvent(PageView::Event::onClick_Create, {this, [] {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        PopupController::Community::CommunityCreatePop::Show(false, false, false);
                    }});
    view->BindEvent(PageView::Event::onClick_Search, {this, &CommunityNotRegistered::OnClickSearch});
    // Leaving the search asks for no keyword and no filter, which SearchTask answers from the kept
    // recommended clubs once the first search is over.
    view->BindEvent(PageView::Event::finishSearch, {this, [this] { Search("", nullptr); }});
    view->BindEvent(PageView::Event::onClick_Button, {this, [] { BuiltInAudio::Play(BuiltInAudio::NormalButton); }});
    ClearViewData();
    Search("", nullptr);
    view->SetEndAtTimer(Item::ResetDateTime());
}

// lastItemsCount is the number of clubs already placed in rows, so it has to return to 0 together
// with the rows; otherwise the next build would skip that many clubs.
void CommunityNotRegistered::ClearViewData() {
    if (viewDatas) viewDatas->Close();
    if (view) view->ClearAllListItems();
    lastItemsCount = 0;
}

bool CommunityNotRegistered::IsOnDetailSearch() const {
    return view && view->DetailSearchView() && view->DetailSearchView()->GetNode()->IsActiveSelf();
}

Ref<CommunityNotRegistered::Filter> CommunityNotRegistered::FilterFromPanel(const DetailSearchView& panel) {
    const Ref<Filter> filter = MakeRef<Filter>();
    filter->MinMemberCount = panel.MemberCountMin();
    filter->MaxMemberCount = panel.MemberCountMax();
    filter->MinPoint = panel.ActPointMin();
    filter->MaxPoint = panel.ActPointMax();
    filter->TendencyTypes = panel.TendencyTypes();
    List<CommunityOpenType> openTypes;
    // Spelled out as both concrete types, which gives the count of 2 that IsDefaultFilter and
    // IsSameSearchData build on.
    if (panel.OpenType() == CommunityOpenType::Anithing) {
        openTypes.Add(CommunityOpenType::Private);
        openTypes.Add(CommunityOpenType::Public);
    } else {
        openTypes.Add(panel.OpenType());
    }
    filter->OpenTypes = std::move(openTypes);
    return filter;
}

void CommunityNotRegistered::OnClickSearch() {
    if (onSearching || !view) return;
    const std::string keyword = Trim(view->SearchKeyword());
    const bool advanced = IsOnDetailSearch();
    // A keyword of blanks is empty after Trim and starts nothing on its own. With the advanced
    // panel open it is accepted, because the filter alone makes a search.
    if (!advanced && keyword.empty()) return;
    Ref<Filter> filter = advanced ? FilterFromPanel(*view->DetailSearchView()) : nullptr;
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    Search(keyword, std::move(filter));
}

bool CommunityNotRegistered::IsSameSearchData(const Ref<Filter>& last, const Ref<Filter>& data) {
    if (!last) return !data || IsDefaultFilter(*data);
    // Dropping a filter counts as a change, which lets the finishSearch event bring the
    // recommended clubs back.
    if (!data) return false;
    if (last->MinMemberCount != data->MinMemberCount || last->MaxMemberCount != data->MaxMemberCount ||
        last->MinPoint != data->MinPoint || last->MaxPoint != data->MaxPoint) {
        return false;
    }
    if (Count(last->OpenTypes) != Count(data->OpenTypes)) return false;
    // Only a single open type needs its value compared, since the panel's lists of two always hold
    // Private and Public. The equal counts checked above also mean that both lists exist here.
    if (Count(data->OpenTypes) == 1 && (*last->OpenTypes)[0] != (*data->OpenTypes)[0]) return false;
    if (Count(last->TendencyTypes) != Count(data->TendencyTypes)) return false;
    if (data->TendencyTypes) {
        // With equal counts and no duplicates, finding each type in the other list proves the sets
        // equal. If the last list is missing, this one is empty and the loop body never runs.
        for (const auto type : *data->TendencyTypes) {
            if (!last->TendencyTypes->Contains(type)) return false;
        }
    }
    return true;
}

void CommunityNotRegistered::Search(const std::string& searchKeyword, Ref<Filter> searchData) {
    if (searchCoroutine || onSearching) return;
    const bool changed = searchKeyword != lastSearchKeyword || isFirstSearch ||
                         !IsSameSearchData(lastSearchInfo, searchData);
    if (!changed) return;
    ClearViewData();
    // Stored before the task runs, so the next request is compared with this one. A refused search
    // clears both again in SearchTask.
    lastSearchKeyword = searchKeyword;
    lastSearchInfo = searchData;
    searchCoroutine = CoroutineTaskManager::AddTask(SearchTask(searchKeyword, std::move(searchData)));
}

// Keyword and filter are taken by value because the coroutine outlives the caller's arguments
// across its waits.
Task CommunityNotRegistered::SearchTask(std::string searchKeyword, Ref<Filter> searchData) {
    bool isRecommended = isFirstSearch;
    // Kept apart from isRecommended, which can also turn true later when the kept clubs are shown.
    // `first` decides whether the list is animated, isRecommended which caption it gets.
    const bool first = isFirstSearch;
    onSearching = true;
    indicator.Show();
    if (!first && view) {
        view->SetDirectionMode(true);
        view->HideList();
    }
    co_await Seconds(DirectionTime);

    Ref<List<Ref<Item>>> items = MakeRef<List<Ref<Item>>>();
    bool refused = false;
    if (!first && searchKeyword.empty() && !searchData) {
        items->AddRange(recommendedItems);
        isRecommended = true;
    } else if (!Item::Search(searchKeyword, searchData)) {
        // Another club request holds the lock: the recommended clubs come back, and since this search never ran it
        // is not the last one, so the player can ask for it again.
        refused = true;
        lastSearchKeyword.clear();
        lastSearchInfo = nullptr;
        items->AddRange(recommendedItems);
        isRecommended = true;
    } else {
        if (view) view->ClearAllListItems();
        Pending<Item::Result, Ref<List<Ref<Item>>>> reply;
        Item::GetNextList(reply.Callback());
        const auto [result, found] = co_await reply;
        // On a failed result or a missing list, items stays the empty list made above, and the
        // rows are cleared.
        if (result == Item::Result::OK && found) items = found;
        // Only the recommended search fills the kept clubs, so that found clubs never show under its caption.
        if (isRecommended && recommendedItems.IsEmpty()) recommendedItems.AddRange(*items);
    }

    co_await SubTask_ItemsToViewDatas(items);
    if (view) view->RefreshDataList(viewDatas);
    if (!first && view) {
        view->ShowList(!items->IsEmpty());
        view->SetRecommendedListCaption(isRecommended);
    }
    co_await Seconds(DirectionTime);
    if (!first && view) view->SetDirectionMode(false);
    // Search tests both this handle and onSearching, so both have to be reset here before another
    // search can start.
    searchCoroutine = {};
    // A refused first search stays the first, so that the recommended clubs are asked for again.
    if (!(refused && first)) isFirstSearch = false;
    onSearching = false;
    indicator.Hide();
}

// Adds rows only for clubs from lastItemsCount on, so a longer list can extend the rows already
// built. With 3 clubs placed and 5 given, club 3 fills the free right cell of the second row, the
// loop finds no full pair, and club 4 gets a third row of its own.
Task CommunityNotRegistered::SubTask_ItemsToViewDatas(Ref<List<Ref<Item>>> items) {
    if (!items || items->IsEmpty()) {
        ClearViewData();
        co_return;
    }
    const int count = items->Count();
    if (lastItemsCount % 2 == 1 && viewDatas->Count() > 0 && lastItemsCount < count) {
        const Ref<SingleData> right = MakeRef<SingleData>();
        co_await CreateSingleData((*items)[lastItemsCount], right);
        (*viewDatas)[viewDatas->Count() - 1]->Datas[1] = right;
        ++lastItemsCount;
    }
    // lastItemsCount is even here, so every pair lies below the even bound.
    for (int index = lastItemsCount; index + 1 < count; index += 2) {
        const Ref<CommunityPairViewData> row = MakeRef<CommunityPairViewData>();
        row->Datas[0] = MakeRef<SingleData>();
        row->Datas[1] = MakeRef<SingleData>();
        co_await CreateSingleData((*items)[index], row->Datas[0]);
        co_await CreateSingleData((*items)[index + 1], row->Datas[1]);
        viewDatas->Add(row);
    }
    // An odd last club leaves Datas[1] unset; that is the cell the step at the top fills when more
    // clubs arrive.
    if (count % 2 == 1 && lastItemsCount < count) {
        const Ref<CommunityPairViewData> row = MakeRef<CommunityPairViewData>();
        row->Datas[0] = MakeRef<SingleData>();
        co_await CreateSingleData((*items)[count - 1], row->Datas[0]);
        viewDatas->Add(row);
    }
    lastItemsCount = count;
}

Task CommunityNotRegistered::CreateSingleData(Ref<Item> item, Ref<SingleData> data) {
    if (!item || !data) co_return;
    data->id = item->ObjectId();
    data->TendencySprite = View::Content::Community::TendencyIcon(item->TendencyType());
    data->CommunityName = item->Name();
    data->CurrentMemberCount = item->TotalMemberCount();
    data->MaxMemberCount = Item::LimitMemberCount();
    data->CurrentActPoint = item->ActPoint();
    const Ref<CommunityActReward> next =
        CommunityActReward::IsOpened() ? CommunityActReward::GetByNextLevel(item->BoxLevel()) : nullptr;
    // The entry counts only if its level lies above the club's. At box level 3, an entry of level
    // 4 gives its PointCondition, while one of level 3, or none, gives NoNextLevelPoint.
    data->MaxActPoint = next && next->Level() > item->BoxLevel() ? next->PointCondition() : NoNextLevelPoint;
    data->BoxLevel = item->BoxLevel();
    if (const Ref<Badge> badge = item->Badge()) {
        // The callback holds its own reference to the cell, so the cell lives until the sprite
        // arrives. Callers wait for this before adding a new row, so the badges load one after
        // another.
        co_await badge->LoadSpriteTask({this, [data](Ref<Engine::Sprite> sprite) { data->BadgeSprite = sprite; }});
    }
}

// Removing the task keeps the end of SearchTask from running, so the search flag, the handle and
// the indicator are reset here instead. The fresh viewDatas keeps ViewDatas() from returning null
// after closing.
void CommunityNotRegistered::Close() {
    CoroutineTaskManager::RemoveTask(searchCoroutine);
    if (viewDatas) viewDatas->Close();
    recommendedItems.Clear();
    indicator.Close();
    view = {};
    viewDatas = MakeRef<View::Content::Community::RecommendedListViewData>();
    lastSearchInfo = nullptr;
    searchCoroutine = {};
    onSearching = false;
}

}
