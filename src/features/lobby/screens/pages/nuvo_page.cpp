/*
 * Runs the heroine's home tab: touches open popups or raise an event with which the lobby leaves
 * for another page, while global events and the daily refresher keep her clothes, the badges and
 * the mission button current. OnInitialize sets this up and ends after the first mission refresh;
 * OnFinalize takes back the registrations, so the two lists must match. Mission refreshes from the
 * start, an entry, a day change and the mission button share one flag, so that they never overlap.
 * Work that can run late tests page first, as OnClose clears it.
 */
#include "features/lobby/screens/pages/nuvo_page.h"

#include "audio/builtin/built_in_audio.h"
#include "core/events/global_event_manager.h"
#include "features/dressroom/model/bubble.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/lobby/screens/popups/achieve_mission_pop.h"
#include "features/lobby/screens/popups/attendance_pop.h"
#include "features/lobby/screens/popups/invite_pop.h"
#include "features/lobby/screens/popups/messenger_pop.h"
#include "features/player/model/daily/daily_refresher.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/shop/screens/pop/shop_pop.h"
#include "features/title_lobby/model/messenger.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "platform/community/portal_community.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"

namespace Program::Presents::LobbyPage {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::BadgeType;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::ClothesType;
using Extension::Lumo3D::CoroutineTaskManager;
using View::SimpleIndicatorView;
using Element = View::Content::Lobby::NuvoPageElement;

void NuvoPage::OnOpen(const Handle<View::Common::BasePageElement>& element) {
    page = element.As<Element>();
    isRefreshingAchieveMission = false;
}

void NuvoPage::OnClose() { page = nullptr; }

Task NuvoPage::OnInitialize() {
    DailyRefresher::Regist(false, {this, &NuvoPage::DailyRefresh});
    InitTouchEvents();
    UpdateDressroomBadge({});
    UpdateMessengerBadge({Any(true)});
    GlobalEventManager::Regist(Category::Clothes, ClothesType::ClearBelongOtherCommunityClothesSlot,
                               {this, &NuvoPage::UpdateNuvo});
    GlobalEventManager::Regist(Category::Clothes, ClothesType::ChangeWearing, {this, &NuvoPage::UpdateNuvo});
    GlobalEventManager::Regist(Category::UpdateBadge, BadgeType::RefreshLobbyDressroomNewIcon,
                               {this, &NuvoPage::UpdateDressroomBadge});
    GlobalEventManager::Regist(Category::UpdateBadge, BadgeType::RefreshLobbyMessengerNewIcon,
                               {this, &NuvoPage::UpdateMessengerBadge});
    // Awaited rather than started as a task: the lobby runs OnInitialize to its end, so the tab
    // counts as ready only after the missions have been asked for and the button drawn.
    co_await CoroutineRefreshAchieveMission(true);
}

void NuvoPage::OnFinalize() {
    DailyRefresher::Unregist(false, {this, &NuvoPage::DailyRefresh});
    // The daily refresher is left before this test, since it is a registry of its own. When the
    // event manager is already closed, the remaining steps are skipped.
    if (!GlobalEventManager::IsOpened()) return;
    GlobalEventManager::Unregist(Category::Clothes, ClothesType::ClearBelongOtherCommunityClothesSlot,
                                 {this, &NuvoPage::UpdateNuvo});
    GlobalEventManager::Unregist(Category::Clothes, ClothesType::ChangeWearing, {this, &NuvoPage::UpdateNuvo});
    GlobalEventManager::Unregist(Category::UpdateBadge, BadgeType::RefreshLobbyDressroomNewIcon,
                                 {this, &NuvoPage::UpdateDressroomBadge});
    GlobalEventManager::Unregist(Category::UpdateBadge, BadgeType::RefreshLobbyMessengerNewIcon,
                                 {this, &NuvoPage::UpdateMessengerBadge});
}

void NuvoPage::OnEnter() {
    // OnEnter cannot wait, so the refresh runs as a task of its own and the tab is shown meanwhile
    // with the mission state it had.
    CoroutineTaskManager::AddTask(CoroutineRefreshAchieveMission(false));
    if (page) page->SetActiveFxs(true);
}

void NuvoPage::OnExit() {
    if (page) page->SetActiveFxs(false);
}

void NuvoPage::InitTouchEvents() {
    if (!page) return;
    // Dresses her for the first time; later changes of clothes reach DressNuvo through UpdateNuvo.
    DressNuvo();
    page->BindEvent(Element::Event::Touch_GameStart, {this, &NuvoPage::OnTouchGameStart});
    page->BindEvent(Element::Event::Touch_FashionMall, {this, &NuvoPage::OnTouchFashionMall});
    page->BindEvent(Element::Event::Touch_Dressroom, {this, &NuvoPage::OnTouchDressroom});
    page->BindEvent(Element::Event::Touch_Messenger, {this, &NuvoPage::OnTouchMessenger});
    page->BindEvent(Element::Event::Touch_Invite, {this, &NuvoPage::OnTouchInvite});
    page->BindEvent(Element::Event::Touch_Event, {this, &NuvoPage::OnTouchEvent});
    page->BindEvent(Element::Event::Touch_Nuvo, {this, &NuvoPage::GenerateThoughtBubble});
    page->BindEvent(Element::Event::Touch_Mission, {this, &NuvoPage::OnTouchMission});
}

void NuvoPage::OnTouchGameStart() {
    BuiltInAudio::Play(BuiltInAudio::GameStart);
    // The choice comes back later through OnSelectGameMode, which raises the event for the lobby.
    PopupController::IngameModeSelectPop::Show({this, &NuvoPage::OnSelectGameMode});
}

void NuvoPage::OnTouchFashionMall() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // The lobby turns this into its own shop tab's fashion mall.
    PopupController::ShopPop::ShowFashionMall(true, Model::Service::Content::Clothes::PartsType::Hair);
}

void NuvoPage::OnTouchDressroom() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    DoEvent(Event::ToDressroom);
}

void NuvoPage::OnTouchMessenger() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    PopupController::MessengerPop::Show();
}

void NuvoPage::OnTouchInvite() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    PopupController::InvitePop::CheckShow();
}

void NuvoPage::OnTouchEvent() {
    Platform::PortalCommunity::Shared().SetWidgetStartPosition(0, 60);
    // A platform without the plug-in still answers the tap.
    if (!Platform::PortalCommunity::Shared().OpenHome()) {
        View::Toast::Show(View::UILocale::Data(Model::Domain::TextId(130009002)), nullptr, 1.5f, true);
    }
}

void NuvoPage::OnTouchMission() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    CoroutineTaskManager::AddTask(CoroutineShowAchieveMissionPop());
}

void NuvoPage::OnSelectGameMode(ModeType modeType) {
    // Left without a value on purpose of the switch: each named mode sets it, and the default
    // returns before the sound and DoEvent could use it.
    Event event;
    switch (modeType) {
        case ModeType::Story: event = Event::ToStage; break;
        case ModeType::Raduv: event = Event::ToStreaming; break;
        case ModeType::Radadudir: event = Event::ToRadadudir; break;
        default: return;
    }
    BuiltInAudio::Play(BuiltInAudio::IngameModeSelect);
    DoEvent(event);
}

void NuvoPage::GenerateThoughtBubble() {
    const Ref<Bubble> row = Bubble::GetRandomData();
    if (!row || !page) return;
    View::Content::Lobby::BubbleView::ViewData data;
    data.locale = View::UILocale::Data(row->Message());
    data.imageCell = row->CellSprite();
    data.contentType = row->ContentsType();
    data.faceType = row->FaceType();
    page->SetBubbleView(data);
}

Task NuvoPage::CoroutineRefreshAchieveMission(bool force) {
    if (isRefreshingAchieveMission) {
        while (isRefreshingAchieveMission) co_await NextFrame();
        co_return;
    }
    SimpleIndicatorView::Show(1.5f);
    // Set before the wait for the server, so that a caller arriving meanwhile goes into the
    // waiting loop. It is cleared only after the button is redrawn, so those who waited go on with
    // the new state on screen.
    isRefreshingAchieveMission = true;
    // This mark is the one difference that force makes, and it has to be set before HttpUpdate is
    // called.
    if (force) AchieveMission::SetUpdateDirtyForced();
    co_await AchieveMission::HttpUpdate();
    RefreshAchieveMissionButton();
    isRefreshingAchieveMission = false;
    SimpleIndicatorView::Hide(false);
}

void NuvoPage::RefreshAchieveMissionButton() {
    // Tested here because the page may have gone while the refresh waited for the server.
    if (!page) return;
    page->ImageMissionReward()->SetActive(AchieveMission::IsRewardExist());
    const Handle<View::Content::Lobby::DailyAchieveMissionView>& mission = page->MissionView();
    if (!mission) return;
    View::Content::Lobby::DailyAchieveMissionView::Param& param = mission->GetParam();
    param.title = View::UILocale::Data(Model::Domain::TextId(160000001));
    // The current mission counts as done only when the whole day is complete. At order 3 the count
    // is 2 while the day is open, so the stamps at index 0 and 1 are set; with the day complete it
    // stays 3.
    param.completeCount = AchieveMission::CurrentDailyOrder() - (AchieveMission::DailyComplete() ? 0 : 1);
    // The values above were written through a reference into the view's own data, and they reach
    // the screen only with this call.
    mission->Refresh();
    mission->SetPlayIcon(AchieveMission::IsRewardExist());
}

Task NuvoPage::CoroutineShowAchieveMissionPop() {
    // Shown here as well, because a refresh that merely waits for another one shows no indicator
    // itself. The pop opens last, so it reads the missions as the refresh left them.
    SimpleIndicatorView::Show(1.5f);
    co_await CoroutineRefreshAchieveMission(false);
    SimpleIndicatorView::Hide(false);
    PopupController::AchieveMissionPop::Show();
}

void NuvoPage::DailyRefresh(Delegate<void()> callback) {
    CoroutineTaskManager::AddTask(TaskDailyRefresh(std::move(callback)));
}

Task NuvoPage::TaskDailyRefresh(Delegate<void()> callback) {
    co_await CoroutineRefreshAchieveMission(true);
    // Hidden first, so that an attendance pop still open from the day before is opened anew. The
    // callback comes after everything else, and may be unset.
    PopupController::AttendancePop::Hide();
    PopupController::AttendancePop::Show(false);
    callback.CallIfSet();
}

void NuvoPage::UpdateNuvo(const Core::EventValues&) { DressNuvo(); }

void NuvoPage::DressNuvo() {
    if (page) page->SetNuvoView(CharacterNuvoHelper::WornLook());
}

void NuvoPage::UpdateDressroomBadge(const Core::EventValues&) {
    if (page) page->ImageDressroomNew()->SetActive(ClothesItem::HaveNew());
}

void NuvoPage::UpdateMessengerBadge(const Core::EventValues& values) {
    // The order of the tests matters: the list must not be empty before its first value is read,
    // and the value must be a bool before it is taken as one. An empty list, another type or false
    // falls through to the mark below.
    if (!values.IsEmpty() && values[0].Is<bool>() && values[0].As<bool>()) {
        PopupController::MessengerPop::RefreshMessagesForLobbyNewIcon();
        return;
    }
    if (page) page->ImageMessengerNew()->SetActive(PopupController::MessengerPop::IsLobbyMessengerNewIcon());
}

}
