/*
 * Runs the club list and search menu shown to a player without a club. Clicks are turned into
 * events for the page's owner, which in turn passes rows, caption and timer back in. Two states
 * decide whether the list scrolls: it must be pulled out by a swipe and must not be in direction
 * mode, when its animator is on. The search menu opens and closes through one task at a time, held
 * in `modeTask`, and its controls are locked while it moves.
 */
#include "features/community/screens/lists/community_not_registered_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "features/community/screens/lists/detail_search_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/log.h"
#include "view/text/ui_locale.h"
#include "widgets/common/content/simple_timer_view.h"
#include "widgets/common/drag/drag_sensor.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/controls/check_button.h"

namespace Program::View::Content::Community {

using Extension::Lumo3D::UI::CheckButton;
using Model::Service::Content::BuiltInAudio;

// Only timerView may be absent from the template, hence the check in SetEndAtTimer.
REGISTER_COMPONENT(CommunityNotRegisteredView, listViewDirector, listView, createCommunityButton, dragSensor,
                   detailSearchView, Optional(timerView), searchMenuBoxAnimator, beginSearchButton, closeSearchButton,
                   searchButton, showDetailCheckButton, searchInputField, emptySearchResultGo, recommendedListCaption);

namespace {

constexpr Model::Domain::TextId RecommendedCaption = 100001002, SearchedCaption = 100002002;

}

Handle<CommunityNotRegisteredView> CommunityNotRegisteredView::CreatePage(const Handle<Engine::Node>& parent) {
    return Extensions::ViewUtility::CreatePrefab<CommunityNotRegisteredView>(parent, prefabPath);
}

std::string CommunityNotRegisteredView::SearchKeyword() const { return searchInputField->GetText(); }

void CommunityNotRegisteredView::OnCreate() {
    Base::OnCreate();
    emptySearchResultGo->SetActive(false);
    recommendedListCaption->SetDatas(UILocale::Data(RecommendedCaption));
    // The list starts pushed in, so it does not scroll, and its animator stays off until
    // SetDirectionMode(true).
    SetListScrollable(false);
    listViewDirector->SetEnabled(false);
    isShowenListView = false;
    isFirstAdd = true;

    // With the menu closed only the begin button works; ActivateSearch enables the others once the
    // menu is open.
    beginSearchButton->SetInteractable(true);
    searchButton->SetInteractable(false);
    closeSearchButton->SetInteractable(false);
    showDetailCheckButton->SetInteractable(false);
    searchInputField->GetNode()->SetActive(false);

    searchInputField->OnEndEdit().Add({this, [this](const std::string&) {
                                           // Escape leaves the field without searching.
                                           if (!searchInputField->WasCancelled()) DoEvent(Event::onClick_Search);
                                       }});
    dragSensor->BindEvent(Extensions::DragSensor::Event::EndSwipe, {this, [this](bool endPoint) {
                                                                         // Kept even in direction mode, so that
                                                                         // SetDirectionMode(false) knows whether to let the
                                                                         // list scroll again.
                                                                         isShowenListView = endPoint;
                                                                         SetListScrollable(endPoint && !isOnDirectionMode);
                                                                     }});
    RaiseOnClick(createCommunityButton, Event::onClick_Create);
    detailSearchView->BindEvent(DetailSearchView::Event::onClick_Close, {this, [this] {
                                    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
                                    detailSearchView->Hide();
                                    // Keeps the button in step with the panel; left on, its next
                                    // click would turn it off and hide the panel instead of
                                    // opening it.
                                    showDetailCheckButton->SetIsOn(false);
                                }});
    detailSearchView->BindEvent(DetailSearchView::Event::onClick_OpenType, {this, [this] { DoEvent(Event::onClick_Button); }});
    detailSearchView->BindEvent(DetailSearchView::Event::onClick_TendencyType,
                                {this, [this] { DoEvent(Event::onClick_Button); }});
    beginSearchButton->OnClick().Add({this, &CommunityNotRegisteredView::OnBeginSearch});
    closeSearchButton->OnClick().Add({this, &CommunityNotRegisteredView::OnCloseSearch});
    showDetailCheckButton->BindEvent(CheckButton::Event::OnClicked, {this, [this](bool isOn) {
                                         if (isOn) {
                                             detailSearchView->Show();
                                         } else {
                                             detailSearchView->Hide();
                                         }
                                         DoEvent(Event::onClick_Button);
                                     }});
    RaiseOnClick(searchButton, Event::onClick_Search);
}

void CommunityNotRegisteredView::OnDestroy() {
    // Removes a menu task that is still waiting, so that it does not wake up and touch the
    // controls of a destroyed page.
    CoroutineTaskManager::RemoveTask(modeTask);
    if (listView) listView->Close();
    Base::OnDestroy();
}

void CommunityNotRegisteredView::SetListScrollable(bool scrollable) {
    if (const Handle<Engine::ScrollView> scroll = listView ? listView->ScrollRect() : nullptr) scroll->SetEnabled(scrollable);
}

void CommunityNotRegisteredView::SetDirectionMode(bool value) {
    if (isOnDirectionMode == value) return;
    isOnDirectionMode = value;
    // The animator and scrolling take turns. For a pulled-out list, true stops scrolling and
    // starts the animator, and false does the reverse; a list not pulled out stays unscrollable
    // either way.
    SetListScrollable(!value && isShowenListView);
    listViewDirector->SetEnabled(value);
}

void CommunityNotRegisteredView::SetRecommendedListCaption(bool isRecommended) {
    recommendedListCaption->SetDatas(UILocale::Data(isRecommended ? RecommendedCaption : SearchedCaption));
}

// Only sets the mark; the rows stay on screen until RefreshDataList runs.
void CommunityNotRegisteredView::ClearAllListItems() { isFirstAdd = true; }

bool CommunityNotRegisteredView::RefreshDataList(const Ref<RecommendedListViewData>& dataList) {
    const Ref<RecommendedListViewController> controller =
        listView ? listView->ToController<RecommendedListViewController>() : nullptr;
    if (!controller) {
        Log::Error("[NotRegisteredView : RefreshDataList] Do not found \"RecommendedListViewController\"");
        // isFirstAdd is not touched here, so a replacement still due is made by the next call that
        // finds the controller.
        return false;
    }
    if (isFirstAdd) {
        controller->ResetByViewDataReference(dataList);
    } else {
        // Redraws the rows the controller already holds and ignores `dataList`; to show another
        // list object, call ClearAllListItems first.
        controller->Refresh();
    }
    isFirstAdd = false;
    // A reload lets any list with rows scroll; this one scrolls only while pulled out.
    SetListScrollable(isShowenListView && !isOnDirectionMode);
    return true;
}

void CommunityNotRegisteredView::ShowList(bool hasList) {
    emptySearchResultGo->SetActive(!hasList);
    // Sent for an empty result too, so the empty note appears with the same animation.
    listViewDirector->SetTrigger("s");
}

void CommunityNotRegisteredView::HideList() { listViewDirector->SetTrigger("h"); }

void CommunityNotRegisteredView::SetEndAtTimer(DateTime dDay) {
    if (timerView) timerView->SetView(dDay, Common::SimpleTimerView::Type::Community, true);
}

void CommunityNotRegisteredView::OnBeginSearch() {
    if (isSearchMode) return;
    // Set at the click, not when the menu has opened, so IsSearchMode is already true during the
    // animation and a second click is ignored.
    isSearchMode = true;
    // At most one menu task may live: an older one, waking after its wait, would set the buttons
    // for the opposite state.
    CoroutineTaskManager::RemoveTask(modeTask);
    modeTask = CoroutineTaskManager::AddTask(ActivateSearch());
    BuiltInAudio::Play(BuiltInAudio::Activate_Search);
}

void CommunityNotRegisteredView::OnCloseSearch() {
    if (!isSearchMode) return;
    isSearchMode = false;
    CoroutineTaskManager::RemoveTask(modeTask);
    modeTask = CoroutineTaskManager::AddTask(DeactivateSearch());
    BuiltInAudio::Play(BuiltInAudio::Deactivate_Search);
}

Task CommunityNotRegisteredView::ActivateSearch() {
    // Everything is locked while the menu moves. The begin button stays locked afterwards, until
    // DeactivateSearch gives it back.
    beginSearchButton->SetInteractable(false);
    searchButton->SetInteractable(false);
    closeSearchButton->SetInteractable(false);
    showDetailCheckButton->SetInteractable(false);
    searchInputField->GetNode()->SetActive(false);
    searchMenuBoxAnimator->SetTrigger("2s");
    co_await Seconds(SearchMenuTime);
    searchButton->SetInteractable(true);
    closeSearchButton->SetInteractable(true);
    showDetailCheckButton->SetInteractable(true);
    // The field is shown only after the animation, and must be active before editing begins.
    searchInputField->GetNode()->SetActive(true);
    searchInputField->BeginEditing();
    modeTask = {};
}

Task CommunityNotRegisteredView::DeactivateSearch() {
    beginSearchButton->SetInteractable(false);
    searchButton->SetInteractable(false);
    closeSearchButton->SetInteractable(false);
    showDetailCheckButton->SetInteractable(false);
    searchInputField->GetNode()->SetActive(false);
    searchMenuBoxAnimator->SetTrigger("2i");
    // The button's state tells whether the panel is open, so it is read here, before it is reset
    // below. The panel thus closes along with the menu rather than after it.
    if (showDetailCheckButton->IsOn()) detailSearchView->Hide();
    co_await Seconds(SearchMenuTime);
    showDetailCheckButton->SetIsOn(false);
    beginSearchButton->SetInteractable(true);
    modeTask = {};
    // Comes last, when the menu is closed and the begin button works again; if the task is removed
    // during the wait, the event is not sent.
    DoEvent(Event::finishSearch);
}

}
