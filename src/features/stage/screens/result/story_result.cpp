/*
 * Shows the outcome of the last story play and settles it, working from the start data and game
 * result that the play session left behind. OnOpen notes how the stage stood, fills the screen and
 * ends in CallComplete, where a win waits for the server's answer in OnComplete while a lost play
 * goes straight on. Both paths meet in FadeInThenDirect, which starts the reveal, or leaves at
 * once when there is no screen. From there a small state machine decides what a tap does:
 * Directing runs into WaitNext, Detail and Reward branch off from it, and GotoStage is the way
 * out. The stage's earlier state must be read before completion, because the achievements, the box
 * notice and the play report all depend on it.
 */
#include "features/stage/screens/result/story_result.h"
#include "features/stage/screens/result/play_report.h"

#include <cmath>

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/canvas_group.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_item.h"
#include "features/community/model/community_act_history.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/item.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/screens/result/result.h"
#include "features/stage/screens/stage.h"
#include "net/except_handler.h"
#include "play/session/in_game.h"
#include "runtime/format.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using namespace View::Content::StoryResult;
using Model::Domain::TextId;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using Model::Domain::Type::AchieveType;
using Model::Service::Implement::Analyst;
using Model::Service::Implement::ClientErrorLogHandler;
using Core::ExceptHandler;
using Model::Service::Content::Community::CommunityActHistoryController;
using Program::InGame::GameResult;
using View::UILocale;
using ItemType = ObtainingItem::ObtainItemType;
using JudgeType = Program::InGame::Note::JudgeType;
using FeverStatus = Program::InGame::FeverStatus;
using Records = Program::InGame::InGame;

namespace {

constexpr float FadeInSeconds = 0.35f;
constexpr const char* Highlight = "<color=#FF5562>{0}</color>";

// Gives an empty string while the locale tables are not opened, so a text can be built early
// without a lookup.
std::string Text(TextId id) { return Locale::IsOpened() ? Locale::Get(id, "") : std::string(); }

/// A text whose values are other texts, each coloured; looked up again whenever the language changes.
UILocale::Data Highlighted(TextId format, std::initializer_list<TextId> values) {
    // The ids are copied into a List because the lambda outlives this call, while the array behind
    // an initializer_list does not.
    const List<TextId> ids(values);
    return UILocale::Data(true, static_cast<int32_t>(ids.Count()), [format, ids](UILocale::Data& data) {
        data.text = UILocale::Value(format);
        data.format = true;
        // The callback runs again on a language change, so the old values must go first; otherwise
        // each run would append another set behind them.
        data.values->Clear();
        for (const TextId id : ids) data.values->Add(UILocale::Value(Format(Highlight, Text(id))));
    });
}

// Cuts toward zero, so 59.9 becomes 59. The value must fit an int32_t, since the cast is undefined
// outside that range.
int32_t Truncated(double value) { return static_cast<int32_t>(value); }

}

// A status without a case of its own falls to Lose_Hp, so a new ResultType would show the HP loss
// until it gets a case here.
StoryResult::ViewType StoryResult::ToViewType(ResultType status) {
    switch (status) {
        case ResultType::Success: return ViewType::Win;
        case ResultType::Fail_Score: return ViewType::Lose_Score;
        case ResultType::Stop: return ViewType::Quit;
        default: return ViewType::Lose_Hp;
    }
}

// Opening.

void StoryResult::OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) {
    ContentsResult::OnOpen(baseView, openArg);
    View::Common::TopView::Show(false, false);
    View::Common::TopView::SetLockLabel(true);
    // OnClose unregisters the same category, type and handler; the two calls must stay matched.
    Core::GlobalEventManager::Regist(Core::GlobalEvents::Category::System, Core::GlobalEvents::SystemType::NeedUpdate,
                                     {this, &StoryResult::SetNeedUpdate});

    SetState(State::Init);
    const Ref<Program::InGame::GameStartData>& start = Records::StartData();
    const Ref<Program::InGame::PlayGameInfo> info = start && start->myPlayer ? start->myPlayer->gameInfo : nullptr;
    stageItem = info ? StageItem::GetData(info->code) : nullptr;
    gameResult = Records::LastGameResult();
    // A missing game result counts as Stop, so IsWin() can be true only when gameResult is set.
    // CallComplete relies on this when it dereferences gameResult for a win.
    result = gameResult ? gameResult->ResultStatus() : ResultType::Stop;
    // Taken before CallComplete, since these flags must tell how things stood before this play.
    // They separate missions cleared earlier from those cleared now, and a first clear from a
    // replay.
    if (stageItem) {
        wasOpenBefore = stageItem->OpenState() == Model::Domain::Type::OpenType::Open;
        clearedStageBefore = stageItem->OpenState() == Model::Domain::Type::OpenType::Clear;
        for (int i = 0; i < 3; ++i) clearedBefore[i] = stageItem->GetMissionCleared(i);
    }
    const ViewType type = ToViewType(result);
    // A missing view still counts the play when IsUnseen() holds; otherwise the handler stops here
    // and CallComplete is not reached.
    if (!view) {
        // Without a screen the play counts all the same.
        if (IsUnseen()) CallComplete();
        return;
    }
    view->SetType(type);

    SetBackgroundView(type);
    SetTitleView();
    SetObjectiveView(type);
    SetAchievementsView();
    SetDetailView();
    view->SetMenuView(type);
    SetMusicView();

    view->BindEvent(View::Content::StoryResultView::Event::Touch_Next, {this, &StoryResult::OnTouchNext});
    view->BindEvent(View::Content::StoryResultView::Event::Touch_Detail, {this, &StoryResult::OnTouchDetail});
    // Comes last because a lost play starts the fade from inside this call, and by then the views
    // must be filled and the buttons bound.
    CallComplete();
}

// Only raises a flag, so an update announced during the reveal does not interrupt it;
// SetStateGotoStage reads the flag when the player leaves.
void StoryResult::SetNeedUpdate(const Core::EventValues&) { needUpdate = true; }

void StoryResult::SetBackgroundView(ViewType type) { view->SetBackgroundView(CreateBackgroundViewData(type)); }

BackgroundView::ViewData StoryResult::CreateBackgroundViewData(ViewType type) {
    BackgroundView::ViewData data;
    data.Type = type;
    // Win matches none of the branches and keeps the default texts. The ids in braces are added as
    // values in the order given, so that order has to suit the answer text they fill.
    if (type == ViewType::Lose_Score) {
        data.LocaleReporter = UILocale::Data(static_cast<TextId>(50002001));
        data.LocaleAnswerer = Highlighted(50002002, {50002003, 50002004});
    } else if (type == ViewType::Lose_Hp) {
        data.LocaleReporter = UILocale::Data(static_cast<TextId>(50002005));
        data.LocaleAnswerer = Highlighted(50002006, {50002007});
    } else if (type == ViewType::Quit) {
        data.LocaleReporter = UILocale::Data(static_cast<TextId>(50002008));
        data.LocaleAnswerer = Highlighted(50002009, {50002010});
    }
    return data;
}

void StoryResult::SetTitleView() {
    TitleView::ViewData data;
    if (stageItem) {
        const Ref<ChapterItem> chapter = stageItem->GetChapterItem();
        // A stage without a chapter row still gets a title, with 0 as the chapter number.
        data.LocaleChapter = UILocale::Data::Formatted(static_cast<TextId>(50001001),
                                                       chapter ? chapter->ChapterNumber() : 0);
        data.LocaleDifficult = UILocale::Data(MapItem::GetLocaleByDifficult(stageItem->GetDifficultType()));
    }
    view->SetTitleView(data);
}

void StoryResult::SetObjectiveView(ViewType type) {
    ObjectiveView::ViewData data;
    // Negative values are raised to 0 before the cast to unsigned; a ClearValue of -5 would
    // otherwise turn into 4294967291.
    data.TargetValue = stageItem ? static_cast<uint32_t>(std::max(0, stageItem->ClearValue())) : 0;
    const double score = gameResult ? gameResult->GetNormalValue(GameResult::NormalValueType::Score) : 0;
    data.ClearValue = static_cast<uint32_t>(std::max(0.0, score));
    data.Type = type;
    view->SetObjectiveView(data);
}

void StoryResult::SetAchievementsView() {
    if (!stageItem || !gameResult) return;
    const List<Ref<BonusMission>> missions = stageItem->BonusMission();
    if (missions.IsEmpty()) return;
    const GameResult::BonusMissionResult& played = gameResult->MissionResult();
    AchievementsView::ViewData data;
    // Stops at three because clearedBefore holds three entries, even if the stage lists more
    // missions.
    for (int i = 0; i < missions.Count() && i < 3; ++i) {
        const Ref<BonusMission>& mission = missions[i];
        if (!mission) continue;
        // The icon type is -1 when the mission has no asset model. IsCleared carries the state
        // before this play, so a mission cleared just now is still false here.
        data.MissionDatas.Add({.MissionType = mission->AssetModel() ? static_cast<int32_t>(mission->AssetModel()->iconType) : -1,
                               .IsCleared = clearedBefore[i],
                               .NameText = mission->Name(),
                               .DetailText = mission->Description(),
                               .IsClothesMission = mission->IsClothesMission(),
                               .IsCellMission = mission->IsCellMission()});
        // Splits old clears from new ones. With clearedBefore {true, false, false} and isClear
        // {true, true, false}, the count is 1 and the index list holds only 1: mission 0 was
        // cleared earlier, so clearing it again is not announced.
        if (clearedBefore[i]) ++data.CurrentAchievementsCount;
        else if (played.isClear[i]) data.CompleteAchievementsIndexs.Add(i);
    }
    view->SetAchievementsView(data);
}

void StoryResult::SetDetailView() {
    DetailView::ViewData data;
    data.RecordDatas = CreateRecordDatas(gameResult);
    data.CellDatas = CreateCellDatas();
    view->SetDetailView(data);
}

// The lines carry no labels, so their order is what tells them apart: four judge counts from
// Perfect to Miss, then combo, fever time, skill activations and HP. Keep the order when adding or
// changing a line.
List<UILocale::Data> StoryResult::CreateRecordDatas(const Ref<GameResult>& played) {
    List<UILocale::Data> records;
    if (!played) return records;
    for (const JudgeType judge : {JudgeType::Perfect, JudgeType::Great, JudgeType::Good, JudgeType::Miss}) {
        const int32_t count = Truncated(played->GetJudgeValue(GameResult::JudgeValueType::JudgeCount, judge));
        records.Add(UILocale::Data::Formatted(std::string("{0}"), count));
    }
    const double bestCombo = played->GetNormalValue(GameResult::NormalValueType::BestComboCount);
    const double notes = played->GetNormalValue(GameResult::NormalValueType::TotalNoteCount);
    const double misses = played->GetJudgeValue(GameResult::JudgeValueType::JudgeCount, JudgeType::Miss);
    // A combo that spans all notes without a miss is shown as a fixed text instead of a number.
    // With 500 notes and 0 misses, a best combo of 500 gives the text, while 499 gives "499".
    if (bestCombo >= notes && misses == 0) records.Add(UILocale::Data(static_cast<TextId>(50002106)));
    else records.Add(UILocale::Data::Formatted(std::string("{0}"), Truncated(bestCombo)));
    // Both fever kinds are added before the fraction is cut: 30.6 and 20.7 seconds make 51,
    // whereas cutting each one first would make 50.
    const double fever = played->GetFeverValue(GameResult::FeverValueType::PlayTime, FeverStatus::Fever) +
                         played->GetFeverValue(GameResult::FeverValueType::PlayTime, FeverStatus::SuperFever);
    records.Add(CreateFeverTime(Truncated(fever)));
    records.Add(UILocale::Data::Formatted(
        static_cast<TextId>(50002110), Truncated(played->GetNormalValue(GameResult::NormalValueType::ActivateSkillCount))));
    records.Add(UILocale::Data::Formatted(static_cast<TextId>(50002108), Format("{0:0.#}", played->HpRatio())));
    return records;
}

// Below a minute the text takes seconds alone, from a minute on it takes minutes and seconds: 59
// passes 59, 60 passes 1 and 0, and 125 passes 2 and 5.
UILocale::Data StoryResult::CreateFeverTime(int32_t totalSec) {
    if (totalSec < 60) return UILocale::Data::Formatted(static_cast<TextId>(50002112), totalSec);
    return UILocale::Data::Formatted(static_cast<TextId>(50002111), totalSec / 60, totalSec % 60);
}

// Gives all four lanes or none. Each failure is logged and leaves an empty list, and the rest of
// the detail view is filled all the same.
List<CellInfoView::ViewData> StoryResult::CreateCellDatas() const {
    List<CellInfoView::ViewData> cells;
    const Ref<Program::InGame::GameStartData>& start = Records::StartData();
    if (!start || !start->myPlayer) {
        ClientErrorLogHandler::OnErrorLog(ErrorCode::StageResult_CreateCellDatas_Null_CellItems);
        return cells;
    }
    for (int lane = 0; lane < 4; ++lane) {
        const int64_t code = start->myPlayer->Cell(lane).code;
        // A negative code marks a lane with no cell to look up; it ends in the same error as a
        // code whose row is not found.
        const Ref<CellItem> item = code >= 0 ? CellItem::GetData(code) : nullptr;
        if (!item || !item->Cell()) {
            ClientErrorLogHandler::OnErrorLog(ErrorCode::StageResult_CreateCellDatas_Null_CellItem, lane);
            // Returns a fresh empty list rather than the lanes gathered so far, so the view does
            // not get a partial team.
            return {};
        }
        const Ref<Cell>& cell = item->Cell();
        CellInfoView::ViewData data;
        // A cell without a skill is valid here: it takes the Normal family and an empty skill
        // text.
        data.FrameData = {.Icon = cell->CdnSpriteLarge(),
                          .GradeType = cell->GradeType(),
                          .FamilyType = cell->Skill() ? cell->Skill()->FamilyType() : Model::Domain::Type::FamilyType::Normal};
        data.LocaleName = UILocale::Data(cell->NameCode());
        data.LocaleSkill = cell->Skill() ? UILocale::Data(cell->Skill()->DescriptionCode()) : UILocale::Data::Empty();
        const double score =
            gameResult ? gameResult->GetChannelValue(GameResult::ChannelValueType::Score, lane) : 0;
        // Clamped before the cast, since converting a negative double to an unsigned type is
        // undefined.
        data.Score = static_cast<uint32_t>(std::max(0.0, score));
        data.Hp = item->GetHp();
        cells.Add(std::move(data));
    }
    return cells;
}

void StoryResult::SetMusicView() {
    const Ref<Music> music = stageItem ? stageItem->GetMusic() : nullptr;
    if (!music || !view->MusicView()) return;
    view->MusicView()->SetDatas(UILocale::Data::Formatted(std::string("{0} - {1}"),
                                                           UILocale::Value(music->ArtistLocale()),
                                                           UILocale::Value(music->TitleLocale())));
}

// Completion.

void StoryResult::CallComplete() {
    // Without the stage there is nothing to count the play against, so the error dialog takes over
    // before any cache change, report or fade.
    if (!stageItem) {
        ExceptHandler::SystemExcept(ErrorCode::StageResult_CallComplete_CurrentStage_Null);
        return;
    }
    if (!IsWin()) {
        // A lost play is not reported: the next start replaces its session on the server.
        ChapterItem::Cache().SetStreakLoseCount(stageItem->Code(), false);
        ChapterItem::Cache().Save();
        FadeInThenDirect();
        // Nothing was won: no gold, no coupons, and -1, the code that stands for no box throughout
        // this class.
        SendAnalyst_Result(0, 0, -1);
        return;
    }
    const GameResult::BonusMissionResult& missions = gameResult->MissionResult();
    const List<double> missionValues{missions.value[0], missions.value[1], missions.value[2]};
    // No fade starts on this path until OnComplete runs, so the reveal cannot begin before the
    // rewards are known.
    StageItem::HttpComplete(Truncated(gameResult->GetNormalValue(GameResult::NormalValueType::Score)), missionValues,
                            gameResult->ObtainedGold(), {this, &StoryResult::OnComplete});
}

void StoryResult::OnComplete(StageItem::HttpResult httpResult, Ref<ObtainTransaction> transaction) {
    // The answer may come after the handler has stopped. OnClose has then cleared stageItem, which
    // is dereferenced below.
    if (!IsRunning()) return;
    // The lambda captures the code alone and not this, so the dialog does not depend on the
    // handler once the fade is over. Nothing below runs for a refused play: the streak, the
    // missions and the history stay as they were.
    if (httpResult != StageItem::HttpResult::OK) {
        // The play was refused: there is nothing to reveal, so the screen comes up under the error that leads on.
        View::Fade::In(FadeInSeconds, [code = static_cast<int32_t>(httpResult)] {
            Result::SystemExcept(ErrorCode::StageResult_HttpComplete_Invalid_Result, code);
        });
        return;
    }
    ChapterItem::Cache().SetStreakLoseCount(stageItem->Code(), true);
    ChapterItem::Cache().Save();
    AchieveMission::SetUpdateDirty(AchieveType::TakeCell);
    AchieveMission::SetUpdateDirty(AchieveType::CollectCell);
    CommunityActHistoryController::AppendData(Model::Domain::Type::CommunityTendencyType::Gaming,
                                              Model::Domain::Type::CommunityActDetailType::GamingStoryClear);
    const Rewards rewards = CalculateObtainingItems(transaction);
    // Faulty rewards do not stop the flow here. What could be read is reported and shown, and the
    // error comes up at the next step: on the Next tap, or in FadeInThenDirect when there is no
    // screen.
    errorCode = rewards.errorCode;
    SendAnalyst_Result(rewards.gold, rewards.fashionCoupon, rewards.boxCode);
    // Filled before the fade starts, since SetStateReward only plays the view and passes it no
    // data.
    if (view) SetRewardView(rewards.gold, rewards.fashionCoupon, rewards.boxCode);
    FadeInThenDirect();
}

void StoryResult::FadeInThenDirect() {
    // Without a screen there is nothing to reveal: the player goes on as the last Next would take her.
    if (IsUnseen()) {
        // Makes the same choice as OnTouchNext: a win with inconsistent rewards ends in the error
        // dialog instead of the stage page.
        if (IsWin() && errorCode != ErrorCode::None) return ExceptHandler::SystemExcept(errorCode);
        return SetStateGotoStage();
    }
    // Only a screen still open goes on.
    View::Fade::In(FadeInSeconds, {this, [this] {
                                       if (view) SetStateDirecting();
                                   }});
}

// Adds up gold and coupons over all their items, so 100 and 50 gold give 150, but keeps a single
// box code, the last one read. A fault is noted and the loop goes on, so the sound items still
// count and a later fault replaces an earlier one.
StoryResult::Rewards StoryResult::CalculateObtainingItems(const Ref<ObtainTransaction>& transaction) {
    Rewards rewards;
    if (!transaction) {
        rewards.errorCode = ErrorCode::StageResult_CalculateObtainingItems_Null_Items;
        return rewards;
    }
    for (const auto& [type, list] : transaction->Lists()) {
        // Other kinds are passed over before the empty check, so an empty list of a kind that the
        // screen does not show is no error.
        if (type != ItemType::Gold && type != ItemType::FashionCoupon && type != ItemType::ParcelBox) continue;
        if (list.IsEmpty()) {
            rewards.errorCode = ErrorCode::StageResult_CalculateObtainingItems_Null_List;
            continue;
        }
        for (const Ref<ObtainingItem::ObtainItem>& item : list) {
            if (!item) {
                rewards.errorCode = ErrorCode::StageResult_CalculateObtainingItems_Null_Item;
                continue;
            }
            switch (type) {
                case ItemType::ParcelBox: {
                    const Ref<ObtainingItem::ObtainParcelBox> box = item.As<ObtainingItem::ObtainParcelBox>();
                    // On either fault boxCode keeps the value it had, which is -1 unless an
                    // earlier box was read.
                    if (!box) rewards.errorCode = ErrorCode::StageResult_CalculateObtainingItems_Null_ParcelBox;
                    else if (!box->box) rewards.errorCode = ErrorCode::StageResult_CalculateObtainingItems_Null_ParcelBoxItem;
                    else rewards.boxCode = box->box->code;
                    break;
                }
                case ItemType::FashionCoupon: rewards.fashionCoupon += item->quantity; break;
                // The default is gold only because the filter above lets three kinds through; a
                // kind added there needs its own case, or its quantity would be counted as gold.
                default: rewards.gold += item->quantity; break;
            }
        }
    }
    return rewards;
}

RewardView::ViewData StoryResult::CreateRewardViewData(int32_t gold, int32_t fashionCoupon, int64_t boxCode,
                                                       NoBoxReason why) {
    RewardView::ViewData data;
    std::optional<RewardSlotView::ViewData> box;
    // A box whose row is not found still takes its slot, with no sprite and an empty text, so the
    // player sees that something was won.
    if (boxCode != -1) {
        const Ref<ParcelBox> row = ParcelBox::GetData(boxCode);
        box = RewardSlotView::ViewData{.CdnSprite = row ? row->CdnSprite() : nullptr,
                                       .Locale = row ? UILocale::Data(row->GradeLocale()) : UILocale::Data::Empty(),
                                       .Value = 1};
    }
    // Added even when empty: the position in the list says which slot it is, so skipping it would
    // move the gold into the box's place.
    data.Datas.Add(box);
    data.Datas.Add(RewardSlotView::ViewData{.CdnSprite = Item::GetCurrencySprite(Model::Domain::Type::ItemType::Gold, gold),
                                            .Locale = UILocale::Data(static_cast<TextId>(60002200)),
                                            .Value = static_cast<uint32_t>(std::max(0, gold))});
    std::optional<RewardSlotView::ViewData> coupons;
    if (fashionCoupon >= 1) {
        coupons = RewardSlotView::ViewData{
            .CdnSprite = Item::GetCurrencySprite(Model::Domain::Type::ItemType::FashionCoupon, fashionCoupon),
            .Locale = UILocale::Data(static_cast<TextId>(60002204)),
            .Value = static_cast<uint32_t>(fashionCoupon)};
    }
    data.Datas.Add(coupons);
    // The notice: the box line, large, with its key word highlighted.
    if (why == NoBoxReason::None) {
        data.Locale = UILocale::Data(std::string());
        return data;
    }
    // None has already returned, which leaves Replay as the other case. A further reason added to
    // the enum would show the replay texts unless it is handled here.
    const bool full = why == NoBoxReason::SlotsFull;
    const TextId body = full ? Codes::STAGE_RESULT_FULLBOX_3 : Codes::STAGE_RESULT_REPLAY_BOX_3;
    const TextId head = full ? Codes::STAGE_RESULT_FULLBOX_1 : Codes::STAGE_RESULT_REPLAY_BOX_1;
    const TextId word = full ? Codes::STAGE_RESULT_FULLBOX_2 : Codes::STAGE_RESULT_REPLAY_BOX_2;
    // Captures text ids, not strings, so each run of the callback looks the words up in the
    // current language.
    data.Locale = UILocale::Data(true, 1, [body, head, word](UILocale::Data& notice) {
        notice.text = UILocale::Value(body);
        notice.format = true;
        // Formatted twice on purpose: the first pass wraps the head text and leaves its own
        // placeholder open, the second puts the coloured word there. A head of "Box {0}" becomes
        // "<size=62>Box {0}</size>", and the word then lands inside the large line. The result is
        // the single value of the body text.
        const std::string line = Format("<size=62>{0}</size>", Text(head));
        notice.values->Clear();
        notice.values->Add(UILocale::Value(Format(line, Format(Highlight, Text(word)))));
    });
    return data;
}

// The order of the tests matters. A won box comes first, since that box may itself have filled the
// last slot. An earlier clear comes before full slots, so (-1, true, true) gives Replay and (-1,
// false, true) gives SlotsFull.
StoryResult::NoBoxReason StoryResult::NoBoxReasonOf(int64_t boxCode, bool clearedBefore, bool slotsFull) {
    if (boxCode != -1) return NoBoxReason::None;
    if (clearedBefore) return NoBoxReason::Replay;
    return slotsFull ? NoBoxReason::SlotsFull : NoBoxReason::None;
}

void StoryResult::SetRewardView(int32_t gold, int32_t fashionCoupon, int64_t boxCode) {
    // Slots that are not opened are not asked and count as not full, so a missing box then gets no
    // full-slots notice.
    const bool slotsFull = ParcelBoxSlot::IsOpened() && ParcelBoxSlot::IsFull();
    view->SetRewardView(
        CreateRewardViewData(gold, fashionCoupon, boxCode, NoBoxReasonOf(boxCode, clearedStageBefore, slotsFull)));
}

// Used for won and lost plays alike; does nothing without a stage or a game result.
void StoryResult::SendAnalyst_Result(int32_t rewardGold, int32_t rewardFashionCoupon, int64_t rewardItemCode) {
    if (!gameResult || !stageItem) return;
    Analyst::Play play = PlayReportOf(*gameResult, Records::StartData(), IsWin());

    Analyst::StoryPlay story;
    // The test covers both conditions: -1 goes out only for a win on a stage that stood Open
    // before, and 0 for a loss or for a win on a stage in another state.
    story.eventId = IsWin() && wasOpenBefore ? -1 : 0;
    story.chapterId = stageItem->GetStage() ? stageItem->GetStage()->ChapterId() : 0;
    story.stageId = stageItem->Code();
    story.difficulty = stageItem->GetDifficultType();
    story.continueCount = gameResult->Revive().reviveCount;
    const GameResult::BonusMissionResult& missions = gameResult->MissionResult();
    for (int i = 0; i < 3; ++i) {
        story.bonusMissionIds[i] = static_cast<int32_t>(missions.code[i]);
        // Counts only a mission cleared for the first time; one that was already clear is sent as
        // false even when this play met it again.
        story.bonusMissionSuccesses[i] = missions.isClear[i] && !missions.alreadyClear[i];
    }
    story.rewardGoldAmount = rewardGold;
    story.rewardItemId = rewardItemCode;
    Analyst::IngameStory(play, story);
    // Gains are reported apart from the play and only when positive, so a lost play, which passes
    // zeros, sends neither.
    if (rewardGold > 0) Analyst::GetGold(Model::Domain::Type::AnalystGainReason::StageClear, rewardGold);
    if (rewardFashionCoupon > 0) {
        Analyst::GetFashionCoupon(Model::Domain::Type::AnalystGainReason::StageClear, rewardFashionCoupon);
    }
}

// States and buttons.

void StoryResult::SetStateDirecting() {
    // The state setters return when their state is already current, so a repeated call does not
    // start the animation a second time.
    if (IsCurrentState(State::Directing)) return;
    SetState(State::Directing);
    if (view) view->PlayFirst({this, &StoryResult::SetStateWaitNext});
}

// The one state in which both buttons act: Next goes on and Detail opens the details.
void StoryResult::SetStateWaitNext() {
    if (IsCurrentState(State::WaitNext)) return;
    SetState(State::WaitNext);
}

void StoryResult::SetStateDetail() {
    if (IsCurrentState(State::Detail)) return;
    SetState(State::Detail);
    // After a win the rewards are still to come, so the flow returns to WaitNext. A lost play has
    // none and moves to Done, where Detail no longer answers and Next leaves.
    if (view) view->PlayDetail({this, [this] { IsWin() ? SetStateWaitNext() : SetStateDone(); }});
}

// Entered from OnTouchNext alone, for a win whose rewards showed no error.
void StoryResult::SetStateReward() {
    if (IsCurrentState(State::Reward)) return;
    SetState(State::Reward);
    if (view) view->PlaySecond({this, &StoryResult::SetStateDone});
}

void StoryResult::SetStateDone() {
    if (IsCurrentState(State::Done)) return;
    SetState(State::Done);
}

void StoryResult::SetStateGotoStage() {
    // Keeps a second tap from starting another fade and opening the stage page twice.
    if (IsCurrentState(State::GotoStage)) return;
    SetState(State::GotoStage);
    if (view && view->Group()) view->Group()->SetInteractable(false);
    // A pending update replaces the way to the stage page, and the return keeps the two exits from
    // both running.
    if (needUpdate) {
        ExceptHandler::AssetUpdatedExcept();
        return;
    }
    // TellUnseen() is evaluated now, while the handler is still open, and its result travels in
    // the capture; the callback itself does not use the handler.
    View::FadeHelper::ShowTipFade(View::Fade::DEFAULT_OUT_TIME, [told = TellUnseen()] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Presents::Stage>(), Core::Present::LoadRuleData::FlushGarbage,
                                       {}, told);
    });
}

// The state decides what a tap does. During Directing, Detail and Reward it only plays the sound,
// so an animation cannot be skipped or its follow-up state overtaken.
void StoryResult::OnTouchNext() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (IsCurrentState(State::WaitNext)) {
        if (!IsWin()) return SetStateGotoStage();
        if (errorCode == ErrorCode::None) return SetStateReward();
        ExceptHandler::SystemExcept(errorCode);
        // The state stays WaitNext behind the dialog, so input is switched off; otherwise another
        // tap would raise the same error again.
        if (view && view->Group()) view->Group()->SetInteractable(false);
    } else if (IsCurrentState(State::Done)) {
        SetStateGotoStage();
    }
}

void StoryResult::OnTouchDetail() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (IsCurrentState(State::WaitNext)) SetStateDetail();
}

// Closing.

void StoryResult::OnClose(const Core::PresentType& nextPresent) {
    Core::GlobalEventManager::Unregist(Core::GlobalEvents::Category::System,
                                       Core::GlobalEvents::SystemType::NeedUpdate, {this, &StoryResult::SetNeedUpdate});
    // The top bar hidden in OnOpen comes back only when another page follows; with an empty
    // nextPresent it is left as it is.
    if (nextPresent) {
        View::Common::TopView::Show(true, false);
        View::Common::TopView::SetLockLabel(false);
    }
    // From here on stageItem and gameResult are null, so a late callback must check that the
    // handler is still running before it uses them, as OnComplete does.
    stageItem = nullptr;
    gameResult = nullptr;
    ContentsResult::OnClose(nextPresent);
}

}
