/*
 * Shows how a finished ranked match was scored, for both players and cell by cell. Show makes
 * FillData copy the session, the last game result and the equipped deck into the view data, and
 * the view then hands each side to its InfoView. The player's cell scores are the ones measured
 * per lane, while the opponent's are cut from the total by configured ratios. The Next button runs
 * a registered callback once for each time the popup is created.
 */
#include "features/ranking/screens/popups/result_cell_recounter_pop.h"

#include <cmath>

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/views/cell_frame_view.h"
#include "features/cells/screens/views/status_view.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_session.h"
#include "play/result/game_result.h"
#include "play/session/in_game.h"
#include "runtime/format.h"
#include "runtime/random.h"
#include "widgets/common/effects/number_box_ext_nuvo.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content::Ranking {

namespace ResultCellRecounter {

REGISTER_COMPONENT(ScoreView, nickname, result, boxScore);
REGISTER_COMPONENT(ContributivenessView, nameText, scoreText, Optional(levelView));
REGISTER_COMPONENT(CellInfoView, frameView, contributivenessView);
REGISTER_COMPONENT(InfoView, scoreView, cellInfoViews);

void ScoreView::SetView(MatchResultType resultType, const std::string& nick, int32_t score) {
    nickname->SetText(nick);
    // The box takes an unsigned value, so a negative score such as -1 is raised to 0; cast
    // directly it would turn into a huge number.
    boxScore->SetValue(static_cast<uint32_t>(std::max(score, 0)));
    result->SetIndex(static_cast<int>(resultType));
    // A draw keeps the material the box had.
    if (resultType == MatchResultType::LOSE) boxScore->SetSelectedMetarial(LoseMaterial);
    if (resultType == MatchResultType::WIN) boxScore->SetSelectedMetarial(NormalMaterial);
}

void ContributivenessView::SetView(const UILocale::Data& nameData, int32_t score,
                                   Model::Domain::Type::CellGradeType gradeType, int32_t level) {
    nameText->SetDatas(nameData);
    scoreText->SetText(Format("{0:#,##0}", score));
    if (levelView) levelView->SetView(gradeType, level, false);
}

void CellInfoView::SetView(const ResultCellRecounterPopViewData::CellData& cell) {
    // This lives only for the call and is passed by address, so the frame view must take what it
    // needs before SetView returns.
    const View::Content::Common::CellFrameView::ViewData frame{.Icon = cell.Icon, .GradeType = cell.GradeType, .FamilyType = cell.FamilyType};
    frameView->SetView(&frame);
    contributivenessView->SetView(cell.NameData, cell.Score, cell.GradeType, cell.Level);
}

void InfoView::SetView(MatchResultType resultType, const std::string& nick, int32_t score,
                       const std::optional<List<ResultCellRecounterPopViewData::CellData>>& cells) {
    scoreView->SetView(resultType, nick, score);
    // The score above is set in any case. With four rows, a deck with one empty position yields
    // three cells and stops here, which also keeps the index below within the list.
    if (!cells || cells->Count() < cellInfoViews.Count()) return;
    for (int i = 0; i < cellInfoViews.Count(); ++i) {
        if (cellInfoViews[i]) cellInfoViews[i]->SetView((*cells)[i]);
    }
}

}

REGISTER_COMPONENT(ResultCellRecounterPopView, myInfoView, opponentInfoView, nextButton);

void ResultCellRecounterPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(nextButton, Event::Touch_Next);
}

void ResultCellRecounterPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<ResultCellRecounterPopViewData>& shown = ViewData();
    if (!shown) return;
    myInfoView->SetView(shown->ResultSelf, shown->NickSelf, shown->ScoreSelf, shown->CellsSelf);
    opponentInfoView->SetView(shown->ResultOpponent, shown->NickOpponent, shown->ScoreOpponent, shown->CellsOpponent);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::Type::MatchResultType;
using View::UILocale;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
using ChannelValue = Program::InGame::GameResult::ChannelValueType;

namespace {

// The same match seen from the other side. An outcome that is none of the three becomes None.
MatchResultType Mirror(MatchResultType result) {
    switch (result) {
        case MatchResultType::LOSE: return MatchResultType::WIN;
        case MatchResultType::WIN: return MatchResultType::LOSE;
        case MatchResultType::DRAW: return MatchResultType::DRAW;
        default: return MatchResultType::None;
    }
}

}

bool ResultCellRecounterPop::Show(Delegate<void()> callback) {
    if (!IsOpened()) return false;
    // Has to come before the popup is shown, because the view reads its data when it is shown.
    Current()->FillData();
    if (!StaticPop::Show()) return false;
    // Called right after the popup is up. It is separate from the callback of the Next button,
    // which goes through RegistOnNext.
    callback.CallIfSet();
    return true;
}

void ResultCellRecounterPop::RegistOnNext(Delegate<void()> function) {
    if (IsOpened()) Current()->RegistOnNext(std::move(function));
}

bool ResultCellRecounterPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    // Creating the popup drops an earlier callback and allows Next again, so RegistOnNext must be
    // called after this and before the player taps.
    callback = nullptr;
    isFunctioned = false;
    BindEvent(View::Pop::Content::Ranking::ResultCellRecounterPopView::Event::Touch_Next,
              {this, &ResultCellRecounterPopInstance::OnNext});
    return true;
}

void ResultCellRecounterPopInstance::OnNext() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (isFunctioned) return;
    // Set before the callback runs, so that a second tap, even one arriving during the callback,
    // plays the sound but does not move on twice.
    isFunctioned = true;
    callback.CallIfSet();
}

std::array<int32_t, 4> ResultCellRecounterPopInstance::SplitScore(int32_t total, const std::array<double, 3>& ratios) {
    std::array<int32_t, 4> split{};
    int32_t given = 0;
    for (int i = 0; i < 3; ++i) {
        // The cast cuts off the fraction. A total of 1001 at three ratios of 0.25 gives 250 three
        // times, and the fourth cell gets 1001 - 750 = 251. The ratios should not add up to more
        // than 1, or the rest turns negative.
        split[i] = static_cast<int32_t>(ratios[i] * total);
        given += split[i];
    }
    split[3] = total - given;
    return split;
}

List<ResultCellRecounterPopInstance::CellData> ResultCellRecounterPopInstance::ConvertToCellData(
    const List<Ref<CellItem>>& cells, const std::array<int32_t, 4>& scores) {
    List<CellData> datas;
    // Stops at four because there are only four scores to read.
    for (int i = 0; i < cells.Count() && i < 4; ++i) {
        const Ref<CellItem>& cell = cells[i];
        // Skipping does not shift the scores. Cells A, none, C with scores 10, 20, 30, 40 give A
        // 10 and C 30, and the sort then puts C first.
        if (!cell) continue;
        datas.Add({.Icon = cell->CdnSpriteLarge(),
                   .GradeType = cell->GradeType(),
                   .FamilyType = cell->FamilyType(),
                   .NameData = UILocale::Data(cell->NameCode()),
                   .Level = cell->Level(),
                   .Score = scores[i]});
    }
    datas.Sort([](const CellData& a, const CellData& b) { return a.Score > b.Score; });
    return datas;
}

void ResultCellRecounterPopInstance::FillData() {
    const Ref<View::Pop::Content::Ranking::ResultCellRecounterPopViewData>& data = CastedData();
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    data->NickSelf = mine ? mine->NickName() : std::string();
    data->NickOpponent = RankSession::Nickname();
    data->ScoreSelf = RankSession::Score();
    data->ScoreOpponent = static_cast<int32_t>(RankSession::OpponentScore());
    data->ResultSelf = RankSession::Result();
    data->ResultOpponent = Mirror(data->ResultSelf);

    // Stays at zero when there is no last game result, so the cells are still listed, each with a
    // score of 0.
    std::array<int32_t, 4> ownScores{};
    if (const Ref<Program::InGame::GameResult> played = Program::InGame::InGame::LastGameResult()) {
        // Lane and deck position share one index: the score of lane 2 goes to the cell in slot 2.
        for (int lane = 0; lane < 4; ++lane) ownScores[lane] = static_cast<int32_t>(played->GetChannelValue(ChannelValue::Score, lane));
    }
    const Ref<CellDeck> deck = CellDeck::IsOpened() ? CellDeck::EquippedDeck() : nullptr;
    data->CellsSelf = ConvertToCellData(deck ? deck->Slots() : List<Ref<CellItem>>(), ownScores);

    // One draw chooses the whole group, so the three ratios come from the same set and are not
    // mixed between the two.
    const bool first = Random::Shared().Value() < 0.5;
    const std::array<int64_t, 3> keys = first ? std::array<int64_t, 3>{ConfigCode::RANK_MODE_GROUP1_OPPONENT_CELL_1_SCORE,
                                                                        ConfigCode::RANK_MODE_GROUP1_OPPONENT_CELL_2_SCORE,
                                                                        ConfigCode::RANK_MODE_GROUP1_OPPONENT_CELL_3_SCORE}
                                              : std::array<int64_t, 3>{ConfigCode::RANK_MODE_GROUP2_OPPONENT_CELL_1_SCORE,
                                                                        ConfigCode::RANK_MODE_GROUP2_OPPONENT_CELL_2_SCORE,
                                                                        ConfigCode::RANK_MODE_GROUP2_OPPONENT_CELL_3_SCORE};
    std::array<double, 3> ratios{};
    // A quarter stands in for a ratio that is not configured; with none of them set, a score of
    // 1000 becomes 250 for each of the four.
    for (int i = 0; i < 3; ++i) ratios[i] = Config::GetDouble(keys[i], 0.25);
    data->CellsOpponent = ConvertToCellData(RankSession::Cells(), SplitScore(data->ScoreOpponent, ratios));
}

}
