/*
 * Takes a made-up player through start-up and account chores, from asset loading and sign-up to
 * login, tutorial steps, comments, nicknames and attendance. Routines that talk to the server send
 * a request whose callback sets a done mark, and look at that mark once a frame. The callbacks
 * co-own the marks through a Ref, so an answer that comes after the routine has gone still has
 * somewhere to write; those that touch the bot test its Handle first. A refused request leaves the
 * mark clear, so the routine stays in its wait and does not reach Complete(), which clears
 * `function`.
 */
#include <filesystem>

#include "content/domain/code/config_code.h"
#include "content/domain/type/tutorial_code.h"
#include "content/pipeline/asset.h"
#include "content/services/config.h"
#include "core/app/app.h"
#include "core/app/versions.h"
#include "core/files/app_storage.h"
#include "engine/animation/animator.h"
#include "features/player/model/account.h"
#include "features/player/model/daily/attendance.h"
#include "features/title_lobby/model/login_helper.h"
#include "net/api/account_api.h"
#include "net/net_stat.h"
#include "net/net_time.h"
#include "platform/device/device_status.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/devpages/dummy_name_pool.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/run_report.h"
#include "tools/loadtest/stress_bot.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Test {

using namespace Model::Service;
using Content::Account;
using Content::Attendance;
using Extension::DeviceStatus;



// Start-up runs in a fixed order: app and net time, then the manifest, then the assets. The
// network and address checks give up by setting `exit`, while a failed asset load only shows its
// error; none of these paths calls Complete().
Task StressBot::AssetLoad() {
    anim->SetBool("Play", true);
    SetStatus("App & NetTime Wait");
    // Read once, before any waiting: whatever is not a local area network, no connection included,
    // asks for the exit.
    if (DeviceStatus::InternetReachability() != DeviceStatus::Reachability::LocalAreaNetwork) {
        SetStatus("Please, Change To Wifi");
        exit = true;
        co_return;
    }
    while (!App::IsOpened() || !Core::NetTime::IsOpened()) co_await NextFrame();

    // The bot signs up made-up players by the hundred: it plays against this machine and nothing else.
    if (!RunReport::IsLoopback(Versions::ManifestBaseUrl())) {
        SetWarning("Loopback Only");
        exit = true;
        co_return;
    }
    SetStatus("NetStat Start");
    Core::NetStat::Start();
    while (Core::NetStat::GetState() == Core::NetStat::State::CheckManifest) co_await NextFrame();
    const Core::NetStat::Manifest manifest = Core::NetStat::GetManifest();
    const std::string chat = manifest.GetWsApi();
    // The API and CDN bases both have to be loopback. An empty chat address does not count as
    // foreign, but one that is set has to be loopback too.
    const bool foreign = !RunReport::IsLoopback(manifest.GetApi()) || !RunReport::IsLoopback(manifest.GetCdnBase()) ||
                         (!chat.empty() && !RunReport::IsLoopback(chat));
    // This has to come before Asset::Start, so that no asset is asked of a foreign CDN base.
    // NetStat already runs by now, so this exit stops it as well.
    if (manifest.IsValid() && foreign) {
        Core::NetStat::Stop();
        SetWarning("Loopback Only");
        exit = true;
        co_return;
    }
    while (Core::NetStat::GetState() != Core::NetStat::State::Complete) co_await NextFrame();

    SetStatus("Asset Start");
    Asset::Start(true);
    while (!Asset::IsDone()) co_await NextFrame();
    if (!Asset::GetDetailErrorLog().empty()) {
        SetError("Asset Load Except", Asset::GetDetailErrorLog());
        co_return;
    }
    SetStatus("Asset Load Complete");
    Complete();
}

// Drops the stored sign-in first, then signs up under a fresh name until one is free. If the first
// name is taken, the callback sets both marks: `done` ends the inner wait and `duplicate` repeats
// the outer loop, which clears both and draws another name.
Task StressBot::AccountCreate() {
    SetStatus("Account.Create");
    Account::ClearAuth();
    std::error_code ignored;
    // The error_code overload keeps a file that is missing or cannot be removed from throwing out
    // of the coroutine.
    std::filesystem::remove(Core::AppStorage::FolderDocument().GetFilename("data/cc.json"), ignored);

    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    std::string nickname;
    do {
        marks->done = false;
        marks->duplicate = false;
        nickname = Content::DummyNamePool::GetUniqueName();
        // The nickname is captured by value, since the variable outside is overwritten on a retry
        // and dies with the routine.
        Account::CreateNewAccount(nickname, [marks, bot = Handle(this), nickname](Account::HttpResult result) {
            if (result == Account::HttpResult::Success) {
                marks->done = true;
            } else if (result == Account::HttpResult::DuplicateNickname) {
                marks->duplicate = true;
                marks->done = true;
            } else if (bot) {
                bot->SetError("Account.Create Except", EnumName(result), {nickname});
            }
        });
        while (!marks->done) co_await NextFrame();
    } while (marks->duplicate);
    SetNick(nickname);
    SetStatus("Account.Create Complete");
    Complete();
}

Task StressBot::AccountLogin() {
    SetStatus("Account.Login");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    // A flow without a sign-up of its own finds the account of its last pass still signed in: that is done already.
    if (Account::IsLoggedIn()) {
        marks->done = true;
    } else {
        Content::LoginHelper::TryLogin(nullptr, nullptr, [marks, bot = Handle(this)](bool result, bool isRestrict) {
            // A login that succeeds on a restricted account counts as a failure, with its own
            // reason in the error line.
            if (result && !isRestrict) {
                marks->done = true;
            } else if (bot) {
                bot->SetError("Account.Login Except", isRestrict ? "restricted" : "failed");
            }
        });
    }
    while (!marks->done) co_await NextFrame();
    SetStatus("Account.Login Complete");
    // The top bar is refreshed only after the wait, when the account is signed in.
    View::Common::TopView::UpdateAllCurrencyImmediate();
    Complete();
}

Task StressBot::AccountSetTutorialStep() {
    using Model::Domain::Type::TutorialCode;
    SetStatus("Account.SetTutorialStep");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    // Walks the enum by its numbers, both ends included, and waits for each answer before the next
    // step goes out, so the server gets them in order. A value without a name between the two ends
    // would be sent as well.
    for (int step = static_cast<int>(TutorialCode::CREATE_ACCOUNT); step <= static_cast<int>(TutorialCode::RADADUDIR_COMPLETE);
         ++step) {
        const auto code = static_cast<TutorialCode>(step);
        marks->done = false;
        SetStatus(Format("Account.TutorialStep : {0}", EnumName(code)));
        Api::Http::Account::SetTutorialStep(code, [marks, bot = Handle(this), step](Ref<HttpClient::Handler> handler) {
            if (handler->IsSucceed()) {
                marks->done = true;
            } else if (bot) {
                bot->SetError("Account.SetTutorialStep Except", handler->Status(), {step});
            }
        });
        while (!marks->done) co_await NextFrame();
    }
    SetStatus("Account.SetTutorialStep Complete");
    Complete();
}

Task StressBot::AccountSetComment() {
    static const List<std::string> comments = {"안녕하세요?",          "반갑습니다!",     "오늘은 꼭 이깁니다!",
                                               "다시는 덤비지 마라!", "즐거운 하루 ~", "여긴 어디? 나는 누구?"};
    SetStatus("Account.SetComment");
    // The upper bound of Random is exclusive, so this gives 1 to 4 comments.
    const int32_t planned = Random(1, 5);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t k = 1; k <= planned; ++k) {
        marks->done = false;
        // With six comments the index runs from 0 to 5; the exclusive bound keeps it inside the
        // list, and one comment may be drawn more than once.
        const std::string comment = comments[Random(0, comments.Count())];
        SetStatus(Format("Account.SetComment {0} Start", k));
        Account::SetComment(comment, [marks, bot = Handle(this), comment](Account::HttpResult result) {
            if (result == Account::HttpResult::Success) {
                marks->done = true;
            } else if (bot) {
                bot->SetError("Account.SetComment Except", EnumName(result), {Format("Comment : {0}", comment)});
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Account.SetComment {0} Complete", k));
        co_await Seconds(0.15f);
    }
    SetStatus("Account.SetComment Complete");
    Complete();
}

Task StressBot::AccountChangeNickname() {
    SetStatus("Account.ChangeNickname");
    const int32_t price = Content::Config::GetInteger(Model::Domain::Code::ConfigCode::NICKNAME_CHANGE_JEWEL_PRICE,
                                                      std::numeric_limits<int32_t>::min(), true);
    // One or two changes, each under a new name.
    const int32_t planned = Random(1, 3);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t k = 1; k <= planned; ++k) {
        marks->done = false;
        const std::string nickname = Content::DummyNamePool::GetUniqueName();
        // The balance is read again in each round, before anything is sent. With a price of 100
        // and 150 in cash the first change goes out; if 50 is left after it, the second round
        // stops here. Running short is no failure: the break still leads to Complete().
        if (Account::Cash() < price) {
            SetWarning("Account.ChangeNickname", "Need More Cash");
            break;
        }
        SetStatus(Format("Account.ChangeNickname {0} Start", k));
        Account::ChangeNickname(nickname, [marks, bot = Handle(this), nickname](Account::HttpResult result) {
            if (result == Account::HttpResult::Success) {
                // The shown name changes only once the server has accepted it, so a refused change
                // leaves the old one on the panel.
                if (bot) bot->SetNick(nickname);
                marks->done = true;
            } else if (bot) {
                bot->SetError("Account.ChangeNickname Except", EnumName(result), {Format("Nick : {0}", nickname)});
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Account.ChangeNickname {0} Complete", k));
        co_await Seconds(0.15f);
    }
    SetStatus("Account.ChangeNickname Complete");
    Complete();
}

Task StressBot::AttendanceGetBoard() {
    SetStatus("Attendance.GetBoard");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    // A refusal shows no line of its own: the bot stays on the name line.
    Attendance::HttpGetBoard([marks](Attendance::HttpResult result, Any) {
        if (result == Attendance::HttpResult::OK) marks->done = true;
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Attendance.GetBoard Complete");
    Complete();
}

Task StressBot::AttendanceAttend() {
    const int64_t board = Attendance::Cache().AttendanceId();
    SetStatus("Attendance.Attend");
    // An id of -1 is taken as no board to attend: the routine ends as done without sending a
    // request, which would otherwise leave it waiting for an OK.
    if (board == -1) {
        Complete();
        co_return;
    }
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    Attendance::HttpAttend([marks](Attendance::HttpResult result, Any) {
        if (result == Attendance::HttpResult::OK) marks->done = true;
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Attendance.Attend Complete");
    Complete();
}

}
