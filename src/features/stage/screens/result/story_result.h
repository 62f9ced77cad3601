#pragma once

#include "content/domain/type/analyst_client_error_code.h"
#include "core/events/global_event_manager.h"
#include "features/player/model/obtaining_item.h"
#include "features/stage/model/stage.h"
#include "features/stage/screens/result/base_result.h"
#include "features/stage/screens/result/story_result_view.h"
#include "play/result/game_result.h"

namespace Program::Presents {

/// The result of a story stage's play. A cleared play is completed on the server, with its rewards; a lost one makes
/// no call and only counts the stage's losing streak, which makes the next try easier. Next and Detail lead the player
/// through the reveal, and Next at the end goes back to the stage page.
class StoryResult : public ContentsResult<View::Content::StoryResultView> {
public:
    using ResultType = Program::InGame::ResultType;
    using ViewType = View::Content::StoryResultView::Type;
    using ErrorCode = Model::Domain::Type::AnalystClientErrorCode;
    using ObtainTransaction = Model::Service::Content::ObtainingItem::ObtainTransaction;

    enum class State { Init, Directing, WaitNext, Detail, Reward, Done, GotoStage, GotoBriefing };

    /// Why a won play brought no box, which the notice under the rewards tells.
    enum class NoBoxReason { None, SlotsFull, Replay };

    /// What a completion's rewards come to for the screen.
    struct Rewards {
        int64_t boxCode = -1;
        int32_t gold = 0;
        int32_t fashionCoupon = 0;
        /// The last inconsistency found in the transaction; None when there was none.
        ErrorCode errorCode = ErrorCode::None;
    };

    static ViewType ToViewType(ResultType result);
    /// The two bubbles of a lost play, which say what ended it and what to try; a clear has none.
    static View::Content::StoryResult::BackgroundView::ViewData CreateBackgroundViewData(ViewType type);
    /// A transaction without its list or its items, or a box without its row, gives what it can and names the fault.
    static Rewards CalculateObtainingItems(const Ref<ObtainTransaction>& transaction);
    static View::UILocale::Data CreateFeverTime(int32_t totalSec);
    /// The eight lines of the records; none without a result.
    static List<View::UILocale::Data> CreateRecordDatas(const Ref<Program::InGame::GameResult>& result);
    /// The three slots: the box when there is one, the gold always, the coupons when there are any. The notice, shown
    /// where the box would be, tells why there is none; it is empty for a reason that it has no words for.
    static View::Content::StoryResult::RewardView::ViewData CreateRewardViewData(int32_t gold, int32_t fashionCoupon,
                                                                                 int64_t boxCode,
                                                                                 NoBoxReason why = NoBoxReason::None);
    /// Only a first clear wins a box, and only into a free slot; any other missing box has no reason to tell.
    static NoBoxReason NoBoxReasonOf(int64_t boxCode, bool clearedBefore, bool slotsFull);

    void OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;

    bool IsWin() const { return result == ResultType::Success; }
    ErrorCode RewardErrorCode() const { return errorCode; }
    bool NeedUpdate() const { return needUpdate; }

private:
    void SetNeedUpdate(const Core::EventValues&);
    void SetBackgroundView(ViewType type);
    void SetTitleView();
    void SetObjectiveView(ViewType type);
    void SetAchievementsView();
    void SetDetailView();
    void SetMusicView();
    List<View::Content::StoryResult::CellInfoView::ViewData> CreateCellDatas() const;
    void CallComplete();
    void OnComplete(Model::Service::Content::StageItem::HttpResult httpResult, Ref<ObtainTransaction> transaction);
    void SetRewardView(int32_t gold, int32_t fashionCoupon, int64_t boxCode);
    void SendAnalyst_Result(int32_t rewardGold, int32_t rewardFashionCoupon, int64_t rewardItemCode);
    void FadeInThenDirect();

    void SetStateDirecting();
    void SetStateWaitNext();
    void SetStateDetail();
    void SetStateReward();
    void SetStateDone();
    void SetStateGotoStage();
    void OnTouchNext();
    void OnTouchDetail();

    Ref<Model::Service::Content::StageItem> stageItem;
    Ref<Program::InGame::GameResult> gameResult;
    ResultType result = ResultType::Stop;
    bool needUpdate = false;
    ErrorCode errorCode = ErrorCode::None;
    /// The stage as it stood before this play's completion: its state and its missions.
    bool wasOpenBefore = false;
    bool clearedStageBefore = false;
    std::array<bool, 3> clearedBefore{};
};

}
