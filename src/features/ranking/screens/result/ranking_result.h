#pragma once

#include "content/domain/type/clothes_types.h"
#include "core/events/global_event_manager.h"
#include "features/ranking/screens/result/ranking_result_view.h"
#include "features/stage/screens/result/base_result.h"

#include "features/ranking/screens/popups/rank_change_pop.h"

namespace Program::Model::Service::Content {
class ClothesSlot;
class RankStatistics;
class UserItem;
}

namespace Program::Presents {

/// The end of a ranked match: the completion sent, both players with their scores and faces, the cells' shares of
/// the scores, the grade change, and the way back to the briefing or to the ranking tab.
class RankingResult : public ContentsResult<View::Content::Ranking::RankingResultView> {
public:
    enum class State { Init, CallComplete, CallTopEntry, SetData, Next };
    using MatchResultType = Model::Domain::Type::MatchResultType;
    using FaceType = Model::Domain::Type::NuvoFaceType;

    void OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;

    static MatchResultType GetOpponentResult(MatchResultType result);
    /// One of the faces that suit the outcome, drawn uniformly.
    static FaceType GetResultFaceType(MatchResultType result);

private:
    void InitResultCellRecounterPop();
    void InitChangeRankGradePop();
    void InitMusicData();
    void InitEvents();
    using RankerData = View::Pop::Content::Common::RankChange::RankerView::Data;

    void CallComplete();
    void CallTopEntry();
    void OnTopEntry(const Ref<List<Ref<Model::Service::Content::RankStatistics>>>& rows);
    RankerData CreateViewData(const Model::Service::Content::UserItem& user) const;
    void PlayDirection();
    Task Direction();
    void SetData();
    void SetMyData();
    void SetOpponentData();
    bool SetClothesWearing(const Ref<Model::Service::Content::ClothesSlot>& slot,
                           const Handle<View::Content::Character::CharacterNuvoView>& nuvo);
    void OnTouchNext();
    void OnRecounterNext();
    void OnGradeNext();
    /// Without a screen: on as the popups would lead, once the match is completed.
    void LeaveUnseen();
    void NoticeUpdateSeason();
    void SetStateNext();
    void SendAnalystLog();
    void GotoNextScene(bool nextTutorial);
    void SetNeedUpdate(const Core::EventValues&) { needUpdate = true; }
    void FunctionUpdateSeason(const Core::EventValues&) { updatedSeason = true; }

    bool isAvoid = false;
    bool updatedSeason = false;
    bool needUpdate = false;
    bool isFunctioned = false;
    int32_t oldGrade = 0;
    double oldRank = -1;
    bool isWin = false;
    int32_t wait = -1;
    TaskHandle direction;
};

}
