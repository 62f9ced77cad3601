/*
 * Gathers the figures of a finished play into one analytics record. It goes through the four lanes
 * for cells and skill counts, then reads the fevers, judgements and score from the game result. It
 * only reads its inputs and returns the record by value.
 */
#include "features/stage/screens/result/play_report.h"

#include "features/cells/model/cell_item.h"

namespace Program::Presents {

using Model::Service::Content::CellItem;
using Model::Service::Implement::Analyst;
using Program::InGame::GameResult;
using JudgeType = Program::InGame::Note::JudgeType;

namespace {

// Drops the fraction toward zero: 2.9 becomes 2. The value has to fit in an int32_t, as the cast
// is undefined outside that range.
int32_t Truncated(double value) { return static_cast<int32_t>(value); }

}

Analyst::Play PlayReportOf(const GameResult& gameResult, const Ref<Program::InGame::GameStartData>& start, bool clear) {
    Analyst::Play play;
    play.start = gameResult.StartTime();
    play.end = gameResult.EndTime();
    for (int lane = 0; lane < 4; ++lane) {
        // A missing start or player counts as an empty lane with code -1, which is reported as id
        // 0 and level 0. The skill count is still read for that lane.
        const int64_t code = start && start->myPlayer ? start->myPlayer->Cell(lane).code : -1;
        const Ref<CellItem> item = code >= 0 && CellItem::IsOpened() ? CellItem::GetData(code) : nullptr;
        play.cells[lane] = {.id = code < 0 ? 0 : code,
                            .level = item ? item->Level() : 0,
                            .skillCount = Truncated(
                                gameResult.GetChannelValue(GameResult::ChannelValueType::ActivateSkillCount, lane))};
        // A cell without item data keeps its id in the report but adds nothing to the sums.
        if (item) {
            play.skillPointSum += item->GetScore();
            play.hpSum += item->GetHp();
        }
    }
    play.feverCount = Truncated(gameResult.GetNormalValue(GameResult::NormalValueType::ActivateFeverCount));
    play.superfeverCount = Truncated(gameResult.GetNormalValue(GameResult::NormalValueType::ActivateSuperFeverCount));
    const auto judged = [&](JudgeType judge) {
        return Truncated(gameResult.GetJudgeValue(GameResult::JudgeValueType::JudgeCount, judge));
    };
    play.perfectCount = judged(JudgeType::Perfect);
    play.greatCount = judged(JudgeType::Great);
    play.goodCount = judged(JudgeType::Good);
    play.missCount = judged(JudgeType::Miss);
    // Cleared or not is the caller's word; it is not worked out from the status below.
    play.clear = clear;
    play.failReason = gameResult.ResultStatus();
    play.score = Truncated(gameResult.GetNormalValue(GameResult::NormalValueType::Score));
    return play;
}

}
