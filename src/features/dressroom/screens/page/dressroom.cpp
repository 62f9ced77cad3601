// The lobby first: its views name a Common namespace that the stage views' one would hide.
#include "features/lobby/screens/lobby.h"
#include "features/dressroom/screens/page/dressroom.h"

#include "audio/builtin/built_in_audio.h"
#include "content/files/www_file.h"
#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/app_impl.h"
#include "core/events/broker.h"
#include "engine/assets/resources.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/dressroom/screens/list/list_view_clothes.h"
#include "features/dressroom/screens/slots/clothes_slot_list_pop.h"
#include "features/player/model/buffs/buff.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/tutorial_controller.h"
#include "features/stage/screens/stage.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "popup/input/input_field_pop.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/toast.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/common/topbar/top_view.h"
#include "widgets/common/touch/touch_sensors.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::TutorialCode;
using Model::Service::Implement::AppImpl;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::ClothesInfoPop;
using PopupController::ClothesInfoPopView;
using PopupController::ClothesSlotListPop;
using PopupController::ClothesSlotListPopView;
using PopupController::InputFieldPop;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;
using PopupController::SystemPopIconType;
using PopupController::SystemPopResult;
using View::UILocale;
using MainEvent = View::Content::Dressroom::MainView::Event;
using TopEvent = View::Content::Dressroom::TopView::Event;
using BottomEvent = View::Content::Dressroom::BottomView::Event;
using ListEvent = View::Content::Dressroom::ListView::ListViewClothes::Event;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using TextId = Model::Domain::TextId;

REGISTER_PRESENT(Dressroom);

namespace {
// Shared by the fade-in on opening and the fade that leads to the next screen.
constexpr float FadeSeconds = 0.35f;
// Steps count from 0.
constexpr int TutorialPieceStep = 1;
constexpr int64_t PieceWords = 74600002;
// A mission's piece may not be hers yet, so these words promise no try-on.
constexpr int64_t MissionPieceWords = 74600003;

std::string Text(Codes code) { return Locale::Get(static_cast<int64_t>(code), ""); }
}

Ref<Dressroom> Dressroom::Current() { return Core::Present::CurrentPresent().As<Dressroom>(); }

// Opening.

void Dressroom::OnOpen(const Any& arg) {
    ContentsPresent::OnOpen(arg);
    // Touches on the page stay off until the fade-in has ended and the guide has been set up.
    if (view->Group()) view->Group()->SetInteractable(false);
    // Without an argument of this type the page opens in normal mode, and leaving leads to the
    // lobby.
    if (arg.Is<OpenArg>()) openArg = arg.As<OpenArg>();
    View::UILocaleManager::Clear();
    OnOpenLastStep();
    RegistEvents(true);
}

void Dressroom::OnOpenLastStep() {
    listViewCategory = Category::Hair;
    listViewType = ViewType::OneRow;
    // The state is set before anything is drawn, because Refresh picks the outfit slot by mode.
    SetState(openArg ? openArg->openState : State::NormalMode);
    const Handle<View::Content::Dressroom::TopView> top = view->TopView();
    if (InMissionMode()) {
        // Mission mode comes from openArg itself, so it is there to be read. The missions are set
        // before Refresh, which also refreshes the mission info, and before the guide asks for the
        // missions' piece.
        missions.SetMissions(openArg->missions);
        bonusMissionClothesSlotIndex = ClothesSlot::GetSelectedSequence();
        top->RefreshLocale(UILocale::Data(static_cast<TextId>(Codes::DRESSROOM_BUFF)));
        top->RefreshMissionMode(openArg->localeChapterAndStage);
    } else if (CurrentState() == State::NormalMode) {
        top->RefreshLocale(UILocale::Data(static_cast<TextId>(Codes::DRESSROOM_BUFF)));
        view->MainView()->RefreshNormalMode();
    }
    Refresh();

    // The pops are opened ahead of BindEvents, which binds handlers on the piece card and the slot
    // list. OnClose closes them again.
    ClothesInfoPop::Open(false, false);
    ClothesSlotListPop::Open(false, false);
    InputFieldPop::Open();
    if (!SystemPop::IsOpened()) SystemPop::OpenForGame();
    BindEvents();
    View::Common::TopView::Show(true, false);
    // The page may be gone by the time the fade ends, hence the check of the view. The guide is
    // started first and input is given back last, so no tap gets in before the guide is in place.
    View::Fade::In(FadeSeconds, {this, [this] {
                                     if (!view) return;
                                     StartConditionalTutorial();
                                     if (view->Group()) view->Group()->SetInteractable(true);
                                     AppImpl::SetEnableInput(true);
                                 }});
}

// Connects the page's views and pops to its handlers. The view, the piece card and the slot list
// must be open by now.
void Dressroom::BindEvents() {
    const auto top = view->TopView();
    top->BindEvent(TopEvent::ClickButtonBack, {this, &Dressroom::OnClickBack});
    top->BindEvent(TopEvent::ClickButtonClothesSlotName, {this, &Dressroom::OnClickButtonClothesSlotName});
    top->BindEvent(TopEvent::ClickButtonBuffInfo, {this, [this] {
                       BuiltInAudio::Play(BuiltInAudio::NormalButton);
                       ToggleBuffInfo();
                   }});
    const auto main = view->MainView();
    main->BindEvent(MainEvent::ClickButtonUndo, {this, &Dressroom::OnClickButtonUndo});
    main->BindEvent(MainEvent::ClickButtonOK, {this, &Dressroom::OnClickButtonSave});
    main->BindEvent(MainEvent::ClickButtonClothesSlot, {this, &Dressroom::OnClickButtonClothesSlot});
    main->BindEvent(MainEvent::ClickButtonFashionMall, {this, &Dressroom::OnClickButtonFashionMall});
    main->BindEvent(MainEvent::ClickButtonShareClothesSlotToCommunity,
                    {this, &Dressroom::OnClickButtonShareClothesSlotToCommunity});
    main->BindEvent(MainEvent::ResetWearing, {this, &Dressroom::OnResetWearing});
    const auto bottom = view->BottomView();
    bottom->BindEvent(BottomEvent::ClickCategoryButton, {this, &Dressroom::OnClickCategoryButton});
    bottom->BindEvent(BottomEvent::ClickListViewExtendButton, {this, &Dressroom::OnClickListViewExtendButton});
    bottom->ListView()->BindEvent(ListEvent::ClickItem2Button, {this, &Dressroom::OnClickListViewItem});
    bottom->ListView()->BindEvent(ListEvent::ShowTooltip, {this, &Dressroom::OnListViewShowTooltip});
    // A touch that reaches the reactor puts the tooltip away; -1 stands for no piece.
    view->TouchReactor()->BindEvent(View::Extensions::TouchReactor::Event::OnTouchUp, {this, [this] {
                                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                        ShowTooltip(false, -1);
                                    }});
    ClothesInfoPop::BindEvent(ClothesInfoPopView::Event::ClickButtonPuttingOn, {this, &Dressroom::OnClickButtonPuttingOn});
    ClothesInfoPop::BindEvent(ClothesInfoPopView::Event::ClickButtonFavorite, {this, &Dressroom::OnClickButtonFavorite});
    ClothesSlotListPop::BindEvent(ClothesSlotListPopView::Event::ClickButtonApply,
                                  {this, &Dressroom::OnClickButtonClothesSlotPopupApply});
    ClothesSlotListPop::BindEvent(ClothesSlotListPopView::Event::ClickButtonRename,
                                  {this, &Dressroom::OnClickButtonClothesSlotPopupRename});
}

// One table serves both directions, so a handler added here is also removed on closing. OnOpen
// calls it with true and OnClose with false. The handlers are named methods rather than lambdas,
// because Unregist is handed a newly built callback and must match it with the one registered.
void Dressroom::RegistEvents(bool regist) {
    namespace Events = Core::GlobalEvents;
    // The type is a template parameter because each category of events has an enum of its own.
    const auto change = [regist](Events::Category category, auto type, Core::CallbackGlobalEvent callback) {
        if (regist) {
            GlobalEventManager::Regist(category, type, std::move(callback));
        } else {
            GlobalEventManager::Unregist(category, type, callback);
        }
    };
    // An expired buff or a new subscription touches the badges alone; the outfit being edited is
    // left as it is.
    change(Events::Category::Buff, Events::BuffType::Expiration, {this, &Dressroom::OnBuffChanged});
    change(Events::Category::Shop, Events::ShopType::GetSubscription, {this, &Dressroom::OnBuffChanged});
    change(Events::Category::Shop, Events::ShopType::Close, {this, &Dressroom::OnRefresh});
    change(Events::Category::Clothes, Events::ClothesType::ClearBelongOtherCommunityClothesSlot, {this, &Dressroom::OnClubClothesCleared});
    change(Events::Category::Clothes, Events::ClothesType::ClearBelongOtherCommunityClothesNew, {this, &Dressroom::OnClubClothesCleared});
}

// Brings the whole page up to date. The buffs are gathered before their badges are drawn, and the
// list is rebuilt through OnChangeClothesSlot before ListFocus looks for a place in it. The edited
// outfit becomes the slot's again on the way, while the undo steps stay.
void Dressroom::Refresh() {
    GetBuffInfos();
    RefreshBuffInfo();
    OnChangeClothesSlot(false);
    RefreshCategoryNewIcons();
    ListFocus();
}

void Dressroom::OnBuffChanged(const EventValues&) {
    GetBuffInfos();
    RefreshBuffInfo();
}

void Dressroom::OnClubClothesCleared(const EventValues&) {
    // A clean-up is announced once for the slots and once for the marks; one refresh a visit serves both.
    if (onceWhileInDressroom) return;
    onceWhileInDressroom = true;
    Refresh();
}

// Loads the slot of the current mode into the history and the page, then redraws what depends on
// the outfit: the heroine, the buttons, the list and the mission info. With no slot it logs the
// error and leaves the page unchanged. `showEffect` plays the effect of changing clothes, which a
// plain Refresh leaves out.
void Dressroom::OnChangeClothesSlot(bool showEffect) {
    const Ref<ClothesSlot> slot = InMissionMode() ? ClothesSlot::GetBonusMissionSlot() : ClothesSlot::GetSelectedSlot(true);
    if (!slot) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Dressroom_OnChangeClothesSlot_Slot_Null);
    history.Open(slot.Get());
    // The page works on its own copy; the history's sets change through the history's methods. The
    // copy must be made before the calls below, which read currentWearing.
    currentWearing->CopyFrom(history.CurrentWearing());
    CollectInfo();
    DressHeroine(true);
    if (showEffect) view->MainView()->ShowEffect(currentWearing->IsFullset());
    RefreshUndoOKEnable();
    RefreshListView(true, -1);
    RefreshMissionInfo();
    // The slot's name belongs to the normal top bar; in mission mode that bar shows the chapter
    // and stage instead.
    if (CurrentState() == State::NormalMode) view->TopView()->RefreshNormalMode(UILocale::Data(slot->Name()));
}

// The two buttons follow different things: Undo the recorded steps, OK the difference from the
// saved outfit. After two changes and a save, OK is off while Undo is still on, as a save keeps
// the steps.
void Dressroom::RefreshUndoOKEnable() {
    view->MainView()->SetButtonUndoEnable(history.IsExistUndo());
    view->MainView()->SetButtonOKEnable(!currentWearing->Equals(history.OriginalWearing()));
}

void Dressroom::DressHeroine(bool defaultBody) {
    CharacterNuvoHelper::ChangeClothes(false, defaultBody, true, view->MainView()->CharacterNuvoView(), *currentWearing);
}

// The sets are emptied first, so that no style or tag of the previous outfit is left among the new
// ones.
void Dressroom::CollectInfo() {
    currentStyle.Clear();
    currentHashTag.Clear();
    currentWearing->CollectInfo(&currentStyle, &currentHashTag);
}

// Buffs.

void Dressroom::GetBuffInfos() {
    // Emptied before the check, so that with buffs not opened yet the list ends up empty instead
    // of keeping old ones.
    currentBuff.Clear();
    if (!BuffItem::IsOpened()) return;
    // The map holds one entry a type, so of several buffs of a type the biggest gets the badge; a
    // type without an item is passed over.
    for (const auto& [type, biggest] : BuffItem::GetBiggestBuffs()) {
        if (biggest.Item) currentBuff.Add(biggest.Item);
    }
}

// Clears every badge place, then fills the places from the front. Finished buffs take no place:
// with three buffs of which the second has run out, the first goes to place 0 and the third to
// place 1. Buffs beyond the number of places are not shown.
void Dressroom::RefreshBuffInfo() {
    const Handle<View::Content::Dressroom::TopView> top = view->TopView();
    auto& places = top->BuffDatas();
    for (auto& place : places) {
        // The old badge is closed before its data is dropped, also in places that get no new badge
        // this time.
        if (place) place->Close();
        place.reset();
    }
    size_t next = 0;
    for (const Ref<BuffItem>& buff : currentBuff) {
        if (buff->IsDurationFinished() || next >= places.size()) continue;
        View::Content::Buff::BuffViewSimple::Data data;
        data.bgSpecial = buff->IsSpecial();
        data.cdnSprite = buff->GetBuff() ? buff->GetBuff()->CdnSprite() : nullptr;
        if (!data.cdnSprite) {
            // The kinds of buff have no pictures of their own yet; a badge without one would show a hole.
            if (const Ref<Engine::Sprite> star = Engine::Resources::Load<Engine::Sprite>("item/star")) {
                data.cdnSprite = MakeRef<CdnHelper::CdnSprite>(star);
            }
        }
        data.value = UILocale::Data::Formatted(static_cast<TextId>(buff->DescValue()), Format("{0}", buff->UIValue()));
        places[next++] = std::move(data);
    }
    top->RefreshBuffInfo();
    // With no buffs the info panel has nothing to explain. The call flips the panel, so without
    // the check of visibleBuffInfo it would open a closed one.
    if (currentBuff.IsEmpty() && visibleBuffInfo) ToggleBuffInfo();
}

void Dressroom::ToggleBuffInfo() {
    visibleBuffInfo = !visibleBuffInfo;
    view->TopView()->SetVisibleBuffInfo(visibleBuffInfo);
}

// The guide.

void Dressroom::StartConditionalTutorial() {
    // Nothing has to wait for the guide here, so the obtained items are announced at once;
    // otherwise that happens when the guide has played.
    if (TutorialController::IsAllClear() || TutorialController::IsCleared(TutorialCode::EQUIP_CLOTHES)) {
        HandOverObtains();
        if (view->Tutorial()) view->Tutorial()->SetActive(false);
        return;
    }
    // Sent here by a dress mission, the player is shown the piece that the stage asks for, owned or not: its card
    // says where to find one. Otherwise the guide shows a piece that she owns.
    Ref<Clothes> clothes = InMissionMode() ? missions.AskedPiece() : nullptr;
    if (!clothes) {
        const int64_t configured =
            Config::GetInteger(Model::Domain::Code::ConfigCode::TUTORIAL_DRESSROOM_CLOTHES, -2147483648, true);
        // The configured code is checked before it is used, so a code without data ends in a log
        // entry and not in a null piece below.
        if (!ClothesItem::HasData(configured)) {
            return ClientErrorLogHandler::OnErrorLog(
                AnalystClientErrorCode::Dressroom_StartConditionalTutorial_ClothesItem_Null);
        }
        clothes = Clothes::GetData(configured);
    }
    const int64_t code = clothes->Code();
    // The list holds one category at a time, so the piece's own must be chosen and the list
    // rebuilt before its column can be looked up.
    listViewCategory = Helper::ClothesListBuilder::CategoryOf(clothes->Parts());
    view->BottomView()->RefreshCategoryButtons(listViewCategory);
    RefreshListView(true, -1);
    const int column = list.GetListViewDataIndex(code);
    // The piece can be missing from the list, for one because its group is shown by another piece;
    // the guide then has nothing to point at and does not start.
    if (column < 0) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Dressroom_StartConditionalTutorial_DataIndex);
    }
    // The list is moved to the column first, so that the piece's cell is there when the guide
    // searches for it by name.
    view->BottomView()->ListView()->JumpToIndexDirectly(column);
    const Handle<View::Tutorial::TutorialSequencer> tutorial = view->Tutorial();
    if (!tutorial) return;
    // The guide's second step points at the piece, wherever the list has put its cell.
    tutorial->PointStepAt(TutorialPieceStep, [name = "clothes" + std::to_string(code)] {
        return View::Tutorial::FindActiveRect(name);
    });
    // The words are set when the step is reached, as they depend on the mode. The guide may be
    // gone by then, so the handle is checked again.
    tutorial->AddStateEvent(TutorialPieceStep, {this, [this, tutorial] {
                                if (const auto step = tutorial ? tutorial->CurrentState() : nullptr) {
                                    step->SetMsgLocale(InMissionMode() ? MissionPieceWords : PieceWords);
                                }
                            }});
    tutorial->SetActive(true);
    tutorial->Open();
    tutorial->Play({this, [this, tutorial] {
                        if (tutorial) {
                            tutorial->SetActive(false);
                            tutorial->Close();
                        }
                        // Marked as cleared from Play's callback and not at the start, so a guide
                        // that was cut short is shown again on the next visit.
                        TutorialController::SetCleared(TutorialCode::EQUIP_CLOTHES);
                        HandOverObtains();
                    }});
}

void Dressroom::HandOverObtains() { Core::Broker::Receive("lateShowObtains"); }

// Leaving.

void Dressroom::OnBack() {
    // The device's back key is ignored while input is off, as it can be until the fade-in ends.
    if (!AppImpl::EnableInput()) return;
    ContentsPresent::OnBack();
    OnClickBack();
}

// Asks with yes, no and cancel, and keeps the key of the dialog. The dialog does not go away by
// itself: the code that handles the answer must call HideDialog.
void Dressroom::ShowLeaveDialog(Codes title, Codes message, Codes yes, Codes no,
                                Delegate<void(SystemPopResult)> answer) {
    backPopKey = SystemPop::Show(Text(title), Text(message), SystemPopBtnStyle::YesNoCancel, false, SystemPopIconType::Clothes,
                                 Text(yes), Text(no), nullptr, nullptr, std::move(answer));
}

// Takes the key by reference and sets it to -1, so hiding the same dialog twice does nothing the
// second time.
void Dressroom::HideDialog(int64_t& key) {
    if (key >= 0) SystemPop::Hide(key);
    key = -1;
}

void Dressroom::OnClickBack() {
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    // Leaving is under way already; a second press during the fade must not ask again.
    if (CurrentState() == State::Back) return;
    // A matched mission outfit is treated like a normal one, with a question only if it has
    // unsaved changes. An unmatched one gets the mission warning below, even if nothing was
    // changed.
    if (CurrentState() == State::NormalMode || IsMatchedMission()) return CheckSaveClothesSlot();
    ShowLeaveDialog(Codes::DRESSROOM_POP_MISSION_MSG2, Codes::DRESSROOM_POP_MISSION_MSG1, Codes::DRESSROOM_POP_MISSION_OK,
                    Codes::DRESSROOM_POP_MISSION_CANCEL, {this, [this](SystemPopResult result) {
                        // In this dialog No is the answer that leaves; any other answer closes it
                        // and the player stays to go on dressing.
                        if (result != SystemPopResult::No) return HideDialog(backPopKey);
                        // Mission mode keeps the outfit on the device, so this save always succeeds.
                        OnClickButtonOK({this, [this](bool) {
                                             HideDialog(backPopKey);
                                             OnProcessBack();
                                         }});
                    }});
}

// Leaves at once if the outfit equals the saved one, else asks. Yes saves and leaves, No leaves
// without saving, and any other answer stays on the page with the changes kept.
void Dressroom::CheckSaveClothesSlot() {
    if (currentWearing->Equals(history.OriginalWearing())) return OnProcessBack();
    ShowLeaveDialog(Codes::DRESSROOM_POP_EQUIP_MSG2, Codes::DRESSROOM_POP_EQUIP_MSG1, Codes::DRESSROOM_POP_EQUIP_OK,
                    Codes::DRESSROOM_POP_EQUIP_CANCEL, {this, [this](SystemPopResult result) {
                        if (result == SystemPopResult::Yes) {
                            // A refused save leaves the question up, to be answered again.
                            return OnClickButtonOK({this, [this](bool saved) {
                                                        if (!saved) return;
                                                        HideDialog(backPopKey);
                                                        OnProcessBack();
                                                    }});
                        }
                        HideDialog(backPopKey);
                        if (result == SystemPopResult::No) OnProcessBack();
                    }});
}

void Dressroom::OnProcessBack() {
    // Both dialogs and the direct way out end here, and a save may answer late, so the fade and
    // the next screen are started once.
    if (CurrentState() == State::Back) return;
    // Read from openArg and not from the current state, which turns to Back below.
    const bool toBriefing = openArg && openArg->openState == State::MissionMode;
    // The briefing hears what the play will be judged on: the saved bonus-mission outfit, not one just dropped.
    bool missionsMet = false;
    if (toBriefing) {
        // The sets are local because currentStyle and currentHashTag describe the outfit on
        // screen, which can differ from the saved one.
        OrderedSet<Clothes::StyleType> styles;
        OrderedSet<int64_t> hashTags;
        const PartsItems& saved = ClothesSlot::GetBonusMissionSlot()->PartsItem();
        saved.CollectInfo(&styles, &hashTags);
        missionsMet = missions.IsMatched({saved, styles, hashTags});
    }
    // Set before the fade starts, so that presses made during it are turned away by the checks for
    // Back.
    SetState(State::Back);
    const int64_t stageCode = openArg ? openArg->stageCodeToBack : -1;
    // The callback carries plain values and not the page, so it does not depend on openArg, which
    // OnClose resets.
    View::FadeHelper::ShowTipFade(FadeSeconds, [toBriefing, stageCode, missionsMet] {
        // The clothes' pictures are let go in the fade's callback, right before the next screen
        // opens, and not while the heroine and the list still show them.
        Clothes::CdnUnloadAll();
        Extension::Lumo3D::Cdn::WWWFile::RemoveRamCacheAll();
        if (toBriefing) {
            // The stage takes the result from here, so missionsMet has to be worked out before
            // this point.
            Core::Present::OpenNextPresent(Core::PresentType::Of<Stage>(), std::nullopt,
                                           Stage::OpenArg{.openState = Stage::State::Briefing,
                                                          .stageCode = stageCode,
                                                          .fromDressroom = true,
                                                          .missionClothesResult = missionsMet});
            return;
        }
        Core::Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), std::nullopt,
                                       Lobby::OpenArg{.openState = LobbyPage::State::Nuvo});
    });
}

// Closing.

void Dressroom::OnClose(const Core::PresentType& nextPresent) {
    // The global events are cut off first, so that none of them starts a refresh on data that is
    // being cleared below.
    RegistEvents(false);
    View::UILocaleManager::Clear();
    // The rename listener is removed while the input pop is still open; the pop or its view may be
    // missing, so both are checked.
    if (InputFieldPop::Current() && InputFieldPop::Current()->CastedView()) {
        InputFieldPop::RemoveListenerOnValueChanged({this, &Dressroom::OnRenameTyped});
    }
    ClothesInfoPop::Close();
    ClothesSlotListPop::Close();
    InputFieldPop::Close();
    openArg.reset();
    list.Close();
    // The history gives up its outfits here, so nothing after this line may ask it for the saved
    // or the edited one.
    history.Close();
    // The page's own three outfits are emptied but not let go, so the references stay valid.
    for (const Ref<PartsItems>& outfit : {currentWearing, previewWearing, previousWearing}) outfit->Reset();
    currentBuff.Clear();
    currentStyle.Clear();
    currentHashTag.Clear();
    missions.SetMissions({});
    // HideDialog takes -1 as nothing to hide, so an old key cannot reach a later dialog.
    backPopKey = resetWearingPopKey = -1;
    ContentsPresent::OnClose(nextPresent);
}

}
