/*
 * Drives a fan ranking popup in two halves. The view hands row data to its top three items, its
 * list and a pinned own row, and fades the pinned row out when an own row comes into sight
 * elsewhere and in again when it leaves. The popup instance owns the helper, gives it the view's
 * setters as refresh callbacks and loads the ranking in its show task. The isInit flag chooses
 * between a full load and a refresh of the current page; a pick event clears it, so the next show
 * loads anew.
 */
#include "features/season/screens/popups/raduv_user_ranking_pop.h"

#include "core/analytics/client_error_log_handler.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "widgets/common/drag/lerpers.h"

namespace Program::View::Pop::Content::Raduv {

using Extension::Lumo3D::CoroutineTaskManager;
using View::Content::Raduv::UserRank::RankValueStyle;

REGISTER_COMPONENT(RaduvUserRankingPopView, top3ItemViews, myItemView, myCanvasGroup, emptyRankingTitle,
                   emptyRankingMessage1, emptyRankingMessage2, emptyRankingMessage3, listView, lerper);

void RaduvUserRankingPopView::OnCreate() {
    BasePopView::OnCreate();
    const auto touch = [this](int64_t userId) { DoEvent(Event::Touch_Player, userId); };
    // The names tell what happens to the pinned row, not to the row that raised the event: an own
    // row appearing elsewhere hides the pinned one, and its disappearing brings it back.
    const auto hide = [this] { PlayFadeMyItem(false, false); };
    const auto show = [this] { PlayFadeMyItem(true, false); };
    for (const Handle<ItemView>& row : top3ItemViews) {
        row->BindEvent(ItemView::Event::Touch, {this, touch});
        row->BindEvent(ItemView::Event::Appear_MyItem, {this, hide});
        row->BindEvent(ItemView::Event::Disappear_MyItem, {this, show});
    }
    myItemView->BindEvent(ItemView::Event::Touch, {this, touch});
    using List = View::Content::Raduv::UserRank::ListView;
    listView->BindEvent(List::Event::Touch_Player, {this, touch});
    listView->BindEvent(List::Event::Appear_MyItem, {this, hide});
    listView->BindEvent(List::Event::Disappear_MyItem, {this, show});
}

void RaduvUserRankingPopView::OnDestroy() {
    // The fade resumes on this view's members, so it is removed before the teardown goes on.
    CoroutineTaskManager::RemoveTask(fadeMyItem);
    RemoveEvent(Event::Touch_Player);
    if (listView) listView->ClearView();
    BasePopView::OnDestroy();
}

Handle<Engine::RecyclingList> RaduvUserRankingPopView::Scroller() const { return listView ? listView->Scroller() : nullptr; }

float RaduvUserRankingPopView::ScrollPosition() const {
    const Handle<Engine::RecyclingList> list = Scroller();
    return list ? list->ScrollPosition() : 0;
}

void RaduvUserRankingPopView::SetScrollPosition(float value) {
    if (const Handle<Engine::RecyclingList> list = Scroller()) list->SetScrollPosition(value);
}

void RaduvUserRankingPopView::SetTop3View(const Ref<ItemView::PageData>& pageData) {
    for (int i = 0; i < top3ItemViews.Count(); ++i) {
        // Null page data passes null to each item, which is how FunctionPick empties the platform.
        top3ItemViews[i]->UpdateView(pageData ? (*pageData)[i] : nullptr);
    }
}

void RaduvUserRankingPopView::SetMyView(const Ref<ItemView::ViewData>& row) {
    myItemView->UpdateView(row);
    // The player among the first three stands on the platform, not pinned.
    const bool onPlatform = row && row->RankStyle == RankValueStyle::Number && row->Rank() <= 3;
    // A row off the platform is pinned at once; for a platform row the fade is left to the items'
    // Appear and Disappear events. Rank 3 in Number style is on the platform, rank 4 is not, and a
    // null row counts as off it.
    if (!onPlatform) PlayFadeMyItem(true, true);
}

void RaduvUserRankingPopView::SetListView(const Ref<ItemView::RankData>& rankData) { listView->UpdateView(rankData); }

void RaduvUserRankingPopView::SetEmptyRankingView(bool isMyRankTop, int totalCount) {
    // All four nodes are switched off first, so a total above three leaves none of them on and no
    // message survives from an earlier call.
    for (const Handle<Engine::Node>& each : {emptyRankingTitle, emptyRankingMessage1, emptyRankingMessage2, emptyRankingMessage3}) {
        each->SetActive(false);
    }
    if (totalCount < 1) {
        emptyRankingTitle->SetActive(true);
        emptyRankingMessage1->SetActive(true);
    } else if (totalCount <= 3) {
        // A total of 2 with isMyRankTop set shows messages 2 and 3; without it message 1 shows
        // alone, and the title stays off as it belongs to the empty ranking.
        emptyRankingMessage2->SetActive(isMyRankTop);
        emptyRankingMessage3->SetActive(isMyRankTop);
        emptyRankingMessage1->SetActive(!isMyRankTop);
    }
}

void RaduvUserRankingPopView::SetFactor(float factor) {
    lerpFactor = factor;
    lerper->Lerp(factor);
    // Any factor below 1 leaves the canvas group open to input; only at 1 are interaction and
    // raycasts switched off, so a hidden row takes no touches.
    const bool shown = factor < 1;
    myCanvasGroup->SetInteractable(shown);
    myCanvasGroup->SetBlocksRaycasts(shown);
}

void RaduvUserRankingPopView::PlayFadeMyItem(bool show, bool immediate) {
    const float target = show ? 0 : 1;
    // The running fade goes first, otherwise two tasks would write the factor against each other.
    CoroutineTaskManager::RemoveTask(fadeMyItem);
    fadeMyItem = nullptr;
    if (immediate) return SetFactor(target);
    fadeMyItem = CoroutineTaskManager::AddTask(FadeMyItem(target));
}

Task RaduvUserRankingPopView::FadeMyItem(float target) {
    // Starting from the current factor lets a fade turn round midway without a jump. From 0.4
    // towards 1, with half of FadeSeconds gone, the factor is 0.4 + 0.6 * 0.5 = 0.7.
    const float from = lerpFactor;
    float elapsed = 0;
    while (elapsed < FadeSeconds) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        lerpFactor = from + (target - from) * std::min(elapsed / FadeSeconds, 1.0f);
        lerper->Lerp(lerpFactor);
    }
    // Within a fade the canvas group changes only here, so a row fading out still takes touches
    // until the end and one fading in takes them only from then on.
    SetFactor(target);
    fadeMyItem = nullptr;
}

}

namespace Program::Presents::PopupController {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::RaduvType;
using Model::Domain::Type::AnalystClientErrorCode;
using View::Pop::Content::Raduv::RaduvUserRankingPopView;

bool RaduvUserRankingPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop() || !CastedView()) return false;
    GlobalEventManager::Regist(Category::Raduv, RaduvType::Pick, {this, &RaduvUserRankingPopInstance::FunctionPick});
    BindEvent(RaduvUserRankingPopView::Event::Touch_Player, {this, [](int64_t userId) {
                  // A negative id stands for no player: it is logged and no profile opens.
                  if (userId < 0) {
                      return Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(
                          AnalystClientErrorCode::RaduvUserRankingPop_ShowPlayerDetail_Null_Obj);
                  }
                  PlayerProfilePop::Show(userId);
              }});
    helper = MakeRef<Helper::RaduvUserRankHelper>();
    const Handle<RaduvUserRankingPopView> view = CastedView();
    helper->SetActionRefreshRankView({view, &RaduvUserRankingPopView::SetListView});
    helper->SetActionRefreshMyView({view, &RaduvUserRankingPopView::SetMyView});
    helper->SetActionRefreshTop3View({view, &RaduvUserRankingPopView::SetTop3View});
    helper->SetActionRefreshEmptyRankView({view, &RaduvUserRankingPopView::SetEmptyRankingView});
    // Opened after the four callbacks are set, so that a refresh from the helper finds its
    // receivers.
    helper->Open(view->Scroller(), {});
    return true;
}

void RaduvUserRankingPopInstance::DestroyPop() {
    GlobalEventManager::Unregist(Category::Raduv, RaduvType::Pick, {this, &RaduvUserRankingPopInstance::FunctionPick});
    // The member is emptied before Close runs, so the wait loops in FirstInit, which test helper,
    // come to an end.
    if (helper) std::exchange(helper, nullptr)->Close();
    GenericBasePop::DestroyPop();
}

std::vector<Task> RaduvUserRankingPopInstance::ShowTasks() {
    std::vector<Task> tasks;
    tasks.push_back(FirstInit());
    return tasks;
}

void RaduvUserRankingPopInstance::Redraw() {
    if (!helper) return;
    helper->RefreshRankView();
    helper->RefreshTop3View();
    helper->RefreshMyView();
    helper->RefreshEmptyRankView();
}

Task RaduvUserRankingPopInstance::FirstInit() {
    if (!helper) {
        RaduvUserRankingPop::Close();
        co_return;
    }
    while (helper && !helper->IsOpend()) co_await NextFrame();
    // The wait above also ends when DestroyPop takes the helper away, hence the second test.
    if (!helper) co_return;
    View::SimpleIndicatorView::Show(1.5f);
    if (isInit) {
        // The callback shares ownership of the flag, so an answer that comes after this task has
        // gone still writes to live memory.
        auto answered = std::make_shared<bool>(false);
        helper->RefreshCurrentPage({this, [this, answered](bool refreshed) {
                                        if (refreshed) Redraw();
                                        *answered = true;
                                    }});
        while (!*answered && helper) co_await NextFrame();
    } else {
        helper->Clear();
        helper->InitRankData({this, [this] { isInit = true; }});
        while (!isInit && helper) co_await NextFrame();
        Redraw();
    }
    View::SimpleIndicatorView::Hide();
}

void RaduvUserRankingPopInstance::FunctionPick(const Core::EventValues&) {
    if (const Handle<RaduvUserRankingPopView> view = CastedView()) {
        view->SetListView(nullptr);
        view->SetTop3View(nullptr);
        view->SetScrollPosition(0);
    }
    if (helper) helper->Clear();
    // Without this the next FirstInit would only refresh the current page of a ranking that has
    // just been cleared.
    isInit = false;
}

}
