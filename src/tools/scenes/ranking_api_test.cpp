/*
 * Plays ranked matches against the server with freshly made accounts, and shows each step as text.
 * Two tasks frame the work: LoadContent prepares the assets and enables the button, and Create
 * loops over the accounts. Inside one account the work is a chain of callbacks, from account
 * creation through login to match start and match completion, the last two repeating while tickets
 * remain. The chain and the loop meet only in currentState, which Create polls for Complete.
 */
#include "tools/scenes/ranking_api_test.h"

#include "content/pipeline/asset.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/screens/views/grade_view.h"
#include "features/title_lobby/model/login_helper.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "tools/devpages/dummy_name_pool.h"
#include "tools/scenes/scene_services.h"

namespace Program::Test {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Asset;
using Model::Service::Content::Account;
using Model::Service::Content::DummyNamePool;
using Model::Service::Content::LoginHelper;
using Model::Service::Content::Rank;
using Model::Service::Content::UserItem;
using View::Content::Ranking::GradePointView;

REGISTER_COMPONENT(RankingAPITest, userIdText, nickText, ticketText, tierView, currentStatusText, startButton,
                   loopCount);

namespace {

// Range leaves out its upper bound, so the scores drawn are 5000 to 14999.
constexpr int32_t LeastScore = 5000, MostScore = 15000;

std::string StatusWord(RankingAPITest::State state) {
    using State = RankingAPITest::State;
    switch (state) {
        case State::Except: return "Except";
        case State::AssetLoad: return "Asset Load";
        case State::StandBy: return "Stand By";
        case State::CreateAuth: return "CreateAuth";
        case State::Login: return "Login";
        case State::RankStart: return "Rank Start";
        case State::RankComplete: return "Rank Complete";
        case State::Complete: return "All Complete";
    }
    return "";
}

}

void RankingAPITest::OnCreate() {
    BaseView::OnCreate();
    // The task's handle is kept for OnDestroy. Create disables the button through SetState, so a
    // second run cannot be started beside the first.
    startButton->OnClick().Add({this, [this] { running = CoroutineTaskManager::AddTask(Create()); }});
    SceneServices::Open();
    SetState(State::AssetLoad);
}

void RankingAPITest::OnFirstFrame() { loading = CoroutineTaskManager::AddTask(LoadContent()); }

void RankingAPITest::OnFrame() { SceneServices::Update(); }

void RankingAPITest::OnDestroy() {
    // Both tasks use this view's labels and state when they resume, so they are removed before the
    // view is torn down.
    CoroutineTaskManager::RemoveTask(loading);
    CoroutineTaskManager::RemoveTask(running);
    BaseView::OnDestroy();
    SceneServices::Close();
}

void RankingAPITest::SetUserIdText(int64_t userId) { userIdText->SetText(Format("User Object Id : {0}", userId)); }

void RankingAPITest::SetNickText(const std::string& nick) { nickText->SetText(Format("User Nickname : {0}", nick)); }

void RankingAPITest::SetCurrentStatusText(const std::string& status) {
    currentStatusText->SetText(Format("Current Status : {0}", status));
}

// Keeps the counter and its label in step; the number counts the matches still to be started for
// the current account.
void RankingAPITest::SetTicket(int32_t value) {
    ticket = value;
    ticketText->SetText(Format("Rank Ticket : {0}", value));
}

// The one place where the state changes, so the label, the button and the log follow each step
// together.
void RankingAPITest::SetState(State state) {
    currentState = state;
    SetCurrentStatusText(StatusWord(state));
    // The run's own steps leave the button as it is: only the run's end enables it again.
    if (state == State::Except || state == State::AssetLoad || state == State::CreateAuth) {
        startButton->SetInteractable(false);
    } else if (state == State::StandBy) {
        startButton->SetInteractable(true);
    }
    Log::Info(Format("RANKING_API_TEST:{0}", StatusWord(state)));
}

Task RankingAPITest::LoadContent() {
    co_await SceneServices::LoadContent();
    // An empty error log is the sign that the assets loaded. With any error in it the button stays
    // disabled, and the run cannot begin.
    if (Asset::GetDetailErrorLog().empty()) {
        Account::ClearAuth();
        SetState(State::StandBy);
    } else {
        SetState(State::Except);
    }
}

Task RankingAPITest::Create() {
    // With a loop count of 0 no account is made and the button is simply enabled again.
    for (int32_t i = 0; i < loopCount; ++i) {
        // Also takes the state away from the Complete of the previous account; otherwise the wait
        // below would end at once on the second pass.
        SetState(State::CreateAuth);
        Account::ClearAuth();
        // Kept in a member because CallbackCreate receives only the result and still has to show
        // the name.
        nickname = DummyNamePool::GetUniqueName();
        Account::CreateNewAccount(nickname, {this, &RankingAPITest::CallbackCreate});
        // A failure leaves the run waiting here, as the state tells the developer.
        while (currentState != State::Complete) co_await NextFrame();
    }
    startButton->SetInteractable(true);
}

void RankingAPITest::CallbackCreate(Account::HttpResult result) {
    if (result != Account::HttpResult::Success) return SetState(State::Except);
    SetNickText(nickname);
    Login();
}

// The whole login chain, as the title runs it: the ranked record that the matches need comes with it.
void RankingAPITest::Login() {
    SetState(State::Login);
    LoginHelper::TryLogin(nullptr, [](const std::string&) {}, {this, &RankingAPITest::CallbackLogin});
}

void RankingAPITest::CallbackLogin(bool result, bool /*isRestrict*/) {
    // A login reported as successful may still leave no user data, so both cases are folded into
    // one null check.
    const Ref<UserItem> me = result ? UserItem::GetMyData() : nullptr;
    if (!me) return SetState(State::Except);
    SetUserIdText(me->UserID());
    // Each account starts with the full number of matches, whatever the previous one had left.
    SetTicket(MatchesPerAccount);
    RankStart();
}

void RankingAPITest::RankStart() {
    SetState(State::RankStart);
    // The ticket is taken before the request goes out, so the label shows what is left after the
    // match being started. Starting from 3, the matches run with 2, 1 and 0 shown.
    SetTicket(ticket - 1);
    Rank::HttpStart({this, &RankingAPITest::CallbackStart});
}

void RankingAPITest::CallbackStart(Rank::HttpResult result) {
    if (result != Rank::HttpResult::OK) return SetState(State::Except);
    // The match is completed as soon as its start is accepted, with no play in between.
    RankComplete();
}

void RankingAPITest::RankComplete() {
    SetState(State::RankComplete);
    const int32_t score = ::Random::Shared().Range(LeastScore, MostScore);
    Rank::HttpComplete(score, 0, {this, &RankingAPITest::CallbackComplete});
}

void RankingAPITest::CallbackComplete(Rank::HttpResult result) {
    if (result != Rank::HttpResult::OK) return SetState(State::Except);
    const Ref<Rank> onGoing = Rank::OnGoingData();
    // Without a season's record the run stops on this step.
    if (!onGoing) return;
    // The grade and the points are read after this call, so that the view shows them as they stand
    // after the update.
    onGoing->UpdatePoint();
    auto data = MakeRef<GradePointView::Data>();
    data->Grade = onGoing->Grade();
    data->Point = onGoing->Point();
    tierView->SetPoint(data);
    // RankStart has already taken this match's ticket, so 0 here means that the last match is
    // finished; any other value starts the next one from within this callback.
    if (ticket < 1) {
        Complete();
    } else {
        RankStart();
    }
}

}
