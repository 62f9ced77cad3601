/*
 * Follows a pending club application until the player's grade changes. Open checks that the grade
 * is Pending and starts Poll as a task, which asks for the player's record through Ask and reads
 * the grade from the shared `me`. A grade of None ends in the refusal popup; another grade loads
 * the club, raises the join events and runs the callback before the success popup. Close ends the
 * watch from outside, from a join event or as a last step of Poll, and it drops the callback, so
 * the callback has to be run or copied first.
 */
#include "features/community/screens/community_approve_checker.h"

#include "content/domain/code/locale_code.h"
#include "core/analytics/analyst.h"
#include "core/pages/present.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/community_text.h"
#include "features/lobby/screens/lobby.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/user_item.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "runtime/pending.h"

namespace Program::Presents::LobbyPage {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CommunityType;
using Model::Domain::Type::CommunityMemberGrade;
using Model::Domain::Type::CommunityOpenType;
using Model::Service::Content::AchieveMission;
using Model::Service::Content::CommunityItem;
using Model::Service::Content::UserItem;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;
using View::Content::Community::ClubText;
using Codes = Model::Domain::Code::LocaleCode::Codes;

// isOpened is set only after the grade check, so a call that finds no pending application leaves
// nothing behind and Open can be called again after a later sign-up.
void CommunityApproveChecker::Open(Delegate<void()> callback) {
    if (isOpened) return;
    me = UserItem::MyDataIfOpen();
    if (!me || me->Community().Grade() != CommunityMemberGrade::Pending) return;
    isOpened = true;
    onApproveCallback = std::move(callback);
    polling = CoroutineTaskManager::AddTask(Poll());
    GlobalEventManager::Regist(Category::Community, CommunityType::CommunityJoin,
                               {this, &CommunityApproveChecker::OnCommunityJoined});
}

void CommunityApproveChecker::Close() {
    if (GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Category::Community, CommunityType::CommunityJoin,
                                     {this, &CommunityApproveChecker::OnCommunityJoined});
    }
    if (!isOpened) return;
    isOpened = false;
    CoroutineTaskManager::RemoveTask(polling);
    polling = {};
    onApproveCallback = nullptr;
}

// A join event from elsewhere ends the watch when the player's club is now a public one. The
// callback does not run on this path, since Close clears it.
void CommunityApproveChecker::OnCommunityJoined(const Core::EventValues&) {
    if (raisingJoin) return;
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (mine && mine->OpenType() == CommunityOpenType::Public) Close();
}

template <class Call>
Task CommunityApproveChecker::Ask(Call call) {
    while (true) {
        // Each try gets its own Pending, so the awaited answer belongs to the call that was
        // accepted. The result itself is dropped: callers look at the data afterwards.
        Pending<CommunityItem::Result> answer;
        if (call(answer.Callback())) {
            co_await answer;
            co_return;
        }
        co_await NextFrame();
    }
}

Task CommunityApproveChecker::Poll() {
    while (true) {
        // The first request goes out at once and the wait comes after it. `me` is taken once in
        // Open, so the loop relies on the answer showing in that same object; while the grade
        // still reads Pending, whatever the result was, the next try comes PollSeconds later.
        co_await Ask([](CommunityItem::ResultCallback done) { return CommunityItem::GetMyUser(std::move(done)); });
        const CommunityMemberGrade grade = me ? me->Community().Grade() : CommunityMemberGrade::None;
        if (grade == CommunityMemberGrade::Pending) {
            co_await Seconds(PollSeconds);
            continue;
        }
        if (grade == CommunityMemberGrade::None) {
            SystemPop::Show(ClubText(Codes::LOBBY_MENU2), ClubText(Codes::FAMILY_INFO_JOIN_FAIL_1_TITLE),
                            SystemPopBtnStyle::Ok, true, nullptr, "", -1);
            // Copied because Close clears onApproveCallback; calling it after Close lets it open a
            // new watch.
            const Delegate<void()> refresh = onApproveCallback;
            Close();
            refresh.CallIfSet();
            co_return;
        }
        break;
    }

    // Kept by value, as it is needed again for the analytics call after several waits.
    const int64_t clubId = me->Community().Id();
    co_await Ask([clubId](CommunityItem::ResultCallback done) { return CommunityItem::GetGroup(clubId, std::move(done)); });
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (mine) {
        for (const auto kind : {CommunityItem::InfoType::Basic, CommunityItem::InfoType::Members,
                                CommunityItem::InfoType::Statistics, CommunityItem::InfoType::MemberStatistics,
                                CommunityItem::InfoType::ActKing}) {
            // Marked before Update, whose answer is awaited, so that listeners to the events below
            // run after the club's update has finished.
            mine->SetDirtyStatus(kind);
        }
        Pending<CommunityItem::Result> updated;
        mine->Update(updated.Callback());
        co_await updated;
    }
    // Without the flag, OnCommunityJoined would call Close for a public club in the middle of this
    // sequence, removing this task and clearing the callback that is still to run.
    raisingJoin = true;
    GlobalEventManager::Notify(Category::Community, CommunityType::CommunityJoin);
    raisingJoin = false;
    GlobalEventManager::Notify(Category::Community, CommunityType::UpdateMine);

    onApproveCallback.CallIfSet();
    // A club record that could not be loaded leaves the name out rather than the announcement.
    SystemPop::Show(ClubText(Codes::LOBBY_MENU2),
                    Format(ClubText(Codes::FAMILY_INFO_JOIN_SUCCESS, "[{0}] 소모임에 가입되었어요."),
                           mine ? mine->Name() : std::string()),
                    SystemPopBtnStyle::Ok, true, nullptr, "", -1);
    AchieveMission::SetUpdateDirty(Model::Domain::Type::AchieveType::CommunityJoin);
    // The badge event is sent only when the lobby is the current present and shows a state other
    // than Community; a player already on the club page gets none.
    const Ref<Lobby> lobby = Core::Present::IsOpened() ? Core::Present::CurrentPresent().As<Lobby>() : nullptr;
    if (lobby && !lobby->IsCurrentState(State::Community)) {
        GlobalEventManager::Notify(Category::UpdateBadge, Core::GlobalEvents::BadgeType::RefreshLobbyCommunityNewIcon,
                                   {true});
    }
    Model::Service::Implement::Analyst::GroupJoinOut(clubId, 1);
    Close();
}

}
