#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "features/player/model/account.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/trophy_reward.h"
#include "play/rules/skill_condition.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"
#include "widgets/common/topbar/account_label.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Test {

using namespace Model::Service::Content;
using Model::Domain::Type::DifficultType;
using Model::Domain::Type::OpenType;

namespace {

/// A map's stages, a fixed number that the walk does not read from the map.
constexpr int StagesAMap = 5;

std::string Detail(int64_t stage, int32_t clearValue, const List<double>& missions, int32_t gimmickGold) {
    return Format("StageCode : {0} / ClearValue : {1} / MissionValue1 : {2}, MissionValue2 : {3}, MissionValue3 : {4} "
                  "/ GimmickGold : {5}",
                  stage, clearValue, missions[0], missions[1], missions[2], gimmickGold);
}

}

Task StressBot::StageRoutine() {
    SetStatus("Stage.Routine");
    const int32_t revivePrice = Config::GetInteger(Model::Domain::Code::ConfigCode::STAGE_CONTINUE_JEWEL_PRICE,
                                                   std::numeric_limits<int32_t>::min(), true);
    Ref<ChapterItem> chapter = ChapterItem::GetDataAtDataIndex(0);
    while (chapter && chapter->OpenState() == OpenType::Clear) chapter = ChapterItem::GetNextData(chapter->Code(), true);
    if (!chapter) {
        SetWarning("Stage.Routine", "Stage All Complete");
        Complete();
        co_return;
    }
    if (const Handle<View::Common::AccountLabel> label = View::Common::TopView::GetAccountLabel()) {
        label->SetIsRankTicket(false);
    }
    int32_t plays = stageTimeValidationCheck ? Random(1, 5) : Random(20, 40);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    // Once a chapter is begun all its stages are played, even past the count.
    while (chapter && plays > 0) {
        for (const DifficultType level : {DifficultType::Easy, DifficultType::Normal, DifficultType::Hard}) {
            const Ref<MapItem> map = chapter->GetMapItemAtLevel(level);
            if (!map || map->OpenState() == OpenType::Clear) continue;
            for (int index = 0; index < StagesAMap; ++index) {
                const Ref<StageItem> stage = map->GetStageItemAtIndex(index);
                if (!stage || stage->OpenState() == OpenType::Clear) continue;
                const int k = index + 1;
                bool played = false;
                while (!played) {
                    if (Account::Ticket() < 1) {
                        SetWarning("Stage.Routine", "Need More Ticket");
                        Complete();
                        co_return;
                    }
                    marks->done = false;
                    SetStatus(Format("Stage.Start {0} Start", k));
                    StageItem::HttpStart(stage->Code(), [marks, bot = Handle(this)](StageItem::HttpResult result) {
                        if (result == StageItem::HttpResult::OK) {
                            marks->done = true;
                        } else if (bot) {
                            bot->SetError("Stage.Start Except", static_cast<int>(result));
                        }
                    });
                    while (!marks->done) co_await NextFrame();
                    SetStatus(Format("Stage.Start {0} Complete", k));

                    if (Random(0.1f) && Account::Cash() >= revivePrice) {
                        marks->done = false;
                        SetStatus("Stage.Revive");
                        StageItem::HttpRevive([marks, bot = Handle(this)](StageItem::HttpResult result) {
                            if (result == StageItem::HttpResult::OK) {
                                marks->done = true;
                            } else if (bot) {
                                bot->SetError("Stage.Revive Except", static_cast<int>(result));
                            }
                        });
                        while (!marks->done) co_await NextFrame();
                        SetStatus("Stage.Revive Complete", {Format("StageCode : {0}", stage->Code())});
                    }
                    if (Random(0.05f)) {
                        // A lost play: the same stage again, from a new start.
                        SetStatus("Stage.Complete Fail", {"HaHa... Wait plz !"});
                        co_await Seconds(0.75f);
                        continue;
                    }
                    if (stageTimeValidationCheck && stage->GetMusic()) {
                        co_await Seconds(static_cast<float>(stage->GetMusic()->PlayBackTime() * 0.001));
                    }

                    List<double> missions = {0, 0, 0};
                    const int32_t gimmickGold = Random(0, 15);
                    const List<Ref<BonusMission>> bonus = stage->BonusMission();
                    for (int i = 0; i < std::min(bonus.Count(), 3); ++i) {
                        if (!bonus[i] || bonus[i]->Condition().Conditions().IsEmpty()) continue;
                        if (!Random(0.1f)) missions[i] = bonus[i]->Condition().Conditions()[0].CompareValue().GetNumber();
                    }
                    const std::string detail = Detail(stage->Code(), stage->ClearValue(), missions, gimmickGold);
                    marks->done = false;
                    SetStatus(Format("Stage.Copmlete {0} Start", k));
                    StageItem::HttpComplete(
                        stage->ClearValue(), missions, gimmickGold,
                        [marks, bot = Handle(this), detail](StageItem::HttpResult result, StageItem::ObtainTransaction) {
                            if (result == StageItem::HttpResult::OK) {
                                marks->done = true;
                            } else if (bot) {
                                bot->SetError("Stage.Complete Except", static_cast<int>(result), {detail});
                            }
                        });
                    while (!marks->done) co_await NextFrame();
                    SetStatus(Format("Stage.Complete {0} Complete", k), {detail});
                    --plays;
                    played = true;
                }
            }
        }
        chapter = ChapterItem::GetNextData(chapter->Code(), true);
        if (!chapter) SetWarning("Stage.Routine", "Stage All Complete");
    }
    SetStatus("Stage.Routine Complete");
    Complete();
}

Task StressBot::StageTakeTrophyReward() {
    SetStatus("Stage.TakeTrophyReward");
    // With none taken yet, the first take is the first reward itself.
    Ref<TrophyReward> taken = TrophyReward::GetData(Account::LastTrophyRewardId());
    Ref<TrophyReward> next = taken ? TrophyReward::GetNextData(taken) : TrophyReward::GetDataByIndex(0);
    if (!taken && !next) {
        SetWarning("Stage.TakeTrophyReward", "TrophyReward is Not Founded !");
        Complete();
        co_return;
    }
    const int32_t planned = Random(2, 15);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t k = 1; k <= planned; ++k, next = TrophyReward::GetNextData(next)) {
        marks->done = false;
        // Nothing more to take: the status keeps the last line.
        if (!next || ChapterItem::TotalTrophyCount() < next->Condition()) {
            Complete();
            co_return;
        }
        const int64_t code = next->Code();
        SetStatus(Format("Stage.TakeTrophyReward {0} Start", k));
        ChapterItem::HttpTakeTrophyReward(code, [marks, bot = Handle(this), code](ChapterItem::HttpResult result) {
            if (result == ChapterItem::HttpResult::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError("Stage.TakeTrophyReward Except", static_cast<int>(result), {Format("Code : {0}", code)});
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Stage.TakeTrophyReward {0} Complete", k),
                  {Format("Code : {0} / TargetCount : {1} / TotalCount : {2}", code, next->Condition(),
                          ChapterItem::TotalTrophyCount())});
    }
    SetStatus("Stage.TakeTrophyReward Complete");
    Complete();
}

}
