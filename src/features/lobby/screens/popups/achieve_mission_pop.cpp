/*
 * Shows the daily and the limited missions, one at a time, with progress and reward, and lets the
 * player claim the reward or go where the mission is played; it also draws the stamp view of the
 * home tab. SetViewData copies the current mission from the model into the pop's data and Render
 * hands that data to the view, so a new tab or mission needs both, in that order. A claim goes
 * from the take button to the server and then to Renewal, which moves the model on and redraws.
 * The data's tabDaily chooses the list throughout.
 */
#include "features/lobby/screens/popups/achieve_mission_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "core/pages/present.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "features/lobby/screens/lobby.h"
#include "features/lobby/screens/pages/nuvo_page.h"
#include "features/lobby/screens/views/lobby_view.h"
#include "features/player/model/item.h"
#include "features/player/model/missions/achieve_mission.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "view/overlays/touch_block_view.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Lobby {

// Only animIcon is marked optional, so SetPlayIcon tests it, while button and title are used
// without a test.
REGISTER_COMPONENT(DailyAchieveMissionView, button, title, stamp, Optional(animIcon));

void DailyAchieveMissionView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(button, Event::OnClickButton);
}

// Each stamp shows image 1 when its index is below the count and image 0 otherwise: with five
// stamps and a count of 2 the images are 1, 1, 0, 0, 0. A count above the number of stamps simply
// sets them all.
void DailyAchieveMissionView::Refresh() {
    title->SetDatas(param.title);
    for (int index = 0; index < stamp.Count(); ++index) {
        if (stamp[index]) stamp[index]->ChangeIndex(index < param.completeCount ? 1 : 0);
    }
}

void DailyAchieveMissionView::SetPlayIcon(bool play) {
    if (!animIcon) return;
    if (play) {
        animIcon->Play();
    } else {
        animIcon->Stop();
    }
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::TextId;
using Model::Domain::Type::AchieveType;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::SceneMoveType;
using View::UILocale;

REGISTER_COMPONENT(AchieveMissionPopView, tabDailyButton, tabLimitedButton, tabDailyImageHighlight,
                   tabLimitedImageHighlight, tabDailyLocale, tabLimitedLocale, bgDaily, bgLimited,
                   Optional(animRenewal), missionNumber, missionIcon, missionIconCanvasGroup, missionTitle,
                   missionGauge, missionGaugeText, missionGaugeComplete, missionGaugeCompleteText,
                   missionGaugeCanvasGroup, rewardCanvasGroup, Optional(rewardIconAnim), rewardIcon, rewardTitle,
                   rewardTitleShadow, rewardType, rewardNumber, moveButton, moveLocale, takeButton, takeLocale,
                   takeButtonCover, clearAnim);

namespace {

// RollOutWait is half a second longer than ToastSeconds, which gives the claim message its time
// before the old mission leaves. FinishedAlpha has to stay at or below 0.5, or SetAlphaInfos
// leaves the reward title's shadow on.
constexpr float ToastSeconds = 1.5f, RollOutWait = 2.0f, PopInWait = 1.5f, FinishedAlpha = 0.3f;

// Stops the clip first so that one still running starts over, and accepts null because
// rewardIconAnim is optional.
void Replay(const Handle<Engine::ClipPlayer>& clip) {
    if (!clip) return;
    clip->Stop();
    clip->SetEnabled(true);
    clip->Play();
}

// Records the claim in the status held on the client, for the parse that Renewal runs next. The
// search ends at the first entry with the id; without a status or a match nothing changes.
void MarkDailyTaken(int64_t missionId) {
    const Ref<AchieveMission::DailyAchieveMission> status = AchieveMission::GetDailyStatus();
    if (!status) return;
    for (int index = 0; index < AchieveMission::DailyAchieveMission::Count(); ++index) {
        if ((*status)[index].missionId == missionId) return status->SetTake(index);
    }
}

void MarkLimitedTaken(int64_t missionId) {
    const Ref<AchieveMission::LimitedList> status = AchieveMission::GetLimitedStatus();
    if (!status) return;
    const Ref<AchieveMission::LimitedAchieveMission> found =
        status->Find([missionId](const auto& entry) { return entry && entry->missionId == missionId; });
    // The entry is shared with the list, so setting the flag here changes the list's own entry.
    if (found) found->take = true;
}

}

// Groups the mission types by icon; a type without a case gets Difficulty. The result is used
// directly as the image index of missionIcon, so the order of IconType must match the order of its
// images.
AchieveMissionPopView::IconType AchieveMissionPopView::GetIconIndex(AchieveType type) {
    switch (type) {
        case AchieveType::StageModeTry:
        case AchieveType::StageModeClear:
        case AchieveType::CollectTrophy: return IconType::Story;
        case AchieveType::StageClearParcelBoxOpen:
        case AchieveType::TakeCell:
        case AchieveType::UpgradeCell:
        case AchieveType::CollectCell: return IconType::Cell;
        case AchieveType::CommunityHelpTicket:
        case AchieveType::CommunityRequestTicket:
        case AchieveType::CommunityJoin: return IconType::Community;
        case AchieveType::RankModePlay:
        case AchieveType::RankModeWin:
        case AchieveType::RankModeXGrade: return IconType::Rank;
        case AchieveType::EquipXClothesStyle: return IconType::Clothes;
        default: return IconType::Difficulty;
    }
}

void AchieveMissionPopView::OnCreate() {
    Base::OnCreate();
    tabDailyButton->OnClick().Add({this, [this] { OnClickTabButton(true); }});
    tabLimitedButton->OnClick().Add({this, [this] { OnClickTabButton(false); }});
    RaiseOnClick(moveButton, Event::OnClickMoveButton);
    RaiseOnClick(takeButton, Event::OnClickTakeButton);
}

// Only the highlights change here, at once. The rest follows when the pop answers the event by
// filling the data again and calling Render.
void AchieveMissionPopView::OnClickTabButton(bool today) {
    if (ViewData()) ViewData()->tabDaily = today;
    tabDailyImageHighlight->SetActive(today);
    tabLimitedImageHighlight->SetActive(!today);
    DoEvent(Event::OnClickTabButton, today);
}

// Draws everything from the data, and runs again on the same view for each change of tab or
// mission. It therefore also has to undo what the last mission left behind: running clips, dimmed
// parts and the clear mark.
void AchieveMissionPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<AchieveMissionPopViewData>& shown = ViewData();
    if (!shown) return;
    if (animRenewal) animRenewal->Stop();
    if (rewardIconAnim) rewardIconAnim->Stop();
    tabDailyImageHighlight->SetActive(shown->tabDaily);
    tabLimitedImageHighlight->SetActive(!shown->tabDaily);
    bgDaily->SetActive(shown->tabDaily);
    bgLimited->SetActive(!shown->tabDaily);
    tabDailyLocale->SetDatas(shown->tabDailyLocale);
    tabLimitedLocale->SetDatas(shown->tabLimitedLocale);
    missionNumber->SetDatas(shown->missionNumber);
    missionTitle->SetDatas(shown->missionTitle);
    missionIcon->ChangeIndex(static_cast<int>(GetIconIndex(shown->missionType)));

    const int32_t value = shown->missionGaugeValue1, target = shown->missionGaugeValue2;
    // A target of nought has no share to fill: its gauge stays empty.
    const float share = target > 0 ? static_cast<float>(std::min(target, value)) / static_cast<float>(target) : 0.0f;
    // The bar takes its width from the complete gauge: 3 of 4 gives a share of 0.75, so a full
    // width of 200 becomes 150. The smaller of value and target is used, so the bar cannot grow
    // past full.
    const Handle<Engine::RectTransform> full = missionGaugeComplete->GetTransform();
    missionGauge->GetTransform()->SetSizeDelta({full->Width() * share, missionGauge->GetTransform()->Height()});
    const UILocale::Data progress = UILocale::Data::Formatted(std::string("{0}/{1}"), value, target);
    missionGaugeText->SetDatas(progress);
    missionGaugeCompleteText->SetDatas(progress);
    const bool complete = IsComplete(value, target);
    missionGaugeComplete->GetNode()->SetActive(complete);
    missionGaugeCompleteText->GetNode()->SetActive(complete);

    if (shown->rewardIcon) rewardIcon->Set(shown->rewardIcon);
    rewardTitle->SetDatas(shown->rewardTitle);
    rewardType->SetDatas(shown->rewardType);
    rewardNumber->SetDatas(
        UILocale::Data::Formatted(std::string("x{0:N0}"), static_cast<int64_t>(shown->rewardQuantity)));

    moveLocale->SetDatas(shown->moveLocale);
    takeLocale->SetDatas(shown->takeLocale);
    // Exactly one of the two buttons is visible: move while the target is not reached, take once
    // it is. When the whole list is finished, take is also locked and covered.
    moveButton->GetNode()->SetActive(!complete);
    takeButton->GetNode()->SetActive(complete);
    takeButton->SetInteractable(!shown->finishedAll);
    takeButtonCover->SetActive(shown->finishedAll);
    // Full strength comes first, since an earlier drawing may have dimmed this view; SetFinished
    // then dims it again if the list is done.
    SetAlphaInfos(1);
    clearAnim->SetActive(false);
    if (shown->finishedAll) SetFinished();
}

// The number and title have no group field, so theirs is looked up on the node, and a text without
// one keeps its alpha. The shadow is switched, not faded: on at 1, off at FinishedAlpha.
void AchieveMissionPopView::SetAlphaInfos(float alpha) {
    for (const Handle<View::UILocale>& text : {missionNumber, missionTitle}) {
        if (const auto group = text->GetNode()->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(alpha);
    }
    missionIconCanvasGroup->SetAlpha(alpha);
    missionGaugeCanvasGroup->SetAlpha(alpha);
    rewardCanvasGroup->SetAlpha(alpha);
    rewardTitleShadow->SetActive(alpha > 0.5f);
}

void AchieveMissionPopView::DoAnimationRollOut() {
    // The clip names run opposite to the method names: the one ending in In plays before the
    // mission is replaced, and the one ending in Out plays after it.
    if (animRenewal) animRenewal->Play("Mission_Renewal_In");
}

void AchieveMissionPopView::DoAnimationPopIn() {
    if (animRenewal) animRenewal->Play("Mission_Renewal_Out");
    Replay(rewardIconAnim);
}

// Renewal calls this after Render, when SetFinished has already dimmed the view, so only the clear
// mark's clip is left to start from the beginning.
void AchieveMissionPopView::DoAnimationFinished() {
    clearAnim->SetActive(true);
    if (const auto clip = clearAnim->GetComponent<Engine::ClipPlayer>()) Replay(clip);
}

// The state for a list that is already done when it is drawn; unlike DoAnimationFinished it does
// not restart the clip.
void AchieveMissionPopView::SetFinished() {
    SetAlphaInfos(FinishedAlpha);
    clearAnim->SetActive(true);
}

bool AchieveMissionPopInstance::CreatePop() {
    // When the base cannot make the pop, nothing is bound and the failure is passed on.
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(AchieveMissionPopView::Event::OnClickTabButton, {this, [this](bool daily) {
                                                                   BuiltInAudio::Play(BuiltInAudio::StoryClick);
                                                                   OnClickTabButton(daily);
                                                               }});
    BindEvent(AchieveMissionPopView::Event::OnClickMoveButton, {this, [this] {
                                                                    BuiltInAudio::Play(BuiltInAudio::Shortcut_Mission);
                                                                    OnClickMoveButton();
                                                                }});
    BindEvent(AchieveMissionPopView::Event::OnClickTakeButton, {this, [this] {
                                                                    BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                                                    OnClickTakeButton();
                                                                }});
    return true;
}

bool AchieveMissionPopInstance::Show() {
    // Cleared so that a claim still without an answer does not lock the take button of a newly
    // shown pop. The data is filled before the base shows it.
    taking = false;
    SetViewData();
    return BasePop::Show();
}

void AchieveMissionPopInstance::SetViewData() {
    const Ref<AchieveMissionPopViewData>& data = CastedData();
    data->tabDailyLocale = UILocale::Data(TextId(160000002));
    data->tabLimitedLocale = UILocale::Data(TextId(160000003));
    data->rewardTitle = UILocale::Data(TextId(160000004));
    data->moveLocale = UILocale::Data(TextId(160010001));
    data->takeLocale = UILocale::Data(TextId(160010002));
    Ref<AchieveMission> mission;
    int32_t number = 0, count = 0;
    if (data->tabDaily) {
        data->finishedAll = AchieveMission::DailyComplete();
        mission = AchieveMission::CurrentDaily();
        number = AchieveMission::CurrentDailyOrder();
        count = AchieveMission::CurrentDailyCount();
    } else {
        data->finishedAll = AchieveMission::LimitedComplete();
        mission = AchieveMission::CurrentLimited();
        // A limited mission takes its number from its own option, a daily one from its place in
        // the day. The test for null is needed here because the common one comes only after both
        // branches.
        number = mission ? mission->Option() : 0;
        count = AchieveMission::CurrentLimitedCount();
    }
    if (!mission) return;
    currentMissionId = mission->Code();
    data->missionNumber = UILocale::Data::Formatted(TextId(160000005), Format("{0}", number));
    data->missionType = mission->Type();
    data->missionTitle = UILocale::Data(mission->MissionTitle());
    // A count of 7 for a value of 5 is shown as 5/5, and a negative count as 0. The clamp needs
    // the mission's value to be at least 0.
    data->missionGaugeValue1 = std::clamp(count, 0, mission->Value());
    data->missionGaugeValue2 = mission->Value();
    if (const Ref<Item> reward = Item::GetData(mission->RewardItemCode())) {
        // A currency shows its own built-in icon: the shop's picture for an amount may name no file at all.
        data->rewardIcon = reward->GetCdnSprite();
        data->rewardType = UILocale::Data(reward->GetLocaleName());
    }
    // Negative amounts are raised to 0 before the cast, which would turn -1 into 4294967295.
    data->rewardQuantity = static_cast<uint32_t>(std::max(0, mission->RewardQuantity()));
}

void AchieveMissionPopInstance::Render() {
    if (CastedView()) CastedView()->SetOnShowTask(CastedData());
}

void AchieveMissionPopInstance::OnClickTabButton(bool daily) {
    // Set first, because SetViewData chooses the list by it.
    CastedData()->tabDaily = daily;
    SetViewData();
    Render();
}

void AchieveMissionPopInstance::OnClickMoveButton() {
    // Looked up again by the id that SetViewData stored. An unknown id is logged and leaves the
    // pop open; otherwise it closes, and without an open lobby nothing more happens.
    const Ref<AchieveMission> mission = AchieveMission::GetData(currentMissionId);
    if (!mission) {
        Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(
            AnalystClientErrorCode::AchieveMissionPop_OnClickMoveButton_mission);
        return;
    }
    Hide();
    const Ref<Presents::Lobby> lobby = Presents::Lobby::Current();
    // A tab's state is also its page index, so Nuvo scrolls to page 2 and Shop to page 4. The
    // states from ToStage on have no page, which is why those targets go through the lobby's own
    // methods instead.
    const auto scrollTo = [&lobby](Presents::LobbyPage::State state) {
        if (lobby && lobby->View() && lobby->View()->GetMainPage()) {
            lobby->View()->GetMainPage()->SetPage(static_cast<int>(state), true);
        }
    };
    using State = Presents::LobbyPage::State;
    switch (mission->SceneType()) {
        case SceneMoveType::LobbyNuvo: scrollTo(State::Nuvo); break;
        case SceneMoveType::LobbyShop: scrollTo(State::Shop); break;
        case SceneMoveType::LobbyCommunity: scrollTo(State::Community); break;
        case SceneMoveType::LobbyRanking: scrollTo(State::Ranking); break;
        case SceneMoveType::LobbyCellInventory: scrollTo(State::Inventory); break;
        case SceneMoveType::StageSelect:
            if (lobby) lobby->ToStage();
            break;
        case SceneMoveType::Dressroom:
            if (lobby) lobby->ToDressroom();
            break;
        case SceneMoveType::Raduv:
            if (lobby) lobby->ToStreaming();
            break;
        default: break;
    }
}

void AchieveMissionPopInstance::OnClickTakeButton() {
    if (taking) return;
    // Held until the answer arrives, so that a second tap cannot send the same claim again.
    taking = true;
    View::SimpleIndicatorView::Show(1.5f);
    const AchieveMission::ResultCallback callback{
        this, [this](AchieveMission::HttpResult result) {
            View::SimpleIndicatorView::Hide();
            // Cleared after a failure too, so that the player can try again. After a success it is
            // Renewal's touch block that keeps the button from being pressed.
            taking = false;
            // A reward that is no longer there counts as claimed.
            if (result == AchieveMission::HttpResult::OK ||
                result == AchieveMission::HttpResult::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD) {
                Extension::Lumo3D::CoroutineTaskManager::AddTask(Renewal());
            }
        }};
    // The daily request names no mission, while the limited one carries the id of the mission
    // shown.
    if (CastedData()->tabDaily) {
        AchieveMission::HttpGetDailyReward(callback);
    } else {
        AchieveMission::HttpGetLimitedReward(currentMissionId, callback);
    }
}

// Leads from the claimed mission to the next: message, roll-out, model, redraw, pop-in. The view
// is asked for anew after each wait because it may be gone by then, while the steps on the model
// run regardless. Touches are blocked from the first line to the last, so any new way out has to
// release them.
Task AchieveMissionPopInstance::Renewal() {
    View::TouchBlockView::Block(true);
    const Handle<AchieveMissionPopView> view = CastedView();
    if (view) view->TakeButtonCover()->SetActive(true);
    View::Toast::Show(UILocale::Data(TextId(160090001)), nullptr, ToastSeconds, true);
    co_await Seconds(RollOutWait);
    if (CastedView()) CastedView()->DoAnimationRollOut();
    co_await Seconds(PopInWait);
    // By now the old mission has had its time to roll out. The claim is marked before the parse,
    // so that the parse starts from a status that already holds it.
    if (CastedData()->tabDaily) {
        MarkDailyTaken(currentMissionId);
        AchieveMission::ParseDaily();
    } else {
        MarkLimitedTaken(currentMissionId);
        AchieveMission::ParseLimited();
    }
    if (CastedView()) CastedView()->TakeButtonCover()->SetActive(false);
    const Ref<Presents::Lobby> lobby = Presents::Lobby::Current();
    if (const Ref<Presents::LobbyPage::NuvoPage> home =
            lobby ? lobby->GetPage<Presents::LobbyPage::NuvoPage>() : nullptr) {
        // Awaited so that the pop is filled only after the refresh, which also redraws the home
        // tab's stamps and reward mark. Without a lobby the pop goes on with the claim as marked
        // above.
        co_await home->CoroutineRefreshAchieveMission(true);
        // The value true makes the home tab list the mailbox again rather than just read the mark
        // it holds.
        Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::UpdateBadge,
                                         Core::GlobalEvents::BadgeType::RefreshLobbyMessengerNewIcon, {Any(true)});
    }
    SetViewData();
    Render();
    taking = false;
    // The animation has to follow Render, because drawing stops animRenewal and switches clearAnim
    // off.
    if (CastedView()) {
        if (CastedData()->finishedAll) {
            CastedView()->DoAnimationFinished();
        } else {
            CastedView()->DoAnimationPopIn();
        }
    }
    View::TouchBlockView::Block(false);
}

void AchieveMissionPop::Show() {
    if (!IsOpened()) Open(false, false, false);
    // Shown on each call, also when the pop was already open, so its data is always filled anew.
    if (const Ref<AchieveMissionPopInstance>& instance = Current()) instance->Show();
}

}
