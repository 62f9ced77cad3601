/*
 * Shows one of two club pages, depending on whether the player has joined a club, and switches
 * between them when that changes. OnOpen creates the controllers, OnInitialize subscribes to the
 * events and fills the page, OnFinalize undoes the subscriptions and closes the controllers, and
 * OnClose lets them go. Joining, leaving, founding, a ban and the answer to a pending application
 * all lead to RefreshView, which closes both pages and opens the fitting one. Frame, suspend and
 * resume calls reach the member page only while it is open.
 */
#include "features/community/screens/community_page.h"

#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/community/screens/community_page_element.h"
#include "features/community/screens/community_approve_checker.h"
#include "features/community/screens/community_not_registered.h"
#include "features/community/screens/community_registered.h"
#include "features/community/screens/lists/community_not_registered_view.h"
#include "features/community/screens/popups/community_detail_pop.h"
#include "features/player/model/tutorial_controller.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents::LobbyPage {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CommunityType;
using Model::Domain::Type::TutorialCode;
using Element = View::Content::Community::CommunityPageElement;

void CommunityPage::OnOpen(const Handle<View::Common::BasePageElement>& element) {
    page = element.As<Element>();
    registered = MakeRef<CommunityRegistered>();
    notRegistered = MakeRef<CommunityNotRegistered>();
    approveChecker = MakeRef<CommunityApproveChecker>();
}

void CommunityPage::OnClose() {
    page = nullptr;
    registered = nullptr;
    notRegistered = nullptr;
    approveChecker = nullptr;
}

Task CommunityPage::OnInitialize() {
    RefreshView();
    // Picks up an application still pending from before. Without one the checker returns at once,
    // and SignUpEventListener starts it when the player applies later.
    if (approveChecker) approveChecker->Open({this, &CommunityPage::RefreshView});
    // Each event is there only while the detail popup's holder is open.
    using PopupController::Community::CommunityDetailPop;
    if (const auto joined = CommunityDetailPop::OnJoinEvent()) joined->Add({this, &CommunityPage::RefreshView});
    if (const auto left = CommunityDetailPop::OnLeaveEvent()) left->Add({this, &CommunityPage::RefreshView});
    if (const auto signedUp = CommunityDetailPop::OnSignUpEvent()) signedUp->Add({this, &CommunityPage::SignUpEventListener});
    if (page) {
        page->BindEvent(Element::Event::Touch_Tutorial, {this, [this] {
                            if (page) page->SetTutorialTouch(false);
                            DoEvent(Event::Touch_Tutorial);
                        }});
    }
    GlobalEventManager::Regist(Category::Community, CommunityType::CommunityCreate, {this, &CommunityPage::FunctionRefresh});
    GlobalEventManager::Regist(Category::Community, CommunityType::CommunityBan, {this, &CommunityPage::FunctionRefresh});
    co_return;
}

// Removes the same delegates that OnInitialize added, so a subscription added there needs its
// counterpart here. The popup's events are asked for again because its holder may have closed in
// the meantime.
void CommunityPage::OnFinalize() {
    if (GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Category::Community, CommunityType::CommunityCreate,
                                     {this, &CommunityPage::FunctionRefresh});
        GlobalEventManager::Unregist(Category::Community, CommunityType::CommunityBan,
                                     {this, &CommunityPage::FunctionRefresh});
    }
    using PopupController::Community::CommunityDetailPop;
    if (const auto joined = CommunityDetailPop::OnJoinEvent()) joined->Remove({this, &CommunityPage::RefreshView});
    if (const auto left = CommunityDetailPop::OnLeaveEvent()) left->Remove({this, &CommunityPage::RefreshView});
    if (const auto signedUp = CommunityDetailPop::OnSignUpEvent()) {
        signedUp->Remove({this, &CommunityPage::SignUpEventListener});
    }
    if (approveChecker) approveChecker->Close();
    if (registered) registered->Close();
    if (notRegistered) notRegistered->Close();
}

// The callback is RefreshView, so the page switches to the member view on approval and is built
// anew after a refusal.
void CommunityPage::SignUpEventListener() {
    if (approveChecker) approveChecker->Open({this, &CommunityPage::RefreshView});
}

void CommunityPage::OnEnter() {
    // RefreshView offers the tutorial only while this is set; a refresh before entering leaves
    // that to the call below.
    isEntered = true;
    View::Common::TopView::Show(false, false);
    OfferTutorial();
    if (IsRegisteredOpened()) registered->OnActivate();
}

void CommunityPage::OnExit() {
    isEntered = false;
    View::Common::TopView::Show(true, false);
    if (IsRegisteredOpened()) registered->OnDeactivate();
}

void CommunityPage::OnUpdate() {
    if (IsRegisteredOpened()) registered->OnUpdate();
}

void CommunityPage::OnAppSuspend() {
    if (IsRegisteredOpened()) registered->OnAppSuspend();
}

void CommunityPage::OnAppResume() {
    if (IsRegisteredOpened()) registered->OnAppResume();
}

void CommunityPage::RefreshView() {
    if (!page) return;
    // Read once, so that the visible node and the controller opened below agree.
    const bool joined = CommunityItem::IsJoined();
    page->NotRegisteredView()->GetNode()->SetActive(!joined);
    page->RegisteredView()->GetNode()->SetActive(joined);
    // Both are closed before either opens, so a refresh that stays on the same side also starts
    // from a clean state: the page without a club drops its running search and asks for the
    // recommended clubs again.
    if (registered) registered->Close();
    if (notRegistered) notRegistered->Close();
    if (joined && registered) registered->Open(page->RegisteredView());
    if (!joined && notRegistered) notRegistered->Open(page->NotRegisteredView());
    if (isEntered) OfferTutorial();
}

void CommunityPage::OfferTutorial() {
    // Once the lesson is cleared, the touch area is left as it is.
    if (!page || TutorialController::IsCleared(TutorialCode::COMMUNITY)) return;
    // The lesson shows the chat and support tabs of a member's page: a player without a club meets it once she joins.
    page->SetTutorialTouch(CommunityItem::IsJoined());
}

// Gives RefreshView the signature that the global events call for; the event's values are not
// needed, since membership is read anew.
void CommunityPage::FunctionRefresh(const Core::EventValues&) { RefreshView(); }

// The controller exists from OnOpen to OnClose even for a player without a club, so its existence
// alone does not show that the member page is running.
bool CommunityPage::IsRegisteredOpened() const { return registered && registered->IsOpened(); }

}
