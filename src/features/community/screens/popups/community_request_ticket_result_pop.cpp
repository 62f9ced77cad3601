/*
 * Shows who helped with a ticket request, then plays the ticket update on the top bar. Show stores
 * the helpers before the popup's show step runs; that step sets the captions, then fills the slots
 * one by one from the club's member record. A member missing from the record triggers one refresh
 * of the record, and whoever is still missing is fetched singly. The view is redrawn after those
 * fetches have answered. A per-run record, shared with the callbacks, carries the refresh flag and
 * the count of open fetches.
 */
#include "features/community/screens/popups/community_request_ticket_result_pop.h"

#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "features/community/screens/community_text.h"
#include "features/player/model/user_item.h"
#include "features/ranking/screens/views/grade_view.h"
#include "net/except_handler.h"
#include "runtime/pending.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::View::Pop::Content::Community {

REGISTER_COMPONENT(CommunityRequestTicketResultPopView, buttonOK, localeOK, localeTitle, gradeView, localeUserName,
                   localeMemberGrade);

void CommunityRequestTicketResultPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(buttonOK, Event::onClick_Ok);
}

// Runs again at the end of SetCastedDataStep to draw the filled slots. GetOrDefault and the null
// checks let a layout with fewer widgets than slots pass: the extra slots are simply not drawn.
void CommunityRequestTicketResultPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<CommunityRequestTicketResultPopViewData>& shown = ViewData();
    if (!shown) return;
    localeTitle->SetDatas(shown->localeTitle);
    localeOK->SetDatas(shown->localeOK);
    for (int slot = 0; slot < CommunityRequestTicketResultPopViewData::SlotCount; ++slot) {
        if (const auto grade = gradeView.GetOrDefault(slot)) grade->SetView(shown->userRank[slot]);
        if (const auto name = localeUserName.GetOrDefault(slot)) name->SetDatas(shown->localeUserName[slot]);
        if (const auto memberGrade = localeMemberGrade.GetOrDefault(slot)) {
            memberGrade->SetDatas(shown->localeMemberGrade[slot]);
        }
    }
}

}

namespace Program::Presents::PopupController::Community {

using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::CommunityMemberGrade;
using Model::Service::Content::UserItem;
using Model::Service::Implement::ClientErrorLogHandler;
using View::SimpleIndicatorView;
using View::UILocale;
using View::Common::TopView;
using View::Content::Community::ClubText;
using View::Pop::Content::Community::CommunityRequestTicketResultPopView;
using View::Pop::Content::Community::CommunityRequestTicketResultPopViewData;

bool CommunityRequestTicketResultPop::Show(CommunityRequestTicketResultPopInstance::Helpers helpers) {
    if (!IsOpened()) Open(false, false, false);
    return Current() && Current()->Show(std::move(helpers));
}

bool CommunityRequestTicketResultPopInstance::Show(Helpers value) {
    // Must be stored before the base Show, since the show step reads the list from this member.
    helpers = std::move(value);
    return CommunityBasePopInstance::Show();
}

bool CommunityRequestTicketResultPopInstance::CreatePop() {
    if (!CommunityBasePopInstance::CreatePop()) return false;
    BindEvent(CommunityRequestTicketResultPopView::Event::onClick_Ok, {this, [this] { Hide(); }});
    return true;
}

std::vector<Task> CommunityRequestTicketResultPopInstance::ShowTasks() {
    std::vector<Task> tasks;
    tasks.push_back(ShowTask());
    return tasks;
}

Task CommunityRequestTicketResultPopInstance::ShowTask() {
    const Ref<Item> community = Item::MyData();
    const Ref<CommunityRequestTicketResultPopViewData>& viewData = CastedData();
    if (!community || !viewData) {
        // Without the player's club or the view data there is nothing to fill, so the step logs
        // the case and ends before the wait indicator appears.
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CommunityRequestTicketResultPop_Show_community);
        co_return;
    }
    viewData->localeTitle = UILocale::Data(ClubText(100003311, "음악 티켓을 도와준 멤버"));
    viewData->localeOK = UILocale::Data(ClubText(100003312, "고마워요"));
    SimpleIndicatorView::Show(SimpleIndicatorView::DefaultWaitTime);
    // A new record for each run, so the refresh flag and the fetch count start clean.
    // SetCastedDataStep takes its own reference, as do the fetch callbacks, so clearing the member
    // afterwards does not free a record still in use.
    data = MakeRef<MemberData>();
    data->community = community;
    co_await SetCastedDataStep();
    data = nullptr;
    SimpleIndicatorView::Hide(false);
    TopView::Show(true, false);
    const Handle<Engine::RectTransform> from = CastedView() ? CastedView()->GetTransform() : nullptr;
    // The top bar, shown just above, is put away again by the callback handed to the ticket
    // update.
    TopView::UpdateCurrency(TopView::CurrencyType::Ticket, from, [] { TopView::Show(false, false); });
}

Task CommunityRequestTicketResultPopInstance::SetCastedDataStep() {
    const Ref<CommunityRequestTicketResultPopViewData>& viewData = CastedData();
    const Ref<MemberData> run = data;
    for (int slot = 0; slot < CommunityRequestTicketResultPopViewData::SlotCount; ++slot) {
        // Blank the slot first, so values of an earlier showing do not stay while this one is
        // looked up.
        viewData->userRank[slot] = 0;
        viewData->localeUserName[slot] = UILocale::Data::Empty();
        viewData->localeMemberGrade[slot] = UILocale::Data::Empty();
        // The list needs at least SlotCount entries. With three helpers, slots 0 to 2 are
        // processed, slot 3 is blanked, and the step reports the count and ends without reaching
        // the final redraw.
        if (slot >= helpers.Count()) {
            Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::CommunityRequestTicketResultPop_Bad_HelperCount);
            co_return;
        }
        // A null entry is looked up with owner -1.
        const int64_t owner = helpers[slot] ? helpers[slot]->owner : -1;
        Ref<UserItem> member = run->community->GetMember(owner);
        // The flag allows one refresh of the member list per run. Without it, a helper who has
        // left the club would restart the loop for ever.
        if (!member && !run->isUpatedMembers) {
            run->isUpatedMembers = true;
            Item::UpdateStatus status;
            status.Members = true;
            run->community->SetDirtyStatus(Item::InfoType::Members);
            Pending<Item::Result, Ref<Item>> fetched;
            run->community->Update(status, fetched.Callback());
            const auto [result, item] = co_await fetched;
            // A fetch that the club lock turned away is no fault: the single fetches below make up for it.
            if (result != Item::Result::OK && result != Item::Result::RequestLocked) {
                Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::CommunityRequestTicketResultPop_Update_Memebers,
                                                  true, std::string(EnumName(result)));
            }
            // The loop's increment turns -1 into 0, so each slot is read again from the refreshed
            // record. If slot 2 was the first one missing, slots 0 and 1 are filled a second time.
            // No single fetch can be open at this point, because those start only after the
            // refresh, so none is issued twice.
            slot = -1;
            continue;
        }
        if (member) {
            viewData->userRank[slot] = member->Ranking().Grade();
            viewData->localeUserName[slot] = UILocale::Data(member->NickName());
            viewData->localeMemberGrade[slot] = UILocale::Data(Item::MemberGradeToString(member->Community().Grade()));
        } else {
            // Paired with the decrement in the callback. The wait after the loop ends only when
            // the count is back to zero, so each fetch has to answer, even if with no user.
            ++run->getUserRequestCount;
            UserItem::GetData(owner, UserItem::State::ReceiveUserDetail,
                              {this, [run, viewData, slot](Ref<UserItem> user) {
                                   --run->getUserRequestCount;
                                   viewData->userRank[slot] = user ? user->Ranking().Grade() : 0;
                                   viewData->localeUserName[slot] = UILocale::Data(
                                       user ? user->NickName() : ClubText(100009201, "알 수 없는 멤버"));
                                   // The user came from outside the member record, so there is no
                                   // club grade to show.
                                   viewData->localeMemberGrade[slot] =
                                       UILocale::Data(Item::MemberGradeToString(CommunityMemberGrade::None));
                               }});
        }
        co_await NextFrame();
    }
    while (run->getUserRequestCount > 0) co_await NextFrame();
    // All single fetches have answered by now, so one redraw shows every slot with its final
    // values.
    if (CastedView()) CastedView()->SetOnShowTask(viewData);
}

}
