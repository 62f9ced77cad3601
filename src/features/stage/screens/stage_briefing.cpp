/*
 * Fills the briefing panel for the chosen stage and answers its touches. SetBriefingView gathers
 * the current chapter, map, stage and equipped deck into one view data, and stores a refresher for
 * each cell mission in cellMissionRefreshers. RefreshMissionNRecommend later runs those refreshers
 * on an event, so the mission slots follow the deck without the whole panel being rebuilt. Cell
 * missions are judged against the deck, clothes missions against the outfit the dress room keeps
 * for them. From here the player goes on to the play, the cell picker, the story or the dress
 * room.
 */
#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/popups/cell_inventory_pop.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/dressroom/screens/page/dressroom.h"
#include "content/services/locale.h"
#include "features/player/model/account.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/model/stage.h"
#include "features/stage/screens/stage.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "features/stage/screens/views/briefing_view.h"
#include "net/except_handler.h"
#include "play/session/game_start_data.h"
#include "play/skills/cell_skill_rules.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/toast.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Content::BriefingView;
using View::Content::Briefing::MissionSlotView;
using View::Content::Briefing::MissionView;
using View::UILocale;

namespace {

/// Whether the mission's condition holds for the deck as it is now, before any play.
bool CheckWithDeck(const BonusMission& mission, const Ref<CellDeck>& deck) {
    // Empty deck slots keep their default entry, so a cell holds its position: cells in slots 0
    // and 2 fill cells[0] and cells[2] and leave cells[1] blank. The array has room for four, so a
    // fifth slot is not read.
    std::array<Program::InGame::PlayCell, 4> cells{};
    if (deck) {
        for (int i = 0; i < deck->Slots().Count() && i < 4; ++i) {
            if (const Ref<CellItem>& item = deck->Slots()[i]; item && item->Cell()) {
                cells[i] = {item->Code(), item->GetHp(), item->GetScore(), item->Cell()->Skill()};
            }
        }
    }
    // The parameter points at the local array, so it must not be kept beyond this function. Only
    // the answer of Check matters here; the amount it writes to `reached` is dropped.
    Program::InGame::SkillCheckParam param;
    param.cells = &cells;
    double reached = 0;
    return MakeRef<Program::InGame::CellSkillRules>()->Check(mission.Condition(), param, reached);
}

/// A dress mission is judged on the look that the dress room keeps for the bonus missions, which the play will wear;
/// the play's rules read it from the play's own data, which a briefing does not have yet.
bool CheckWithMissionOutfit(const BonusMission& mission) {
    using Helper = ClothesSlot::TriggerHelper;
    using Kind = Model::Domain::Type::SkillConditionType;
    // The first condition alone decides. Its compare value is a code, a parts type, a style or a
    // hash tag, depending on the condition's type. With no condition, or while the clothes slots
    // are not opened, the mission counts as not satisfied.
    const auto& items = mission.Condition().Conditions();
    if (items.IsEmpty() || !ClothesSlot::IsOpened()) return false;
    const ClothesSlot* slot = ClothesSlot::GetBonusMissionSlot().Get();
    const double number = items[0].CompareValue().GetNumber();
    // Casting a double outside the range of int64_t is undefined, and the largest int64_t is about
    // 9.22e18, so the bound sits just below it. The test is a negated "less than" because NaN
    // fails every comparison: it is turned away here, while a plain ">=" test would let it through
    // to the cast.
    if (!(std::abs(number) < 9.2e18)) return false;
    const auto value = static_cast<int64_t>(number);
    switch (items[0].ConditionType()) {
        case Kind::ScClothesCode: return Helper::EquippedClothes(value, slot);
        case Kind::ScClothesPartsNotDefault:
            return Helper::EquippedClothesNotDefaultParts(static_cast<Clothes::PartsType>(value), slot);
        case Kind::ScClothesStyle: return Helper::EquippedClothesHasStyle(static_cast<Clothes::StyleType>(value), slot);
        case Kind::ScClothesHashTag: return Helper::EquippedClothesHasHashTag(value, slot);
        default: return false;
    }
}

}

// The two change buttons belong to the nested mission view, so they are bound there and not on the
// briefing itself. Back and Story change the state at once; Start goes through OnTouchStart, which
// can still refuse.
void Stage::InitBriefingView() {
    const Handle<BriefingView> briefing = BriefingPanel();
    briefing->BindEvent(BriefingView::Event::Touch_Back, {this, [this] {
                            BuiltInAudio::Play(BuiltInAudio::ReturnButton);
                            SetStateSelectStage(true);
                        }});
    briefing->BindEvent(BriefingView::Event::Touch_Start, {this, &Stage::OnTouchStart});
    briefing->BindEvent(BriefingView::Event::Touch_Story, {this, [this] {
                            BuiltInAudio::Play(BuiltInAudio::NormalButton);
                            SetStateStory(true);
                        }});
    briefing->MissionView()->BindEvent(MissionView::Event::Touch_ChangeCell, {this, &Stage::OnTouchChangeCell});
    briefing->MissionView()->BindEvent(MissionView::Event::Touch_ChangeClothes, {this, &Stage::OnTouchChangeClothes});
}

// One CellEquip serves both the deck shown on the briefing and the picker, so the two work on the
// same object. It is opened on the panel first and then handed to the picker.
void Stage::InitCellInventoryView() {
    equip = MakeRef<Helper::CellEquip>();
    equip->Open(BriefingPanel()->EquippedInfoView());
    // A card of the briefing's deck opens the picker, as the mission panel's change button does.
    equip->BindCardEvent(0, {this, [](int32_t) { PopupController::CellInventoryPop::Show(); }});
    PopupController::CellInventoryPop::Open(equip);
    PopupController::CellInventoryPop::Init();
}

// A play needs at least one ticket. With 0 the currency popup appears and the state stays as it
// is; with 1 or more the page moves on to Next.
void Stage::OnTouchStart() {
    BuiltInAudio::Play(BuiltInAudio::GameStart);
    if (Account::Ticket() < 1) {
        PopupController::NeedMoreCurrencyPop::Show(Model::Domain::Type::ItemType::Ticket);
        return;
    }
    SetStateNext();
}

// A touch that arrives in another state, or before a stage and chapter are set, is dropped without
// a sound.
void Stage::OnTouchChangeCell() {
    if (CurrentState() != State::Briefing || !currentStageItem || !currentChapterItem) return;
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    PopupController::CellInventoryPop::Show();
}

void Stage::OnTouchChangeClothes() {
    if (CurrentState() != State::Briefing || !currentStageItem || !currentChapterItem) return;
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // Codes go along for the way back, while the label is built from the chapter and stage
    // numbers. They come from different getters and can't stand in for each other.
    Dressroom::OpenArg arg{.openState = Dressroom::State::MissionMode,
                           .chapterCodeToBack = currentChapterItem->Code(),
                           .stageCodeToBack = currentStageItem->Code(),
                           .localeChapterAndStage = UILocale::Data::Formatted(
                               TextId(Model::Domain::Code::LocaleCode::Codes::DRESSROOM_STAGE),
                               std::to_string(currentChapterItem->ChapterNumber()),
                               std::to_string(currentStageItem->StageNumber()))};
    // Only the kind of mission is tested, so clothes missions already cleared go along too.
    for (const Ref<BonusMission>& mission : currentStageItem->BonusMission()) {
        if (mission && mission->IsClothesMission()) arg.missions.Add(mission);
    }
    // Input goes off before the fade starts, so a second touch can't begin another change of page
    // while it runs. The callback holds its own copy of `arg` and so doesn't depend on this
    // method's locals.
    SetInteractable(false);
    View::FadeHelper::ShowTipFade(0.35f, [arg] {
        Core::Present::OpenNextPresent(Core::PresentType::Of<Dressroom>(), LoadRuleData::FlushGarbage, arg);
    });
}

void Stage::SetBriefingView() {
    // Both lists are emptied before the checks below, so an early return leaves no refresher of an
    // earlier stage behind. They belong together, since each refresher holds an index into
    // missionDatas.
    cellMissionRefreshers.Clear();
    missionDatas.Clear();
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    // A missing deck is raised as a system error, while a missing stage, map or chapter just
    // leaves the panel as it was.
    if (!deck) return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::Stage_SetBriefingView_EquippedDeck_Null);
    if (!currentStageItem || !currentMapItem || !currentChapterItem) return;
    const List<Ref<BonusMission>> missions = currentStageItem->BonusMission();
    for (int i = 0; i < missions.Count(); ++i) {
        const Ref<BonusMission>& mission = missions[i];
        if (!mission) continue;
        MissionSlotView::ViewData entry;
        // A mission without an asset model falls back to icon type 0.
        entry.MissionType = mission->AssetModel() ? static_cast<int>(mission->AssetModel()->iconType) : 0;
        entry.IsCleared = currentStageItem->GetMissionCleared(i);
        entry.NameText = mission->Name();
        entry.DetailText = mission->Description();
        if (mission->IsClothesMission()) {
            entry.IsClothesMission = true;
            entry.IsSatisfiedClothesMission = CheckWithMissionOutfit(*mission);
            // A cleared mission asks for no change, even when the present outfit would fail it.
            entry.IsNeedChange = !entry.IsCleared && !entry.IsSatisfiedClothesMission;
        } else if (mission->IsCellMission()) {
            entry.IsCellMission = true;
            entry.IsSatisfiedCellMission = CheckWithDeck(*mission, deck);
            entry.IsNeedChange = !entry.IsCleared && !entry.IsSatisfiedCellMission;
            // This is the place the entry is about to get in missionDatas, which can differ from
            // `i` because null missions are skipped: for missions A, null, C the last has i = 2
            // but slot 1. The cleared flag is asked for with `i`, the stage's own mission index.
            const int slot = missionDatas.Count();
            // Everything that may have changed is looked up again when the refresher runs: the
            // deck is fetched anew, and the panel, the data index and the slot view are checked
            // before use.
            cellMissionRefreshers.Add({this, [this, mission, slot] {
                const Handle<BriefingView> briefing = BriefingPanel();
                if (slot >= missionDatas.Count() || !briefing) return;
                MissionSlotView::ViewData& data = missionDatas[slot];
                data.IsSatisfiedCellMission = CheckWithDeck(*mission, CellDeck::EquippedDeck());
                data.IsNeedChange = data.IsCellMission && !data.IsSatisfiedCellMission;
                const auto& slots = briefing->MissionView()->MissionSlotList();
                if (slot < slots.Count() && slots[slot]) slots[slot]->SetView(data);
            }});
        }
        missionDatas.Add(entry);
    }
    BriefingView::ViewData data;
    data.localeChapter = UILocale::Data::Formatted(TextId(50001001), currentChapterItem->ChapterNumber());
    data.localeDifficult = UILocale::Data(MapItem::GetLocaleByDifficult(currentMapItem->MapLevelType()));
    for (auto family : currentStageItem->AppearFamilySet()) data.appearSet.insert(family);
    for (auto family : deck->HasFamilySet()) data.hasSet.insert(family);
    data.clearValue = currentStageItem->ClearValue();
    data.achievementCount = currentStageItem->AchievementCount();
    data.missionDataList = missionDatas;
    // A stage may have no music; then the label stays unset and no preview is started below.
    if (const Ref<Music>& music = currentStageItem->GetMusic()) {
        data.localeMusic = UILocale::Data::Formatted(std::string("{0} - {1}"), static_cast<UILocale::Codes>(music->ArtistLocale()),
                                                     static_cast<UILocale::Codes>(music->TitleLocale()));
    }
    BriefingPanel()->SetView(data);
    if (const Ref<Music>& music = currentStageItem->GetMusic()) PrelisteningManager::Play(music->Code());
}

void Stage::RefreshMissionNRecommend(const EventValues&) {
    if (CurrentState() != State::Briefing) return;
    const Ref<CellDeck> deck = CellDeck::EquippedDeck();
    if (!deck) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Stage_RefreshMissionNRecommend_Null_EquippedDeck);
    // The set is rebuilt from the whole deck, so a family also disappears when its last cell is
    // taken out.
    View::Content::Briefing::FamilySet families;
    for (auto family : deck->HasFamilySet()) families.insert(family);
    BriefingPanel()->StageInfoView()->SetHasFamily(families);
    for (const Delegate<void()>& refresher : cellMissionRefreshers) {
        // An empty delegate is reported and skipped, so one bad entry doesn't keep the missions
        // after it from being refreshed.
        if (!refresher) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Stage_RefreshMissionNRecommend_Null_Refresher);
            continue;
        }
        refresher();
    }
}

}
