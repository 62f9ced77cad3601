// The lobby first: its views name a Common namespace that the season views' one would hide.
#include "features/lobby/screens/lobby.h"
#include "features/season/screens/page/raduv.h"

#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/season/model/raduv.h"
#include "features/season/screens/briefing/raduv_briefing.h"
#include "features/season/screens/popups/raduv_last_week_reward_pop.h"
#include "features/season/screens/selecting/raduv_selecting.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "popup/system/system_pop.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "foundation/screen/responsive.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using Core::ExceptHandler;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::RaduvType;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;
using PopupController::SystemPopIconType;
using PopupController::SystemPopResult;
using RaduvModel = Model::Service::Content::Raduv;

REGISTER_PRESENT(Raduv);

namespace {

std::string Text(Model::Domain::TextId id, std::string_view fallback) {
    using Model::Service::Content::Locale;
    // Errors can come up before the texts are open, and the fallback then stands in for the
    // lookup.
    return Locale::IsOpened() ? Locale::Get(id, fallback) : std::string(fallback);
}

}

// The loading step.

namespace RaduvPage {

State LoadStep::NextPage(bool toBriefingPage, const Ref<Model::Service::Content::RaduvSeason>& season) {
    // A briefing without a song could only end in the mode's error at its start.
    return toBriefingPage && season && season->GetMusic() ? State::Briefing : State::Selecting;
}

void LoadStep::Show() {
    // A load still running is dropped first, so two loads cannot both move the page on.
    CoroutineTaskManager::RemoveTask(loadStep);
    loadStep = CoroutineTaskManager::AddTask(Load());
}

void LoadStep::Hide() {
    // Also reached from inside Load, whose ChangeState call hides this step before the coroutine
    // has come to its end.
    CoroutineTaskManager::RemoveTask(loadStep);
    loadStep = nullptr;
    Base::Hide();
}

// Runs the requests one after the other and polls a shared answer once a frame. Either it fails
// and hands over to SystemExcept, or it changes to the next page and fades in.
Task LoadStep::Load() {
    enum class Answer { Waiting, Done, Failed };
    // Shared with the callback, so a reply that arrives after this task was removed still writes
    // to living memory.
    auto answer = std::make_shared<Answer>(Answer::Waiting);
    const auto mark = [answer](RaduvModel::HttpResult result) {
        *answer = result == RaduvModel::HttpResult::OK ? Answer::Done : Answer::Failed;
    };
    RaduvModel::HttpInitialize(mark);
    while (*answer == Answer::Waiting) co_await NextFrame();
    // A successful reply without a running season is treated like a failure, since everything
    // below needs the season.
    if (*answer == Answer::Failed || !RaduvModel::OnGoingSeason()) {
        loadStep = nullptr;
        Raduv::SystemExcept(AnalystClientErrorCode::None, std::string(), std::string(), std::string());
        co_return;
    }
    const Ref<Model::Service::Content::RaduvSeason> season = RaduvModel::OnGoingSeason();
    const Ref<Model::Service::Content::RaduvMusic> picked = RaduvModel::GetMusicByMusicCode(season->MusicCode());
    // A picked song that is no longer exposed is given up through a reset. No known song for the
    // code, as with nothing picked, skips this step.
    if (picked && !picked->Expose()) {
        *answer = Answer::Waiting;
        // The answer was put back to Waiting first; otherwise the loop below would take the first
        // request's Done for this one's.
        RaduvModel::HttpReset(mark);
        while (*answer == Answer::Waiting) co_await NextFrame();
        if (*answer == Answer::Failed) {
            loadStep = nullptr;
            Raduv::SystemExcept(AnalystClientErrorCode::None, std::string(), std::string(), std::string());
            co_return;
        }
    }
    View::Common::TopView::Show(true, false);
    // The season is read again instead of using the local one, as the reset may have changed it; a
    // song given up must not lead to the briefing.
    ChangeState(NextPage(toBriefingPage, RaduvModel::OnGoingSeason()));
    // The fade starts after the change of page, so the new page is what it uncovers, and the
    // reward popup is considered only once the fade has ended.
    View::Fade::In(View::Fade::DEFAULT_IN_TIME, [] { PopupController::RaduvLastWeekRewardPop::HasShow(); });
    loadStep = nullptr;
}

}

// The page.

Raduv::Raduv()
    : loadStepPage(MakeRef<RaduvPage::LoadStep>()),
      selectingPage(MakeRef<RaduvPage::Selecting>()),
      briefingPage(MakeRef<RaduvPage::Briefing>()) {}

void Raduv::OnOpen(const Any& openArg) {
    ContentsPresent::OnOpen(openArg);
    // Open has no page of its own, so the ChangeState call at the end sees a different state and
    // does not return early.
    SetState(State::Open);
    const RaduvPage::Base::ChangeStateFunc change{this, &Raduv::ChangeState};
    loadStepPage->Init(change);
    selectingPage->Init(view->PageRoot(), view->SelectingPagePrefab(), change);
    briefingPage->Init(view->PageRoot(), view->BriefingPrefab(), change);
    // Has to come before the change to LoadStep, because the load reads the briefing flag set here
    // when it picks the next page.
    CheckSetOpenArg(openArg);
    Extension::Lumo3D::Responsive::UpdateResizeAll();
    GlobalEventManager::Regist(Category::Raduv, RaduvType::SeasonOff, {this, &Raduv::FunctionSeasonOff});
    ChangeState(State::LoadStep);
}

void Raduv::CheckSetOpenArg(const Any& openArg) {
    // Opening without an argument is normal and not logged. An argument of another type is logged,
    // and the page then opens as if there were none.
    if (!openArg.HasValue()) return;
    if (!openArg.Is<OpenArg>()) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Raduv_CheckSetOpenArg_IsNot_OpenArg);
    }
    if (!briefingPage) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Raduv_CheckSetOpenArg_Null_BriefingPage);
    }
    const OpenArg arg = openArg.As<OpenArg>();
    if (arg.NeedRefreshMyMusicRank) RaduvPage::Briefing::SetNeedRefreshMyMusicRank();
    if (arg.ToBrefingPage) loadStepPage->SetNextPageToBriefing(true);
}

Ref<RaduvPage::Base> Raduv::PageOf(State state) const {
    switch (state) {
        case State::LoadStep: return loadStepPage;
        case State::Selecting: return selectingPage;
        case State::Briefing: return briefingPage;
        // States without a page, such as Open, give null, which ChangeState takes as nothing to
        // do.
        default: return nullptr;
    }
}

void Raduv::ChangeState(State state) {
    if (IsCurrentState(state)) return;
    const Ref<RaduvPage::Base> next = PageOf(state);
    if (!next) return;
    if (shownPage) shownPage->Hide();
    // Page and state are both updated before Show, so a page that asks for another state while
    // showing is itself hidden correctly.
    shownPage = next;
    SetState(state);
    next->Show();
}

void Raduv::SystemExcept(AnalystClientErrorCode code, const Any& value1, const Any& value2, const Any& value3) {
    // The indicator goes first, since the request that would have hidden it may be the one that
    // failed.
    View::SimpleIndicatorView::Hide(true);
    ExceptHandler::SystemExcept(
        code, true, value1, value2, value3,
        [] {
            View::FadeHelper::ShowTipFade(View::Fade::DEFAULT_OUT_TIME, [] {
                // Leaving happens only after the fade out has covered the screen, and the reset is
                // announced after the lobby has been requested.
                Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), LoadRuleData::FlushGarbage,
                                         Lobby::OpenArg{.openState = LobbyPage::State::Nuvo});
                GlobalEventManager::Notify(Category::Raduv, RaduvType::Reset);
            });
        },
        Text(90006401, ""), Text(90006402, ""));
}

void Raduv::FunctionSeasonOff(const Core::EventValues&) {
    View::SimpleIndicatorView::Hide(true);
    SystemPop::Show(Text(190090001, "시즌이 종료되었습니다."), Text(190090002, "확인을 눌러주세요!"), SystemPopBtnStyle::Ok,
                    true, SystemPopIconType::Default, Text(190090003, "확인"), std::string(), nullptr, nullptr,
                    [](SystemPopResult) {
                        View::FadeHelper::ShowTipFade(View::Fade::DEFAULT_OUT_TIME, [] {
                            // Opens this same page again without an argument, so the load step
                            // runs afresh for whatever season is now current.
                            Present::OpenNextPresent(Core::PresentType::Of<Raduv>(), LoadRuleData::FlushGarbage);
                        });
                    });
}

void Raduv::OnClose(const Core::PresentType& nextPresent) {
    // Taken off before the pages are released, so a season end cannot reach a page that is being
    // torn down. The delegate has to match the one registered in OnOpen.
    GlobalEventManager::Unregist(Category::Raduv, RaduvType::SeasonOff, {this, &Raduv::FunctionSeasonOff});
    shownPage = nullptr;
    loadStepPage->Release();
    selectingPage->Release();
    briefingPage->Release();
    ContentsPresent::OnClose(nextPresent);
}

void Raduv::OnBack() {
    ContentsPresent::OnBack();
    // No page is shown before the first ChangeState or after closing, so the step back then ends
    // with the base.
    if (shownPage) shownPage->Back();
}

}
