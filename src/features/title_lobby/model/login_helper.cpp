/*
 * Signs a player in and loads their data by walking a fixed table of steps in one coroutine. Run
 * starts a step, then waits frame by frame until TaskDone clears isWaiting and leaves the step's
 * verdict in forcePlay; a false verdict ends the walk through Finish. Steps with a request report
 * through delegates that first check that their chain is still current, while steps that finish on
 * the spot call TaskDone directly. The chain's progress lives in static fields, so TryLogin has to
 * stop an old chain before it sets them up for a new one.
 */
#include "features/title_lobby/model/login_helper.h"

#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_item.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_item.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/daily/attendance.h"
#include "features/player/model/tutorial_controller.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "features/season/model/raduv.h"
#include "features/shop/model/store.h"
#include "features/stage/model/chapter_item.h"
#include "features/title_lobby/model/messenger.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/transport/http_client.h"
#include "runtime/log.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::Model::Service::Content {

using Community::CommunityActHistoryController;
using Extension::Lumo3D::CoroutineTaskManager;

/// One run of the chain. Answers that reach a chain which is no longer the current one are dropped, so that a
/// restarted login never takes an old step's answer for its own.
class LoginHelper::Chain : public Object {
public:
    using Step = void (Chain::*)();

    explicit Chain(CallbackDelegate callback) : callback(std::move(callback)) {}

    Task Run();
    bool IsCurrent() const { return current.Get() == this; }
    /// Once the indicator was shown, it is hidden once, whether the chain ends or is stopped.
    void HideIndicator() {
        // The exchange clears the flag before hiding, so Finish and StopChain can both call this
        // and the indicator is hidden no more than once for each chain.
        if (std::exchange(indicatorShown, false)) View::SimpleIndicatorView::Hide(false);
    }

    static inline Ref<Chain> current;
    // The verdict of the step that reported last. TryLogin sets it to true before the first step,
    // and Run reads it only once isWaiting is false.
    static inline bool forcePlay = false;
    static inline bool isWaiting = false;
    static inline bool isRestrict = false;
    // Static because LoginHelper::IsUnknownUser is asked after the chain is gone. Only an answer
    // to the login request changes it.
    static inline bool isUnknownUser = false;
    static inline TaskHandle updateCoroutine;
    static inline Ref<AuthProviderData> cachedAuth;
    static inline SetStateTextDelegate setStateText;
    // Set by RankTask_GetRankStatus and read by the step after it: whether there is a rank to ask
    // for.
    static inline bool workGetMyRank = false;
    // Set by CellTask_GetDecks and read by the step after it: whether a deck still has to be
    // equipped.
    static inline bool attachDeck = false;

private:
    /// An answer for this chain; `verdict` tells whether the chain goes on.
    Delegate<void(bool, std::string)> Report() {
        // The Ref keeps the chain alive for as long as an answer is outstanding, so IsCurrent
        // compares a live object and never an address that a newer chain has reused.
        return [self = Ref(this)](bool verdict, const std::string& name) {
            if (self->IsCurrent()) TaskDone(verdict, name);
        };
    }
    template <class Result>
    Delegate<void(Result)> ReportOk(std::string name) {
        // Strict form: a result other than OK ends the chain.
        return [report = Report(), name](Result result) { report(result == Result::OK, name); };
    }
    template <class Result>
    Delegate<void(Result)> ReportUnlessExcept(std::string name) {
        // Lenient form: only EXCEPT ends the chain, so a refusal with a result of its own still
        // lets the next step run.
        return [report = Report(), name](Result result) { report(result != Result::EXCEPT, name); };
    }
    void Finish(bool result);

    void AccountTask_Login();
    void AccountTask_GetUserDetail();
    void CellTask_GetCells() { CellItem::GetCells(ReportOk<CellItem::HttpResult>("Cell.GetCells")); }
    void CellTask_GetDecks();
    void CellTask_AttachDeck();
    void LoadLocalCache_Rank();
    void RankTask_ForceLose() { Rank::HttpForceLose(ReportUnlessExcept<Rank::HttpResult>("Rank.ForceLose")); }
    void RankTask_GetPastRankStatus() {
        Rank::HttpGetPastRankStatus(ReportOk<Rank::HttpResult>("Rank.GetPastRankStatus"));
    }
    void RankTask_GetRankStatus();
    void RankTask_GetMyRank();
    // Requests nothing; it only reports its name, and the chain moves on in the same frame.
    void RankTask_OnGoingData() { TaskDone(true, "Rank.OnGoingData"); }
    void CommunityTask_GetMyUser();
    void CommunityTask_GetGroup();
    void CommunityTask_GetPastSeasons();
    void CommunityTask_Update();
    void CommunityTask_LoadActHistory();
    void CommunityTask_ClearActHistory();
    void ClothesTask_GetOwnedClothesList() {
        ClothesItem::HttpGetOwnedClothesList(ReportOk<ClothesItem::HttpResult>("Clothes.GetOwnedClothesList"));
    }
    void ClothesTask_GetClothesSlotList() {
        ClothesSlot::HttpGetClothesSlotList(ReportOk<ClothesSlot::HttpResult>("Clothes.GetclothesSlotList"));
    }
    void ClothesTask_ClearBelongOtherClothesSlot() {
        // The answer carries no result, so this step reports success whatever came of it and
        // cannot end the chain.
        ClothesSlot::HttpClearBelongOtherCommunityClothesSlots(
            [report = Report()] { report(true, "Clothes.ClearBelongOtherClothesSlot"); });
    }
    void ParcelBoxTask_GetBoxes() {
        ParcelBoxItem::HttpGetBoxes(ReportOk<ParcelBoxItem::HttpResult>("ParcelBox.GetBoxes"));
    }
    void LoadLocalCaches();
    void BuffItemTask_GetFreeOpenCount() {
        BuffItem::HttpGetFreeOpenCount(ReportOk<BuffItem::HttpResult>("BuffItem.GetFreeOpenCount"));
    }
    void ChapterTask_GetLastChapterIndex() {
        ChapterItem::HttpGetMyChapterData(ReportOk<ChapterItem::HttpResult>("Chapter.GetMyChapterData"));
    }
    void ChapterTask_GetScoresTogether() {
        // The chapter code comes from the cache that LoadLocalCaches fills, so this step has to
        // stay behind that one in the table.
        ChapterItem::HttpGetScoresTogether(ChapterItem::Cache().LastSelectedChapterCode(),
                                           ReportOk<ChapterItem::HttpResult>("Chapter.GetScoresTogether"));
    }

    CallbackDelegate callback;
    bool indicatorShown = false;
};

Task LoginHelper::Chain::Run() {
    // The order is part of the logic. GetDecks decides what AttachDeck does, GetRankStatus decides
    // what GetMyRank does, the act history is loaded before it may be cleared, and the local
    // caches come before the chapter scores. A step must report exactly once: without a report Run
    // waits forever.
    static constexpr Step Steps[] = {
        &Chain::AccountTask_Login,
        &Chain::AccountTask_GetUserDetail,
        &Chain::CellTask_GetCells,
        &Chain::CellTask_GetDecks,
        &Chain::CellTask_AttachDeck,
        &Chain::LoadLocalCache_Rank,
        &Chain::RankTask_ForceLose,
        &Chain::RankTask_GetPastRankStatus,
        &Chain::RankTask_GetRankStatus,
        &Chain::RankTask_GetMyRank,
        &Chain::RankTask_OnGoingData,
        &Chain::CommunityTask_GetMyUser,
        &Chain::CommunityTask_GetGroup,
        &Chain::CommunityTask_GetPastSeasons,
        &Chain::CommunityTask_Update,
        &Chain::CommunityTask_LoadActHistory,
        &Chain::CommunityTask_ClearActHistory,
        &Chain::ClothesTask_GetOwnedClothesList,
        &Chain::ClothesTask_GetClothesSlotList,
        &Chain::ClothesTask_ClearBelongOtherClothesSlot,
        &Chain::ParcelBoxTask_GetBoxes,
        &Chain::LoadLocalCaches,
        &Chain::BuffItemTask_GetFreeOpenCount,
        &Chain::ChapterTask_GetLastChapterIndex,
        &Chain::ChapterTask_GetScoresTogether,
    };
    View::SimpleIndicatorView::Show(0);
    indicatorShown = true;
    for (const Step step : Steps) {
        // Raised before the step is called, because a step may report before it returns. Set
        // afterwards, it would wipe out that report and the loop below would never end.
        isWaiting = true;
        (this->*step)();
        // A server on this machine answers within moments: the step's answer is taken at once when it comes within the
        // frame's slice for answers, and the next step starts in the same frame.
        while (isWaiting) {
            HttpClient::TakeQuickAnswers();
            // Checked again because the call above may just have delivered the answer; a frame is
            // given up only if the step is still open.
            if (isWaiting) co_await NextFrame();
        }
        if (!forcePlay) {
            Finish(false);
            co_return;
        }
    }
    Log::Info("[LoginHelper : UpdateLoginTask] Login Successe.");
    Finish(true);
}

void LoginHelper::Chain::Finish(bool result) {
    // The delegate is taken out of the static field before its last call, so it gets the empty
    // text once and no later TaskDone can reach it.
    if (setStateText) std::exchange(setStateText, nullptr)(std::string());
    HideIndicator();
    // Cleared before the callback, so IsRunning already answers false when the caller hears of the
    // end.
    current = nullptr;
    // The ban flag is passed on only with a failure. For a banned user the login step sets
    // isRestrict and reports false, Run calls Finish(false), and the caller receives (false,
    // true); a later step that fails after a good login gives (false, false).
    if (callback) callback(result, result ? false : isRestrict);
}

void LoginHelper::Chain::AccountTask_Login() {
    Account::Login(cachedAuth, [report = Report()](Account::HttpResult result) {
        // The login data is dropped on any answer, and both flags are written before the report,
        // since the report is what lets Run go on and finish.
        cachedAuth = nullptr;
        isRestrict = result == Account::HttpResult::BannedUser;
        isUnknownUser = result == Account::HttpResult::NotExistsUser;
        report(result == Account::HttpResult::Success, "Account.Login");
    });
}

void LoginHelper::Chain::AccountTask_GetUserDetail() {
    const Ref<UserItem> mine = UserItem::GetMyData();
    if (!mine) return TaskDone(false, "Account.GetUserDetail");
    // The update calls back without a result, so only a missing user record fails this step.
    mine->Update(UserItem::State::ReceiveUserDetail, [report = Report()] { report(true, "Account.GetUserDetail"); });
}

void LoginHelper::Chain::CellTask_GetDecks() {
    // Reset first, because the field is static and would otherwise keep the value of an earlier
    // chain.
    attachDeck = false;
    CellDeck::GetDecks([report = Report()](CellDeck::HttpResult result) {
        // Only a good answer that leaves no deck equipped asks for the next step's request; with a
        // deck in place that step passes without one.
        if (result == CellDeck::HttpResult::OK && !CellDeck::EquippedDeck()) attachDeck = true;
        report(result == CellDeck::HttpResult::OK, "Cell.GetDecks");
    });
}

void LoginHelper::Chain::CellTask_AttachDeck() {
    if (!attachDeck) return TaskDone(true, "Cell.AttachDeck");
    // Equips the Seq1 deck for a player who has none equipped.
    CellDeck::Use(CellDeck::SeqType::Seq1, ReportOk<CellDeck::HttpResult>("Cell.AttachDeck"));
}

void LoginHelper::Chain::LoadLocalCache_Rank() {
    Rank::Cache().Load();
    TaskDone(true, "Load.LocalCache_Rank");
}

void LoginHelper::Chain::RankTask_GetRankStatus() {
    // Three outcomes follow: OK goes on and asks for the player's rank, EXCEPT ends the chain, and
    // any other result goes on with the flag still false, so that RankTask_GetMyRank passes
    // without a request.
    workGetMyRank = false;
    Rank::HttpGetCurrentRankSeason([report = Report()](Rank::HttpResult result) {
        if (result == Rank::HttpResult::OK) workGetMyRank = true;
        report(result != Rank::HttpResult::EXCEPT, "Rank.GetRankStatus");
    });
}

void LoginHelper::Chain::RankTask_GetMyRank() {
    if (!workGetMyRank) return TaskDone(true, "Rank.GetMyRank");
    Rank::HttpGetMyRank(ReportOk<Rank::HttpResult>("Rank.GetMyrank"));
}

void LoginHelper::Chain::CommunityTask_GetMyUser() {
    // The club service refuses to start while another club request runs.
    if (!CommunityItem::GetMyUser(ReportOk<CommunityItem::Result>("Community.GetMyUser"))) {
        // A refused request is reported here as a failure, so that Run does not keep waiting for
        // an answer.
        TaskDone(false, "Community.GetMyUser");
    }
}

void LoginHelper::Chain::CommunityTask_GetGroup() {
    const Ref<UserItem> mine = UserItem::GetMyData();
    if (!mine) return TaskDone(false, "Community.GetGroup");
    // Having no club is a normal state and not an error, so this step and the club steps after it
    // report success and the login continues.
    if (!mine->Community().IsJoined()) return TaskDone(true, "Community.GetGroup - not joined");
    if (!CommunityItem::GetGroup(mine->Community().Id(), ReportOk<CommunityItem::Result>("Community.GetGroup"))) {
        TaskDone(false, "Community.GetGroup");
    }
}

void LoginHelper::Chain::CommunityTask_GetPastSeasons() {
    if (!CommunityItem::IsJoined()) return TaskDone(true, "Community.GetPastSeasons - not joined");
    CommunityItem::GetPastSeasons(ReportOk<CommunityItem::Result>("Community.GetPastSeasons"));
}

void LoginHelper::Chain::CommunityTask_Update() {
    if (!CommunityItem::IsJoined()) return TaskDone(true, "Community.Update - not joined");
    const Ref<CommunityItem> club = CommunityItem::MyData();
    if (!club) return TaskDone(false, "Community.Update");
    club->Update(ReportOk<CommunityItem::Result>("Community.Update"));
}

void LoginHelper::Chain::CommunityTask_LoadActHistory() {
    CommunityActHistoryController::LoadHistory(UserItem::MyUserId());
    TaskDone(true, "Community.LoadActHistory");
}

void LoginHelper::Chain::CommunityTask_ClearActHistory() {
    // Runs after the load, so a player without a club does not keep the history that was just read
    // for them.
    if (!CommunityItem::IsJoined()) CommunityActHistoryController::Clear();
    TaskDone(true, "Community.ClearActHistory");
}

void LoginHelper::Chain::LoadLocalCaches() {
    TutorialController::UpdateAllStatus();
    Account::Cache().Load();
    Community::Chat::ChatManager::Cache().Load();
    Attendance::Cache().Load();
    Messenger::Cache().Load();
    Store::LoadLocalCache();
    ChapterItem::Cache().Load();
    Raduv::Cache().Load();
    TaskDone(true, "Load.LocalCaches");
}

void LoginHelper::TryLogin(Ref<AuthProviderData> auth, SetStateTextDelegate setStateText, CallbackDelegate callback) {
    if (Account::IsLoggedIn()) {
        if (callback) callback(false, false);
        return;
    }
    // Has to come before the assignments below, because it clears forcePlay and current. The
    // callback of a chain stopped this way is not called.
    StopChain();
    Chain::setStateText = std::move(setStateText);
    Chain::cachedAuth = std::move(auth);
    Chain::forcePlay = true;
    // Set before Run is started: an answer counts only if its chain is the current one, and the
    // first step may be answered very early.
    Chain::current = MakeRef<Chain>(std::move(callback));
    Chain::updateCoroutine = CoroutineTaskManager::AddTask(Chain::current->Run());
}

void LoginHelper::TryLogout(CallbackDelegate callback) {
    if (!Account::IsLoggedIn()) {
        if (callback) callback(false, false);
        return;
    }
    StopChain();
    Chain::setStateText = nullptr;
    Chain::cachedAuth = nullptr;
    Chain::forcePlay = true;
}

bool LoginHelper::IsRunning() { return static_cast<bool>(Chain::current); }

bool LoginHelper::IsUnknownUser() { return Chain::isUnknownUser; }

// Takes no chain and makes no check of its own, so delayed answers have to come through
// Chain::Report. The name goes to the state text whether the step succeeded or not.
void LoginHelper::TaskDone(bool forcePlay, const std::string& taskName, const std::string&) {
    Chain::isWaiting = false;
    Chain::forcePlay = forcePlay;
    if (Chain::setStateText) Chain::setStateText(taskName);
}

void LoginHelper::StopChain() {
    // Nothing to stop if no chain was set up since the last stop. A finished chain still gets past
    // this line, because Finish leaves updateCoroutine set.
    if (!Chain::forcePlay && !Chain::updateCoroutine && !Chain::current) return;
    CoroutineTaskManager::RemoveTask(Chain::updateCoroutine);
    Chain::updateCoroutine = nullptr;
    // `current` is emptied first, so answers still on their way to the old chain fail its
    // IsCurrent check; then its indicator is hidden, as Finish will no longer run for it.
    if (const Ref<Chain> old = std::exchange(Chain::current, nullptr)) old->HideIndicator();
    Chain::forcePlay = false;
    Chain::isWaiting = false;
}

}
