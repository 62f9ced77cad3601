/*
 * Settles a finished streaming day over HTTP and then shows its song, artist, place, points and
 * rewards. HasShow opens the popup and starts the Settle task, which waits for the answer, fills
 * the view data from the season and only then shows the popup. The view copies that data to its
 * widgets in SetOnShowTask. A failed answer, or a season that lacks a needed part, goes to
 * Raduv::SystemExcept and the popup is not shown.
 */
#include "features/season/screens/popups/raduv_last_week_reward_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/player/model/item.h"
#include "features/player/screens/item_helper.h"
#include "features/season/model/raduv.h"
#include "features/season/model/raduv_season.h"
#include "features/season/screens/page/raduv.h"
#include "runtime/format.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/content/multi_layerable_reward_frame_view.h"

namespace Program::View::Pop::Content::Raduv {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(RaduvLastWeekRewardPopView, musicText, artistNameBox, artistNameSubBox, rankText, pointText,
                   Optional(artistIcon), rewardFrameView, okButton);

namespace {

void ShowName(const ArtistNameBox& box, const std::string& main, const std::string& sub, bool active) {
    if (box.boxGo) box.boxGo->SetActive(active);
    if (box.nameMain) box.nameMain->SetText(main);
    if (box.nameSub) box.nameSub->SetText(sub);
}

}

void RaduvLastWeekRewardPopView::OnCreate() {
    GenericBasePopView::OnCreate();
    using Frame = View::Content::Common::MultiLayerableRewardFrameView;
    // The slot's code is passed on unchanged and reaches ItemHelper::ShowDetail through the
    // binding made in CreatePop.
    rewardFrameView->BindEvent(Frame::Event::Touch_Slot, {this, [this](int64_t code) { DoEvent(Event::Touch_RewardSlot, code); }});
    okButton->OnClick().Add({this, [this] {
                                 BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                 DoEvent(Event::Touch_Ok);
                             }});
}

void RaduvLastWeekRewardPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    GenericBasePopView::SetOnShowTask(std::move(data));
    const Ref<RaduvLastWeekRewardPopViewData>& shown = ViewData();
    if (!shown) return;
    musicText->SetText(shown->musicName);
    rankText->SetText(Format("{0}", shown->rank));
    pointText->SetText(Format("{0:N0}", shown->point));
    // Both boxes get the same names, but exactly one is active: with main "A" and sub "B" it is
    // artistNameSubBox, with an empty sub it is artistNameBox.
    const bool hasSub = !shown->artistNameSub.empty();
    ShowName(artistNameBox, shown->artistNameMain, shown->artistNameSub, !hasSub);
    ShowName(artistNameSubBox, shown->artistNameMain, shown->artistNameSub, hasSub);
    // The icon widget is optional in the template and the artist may have no large icon; in either
    // case the widget is left untouched.
    if (artistIcon && shown->artistIcon) artistIcon->Set(shown->artistIcon);
    rewardFrameView->SetView(shown->rewardViewDatas);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::Pop::Content::Raduv::RaduvLastWeekRewardPopView;
using RaduvModel = Model::Service::Content::Raduv;

// Opening does not show anything yet; that is left to the end of Settle. When the popup is already
// open its instance is reused and the settling starts over.
void RaduvLastWeekRewardPop::HasShow() {
    if (!RaduvModel::IsOpened() || !RaduvModel::HasPastSeason()) return;
    if (!IsOpened()) Open(true, false, false);
    if (const Ref<RaduvLastWeekRewardPopInstance>& instance = Current()) instance->StartSettling();
}

// Hides the Show inherited from DynamicPop, so a call by this name is logged and refused whatever
// its arguments.
bool RaduvLastWeekRewardPop::Show(bool, bool, bool) {
    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RaduvLastWeekRewardPop_Invalid_Show);
    return false;
}

bool RaduvLastWeekRewardPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(RaduvLastWeekRewardPopView::Event::Touch_Ok, {this, [this] { Hide(); }});
    BindEvent(RaduvLastWeekRewardPopView::Event::Touch_RewardSlot,
              {this, [](int64_t code) { View::Extensions::ItemHelper::ShowDetail(code); }});
    return true;
}

void RaduvLastWeekRewardPopInstance::DestroyPop() {
    // The task works on this instance's members, so it is removed before the base tears the popup
    // down.
    CoroutineTaskManager::RemoveTask(settling);
    settling = nullptr;
    GenericBasePop::DestroyPop();
}

void RaduvLastWeekRewardPopInstance::StartSettling() {
    // A settling that still waits is dropped first, so that two tasks do not fill and show the
    // same popup.
    CoroutineTaskManager::RemoveTask(settling);
    settling = CoroutineTaskManager::AddTask(Settle());
}

Task RaduvLastWeekRewardPopInstance::Settle() {
    if (!RaduvModel::HasPastSeason()) co_return;
    View::SimpleIndicatorView::Show(1.5f);
    struct Answer {
        bool done = false;
        RaduvModel::HttpResult result = RaduvModel::HttpResult::EXCEPT;
        Ref<RaduvSeason> season;
    };
    // Shared by the task and the callback: if the task is removed while it waits, a late answer
    // still writes to live memory and is simply not read.
    const auto answer = std::make_shared<Answer>();
    RaduvModel::HttpSeasonOff([answer](RaduvModel::HttpResult result, Ref<RaduvSeason> season) {
        answer->done = true;
        answer->result = result;
        answer->season = std::move(season);
    });
    while (!answer->done) co_await NextFrame();
    // From here the task runs to its end without waiting. With the handle cleared, a DestroyPop
    // reached from the steps below does not try to remove the task that is running.
    settling = nullptr;
    if (answer->result != RaduvModel::HttpResult::OK) {
        Raduv::SystemExcept(AnalystClientErrorCode::RaduvLastWeekRewardPop_FunctionHasShow_Invalid_Result);
        co_return;
    }
    // The null season code stands when either the season or the popup's own data is missing;
    // otherwise FillViewData replaces it with -1 or with the code of the first part it misses.
    int32_t code = static_cast<int32_t>(AnalystClientErrorCode::RaduvLastWeekRewardPop_FunctionHasShow_Null_Season);
    if (answer->season && CastedData()) code = FillViewData(*CastedData(), answer->season);
    if (code != -1) {
        Raduv::SystemExcept(static_cast<AnalystClientErrorCode>(code));
        co_return;
    }
    BasePop::Show();
    View::SimpleIndicatorView::Hide();
}

// The checks stop at the first missing part, in the order season, music, artist, reward. By the
// last one the song and artist fields are already written, so the data is complete only when -1 is
// returned. A single bad reward does not fail the whole: of three entries with one null, that one
// is logged and two are shown.
int32_t RaduvLastWeekRewardPopInstance::FillViewData(Data& data, const Ref<RaduvSeason>& season) {
    using Code = AnalystClientErrorCode;
    if (!season) return static_cast<int32_t>(Code::RaduvLastWeekRewardPop_SetViewData_Null_Season);
    const Ref<Music>& music = season->GetMusic();
    if (!music) return static_cast<int32_t>(Code::RaduvLastWeekRewardPop_SetViewData_Null_Music);
    const Ref<Artist>& artist = season->GetArtist();
    if (!artist) return static_cast<int32_t>(Code::RaduvLastWeekRewardPop_SetViewData_Null_Artist);
    // Without an open Locale the name stays empty, and the popup is still shown.
    data.musicName = Locale::IsOpened() ? Locale::Get(music->TitleLocale(), "") : std::string();
    data.artistNameMain = artist->NameMain();
    data.artistNameSub = artist->NameSub();
    data.rank = season->Rank();
    data.point = season->Point();
    data.artistIcon = artist->CdnArtistLargeIcon();
    // Emptied first, so that filling the same data again does not list the rewards twice.
    data.rewardViewDatas.Clear();
    const Ref<RaduvReward>& reward = season->Reward();
    if (!reward) return static_cast<int32_t>(Code::RaduvLastWeekRewardPop_SetViewData_Null_Rewards);
    for (const Ref<ItemInfo>& info : reward->ItemInfos()) {
        if (!info) {
            ClientErrorLogHandler::OnErrorLog(Code::RaduvLastWeekRewardPop_CreateRewardDatas_Null_ItemData);
            continue;
        }
        const Ref<Item>& item = info->GetItem();
        if (!item) {
            ClientErrorLogHandler::OnErrorLog(Code::RaduvLastWeekRewardPop_CreateRewardDatas_Null_Item);
            continue;
        }
        data.rewardViewDatas.Add(View::Content::Common::RewardItemView::ViewData{
            .Code = item->Code(), .Icon = item->GetCdnSprite(), .Quantity = info->Quantity(),
            .Locale = View::UILocale::Data(item->GetLocaleName())});
    }
    return -1;
}

}
