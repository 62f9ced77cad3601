/*
 * Backs three popups of the concert mode. The views turn button clicks into events and draw their
 * view data in SetOnShowTask; the instances bind those events and fill the data. The score popup
 * takes its numbers from the running season while it is being created. The reward popup has to ask
 * the server first, so its holder opens it and then starts a task that waits for the answer, fills
 * the data and calls Show.
 */
#include "features/season/screens/concert/radadudir_concert_popups.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/player/screens/item_helper.h"
#include "features/season/model/radadudir.h"
#include "features/season/screens/concert/radadudir_concert.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/pending.h"
#include "view/numbers/number_box_nuvo.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/content/multi_layerable_reward_frame_view.h"

namespace Program::View::Content::Radadudir {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(RadadudirDetailPopView, confirmBtn);
REGISTER_COMPONENT(RadadudirScorePopView, confirmButton, scoreBoxs);
REGISTER_COMPONENT(RadadudirLastWeekRewardPopView, rankText, scoreBox, rewardFrameView, confirmButton);

namespace {

/// Plays the button's sound and raises the event.
void Confirming(const Handle<BaseView>& view, const Handle<Engine::Button>& button, EventKey key) {
    // The handler holds its own copies of the handle and the key, since both parameters are gone
    // by the time the button is clicked.
    button->OnClick().Add({view, [view, key] {
                               BuiltInAudio::Play(BuiltInAudio::NormalButton);
                               view->DoEvent(key);
                           }});
}

}

void RadadudirDetailPopView::OnCreate() {
    Base::OnCreate();
    Confirming(this, confirmBtn, Event::Confirm);
}

void RadadudirScorePopView::OnCreate() {
    Base::OnCreate();
    Confirming(this, confirmButton, Event::Touch_Confirm);
}

void RadadudirScorePopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<RadadudirScorePopViewData>& shown = ViewData();
    if (!shown) return;
    // Stops at the shorter of the two lists: five scores for four boxes fill four, and three
    // scores leave the fourth box as it was.
    for (int index = 0; index < std::min(shown->Scores.Count(), scoreBoxs.Count()); ++index) {
        // A negative score is raised to 0 before the cast, because -1 as an unsigned 32-bit number
        // would read 4294967295.
        if (scoreBoxs[index]) scoreBoxs[index]->SetValue(static_cast<uint32_t>(std::max(shown->Scores[index], 0)));
    }
}

void RadadudirLastWeekRewardPopView::OnCreate() {
    Base::OnCreate();
    // Raises the frame's slot touch again as this view's own event, so the instance needs to bind
    // to this view alone.
    Relay(rewardFrameView, Common::MultiLayerableRewardFrameView::Event::Touch_Slot, Event::Touch_RewardSlot);
    Confirming(this, confirmButton, Event::Touch_Confirm);
}

void RadadudirLastWeekRewardPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<RadadudirLastWeekRewardPopViewData>& shown = ViewData();
    if (!shown) return;
    rankText->SetText(std::to_string(shown->Rank));
    scoreBox->SetValue(static_cast<uint32_t>(std::max(shown->TotalScore, 0)));
    // A rank outside every band leaves the frame as it was.
    if (shown->RewardDatas) rewardFrameView->SetView(shown->RewardDatas);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;
using View::Content::Radadudir::RadadudirDetailPopView;
using View::Content::Radadudir::RadadudirLastWeekRewardPopView;
using View::Content::Radadudir::RadadudirScorePopView;
using RewardDatas = std::optional<List<std::optional<View::Content::Common::RewardItemView::ViewData>>>;

bool RadadudirDetailPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(RadadudirDetailPopView::Event::Confirm, {this, [this] { Hide(); }});
    return true;
}

bool RadadudirScorePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(RadadudirScorePopView::Event::Touch_Confirm, {this, [this] { Hide(); }});
    // A closed service, no running season and a season without scores all end as a null list, so
    // the one check below covers the three cases.
    const Ref<Radadudir> season = Radadudir::IsOpened() ? Radadudir::OnGoingSeason() : nullptr;
    const Ref<List<int32_t>> scores = season ? season->Score() : nullptr;
    if (!scores) {
        // Failing to create is not left at the return value: the holder is closed as well, so it
        // does not stay open over a popup with nothing to show.
        RadadudirScorePop::Close();
        return false;
    }
    CastedData()->Scores = *scores;
    return true;
}

void RadadudirLastWeekRewardPop::HasShow() {
    if (!Radadudir::IsOpened() || !Radadudir::HasPastSeason()) return;
    // This IsOpened is the popup holder's, not the service's. A popup that is already open is
    // reused, and the call below starts its settling afresh.
    if (!IsOpened()) Open(true, false, false);
    if (const Ref<RadadudirLastWeekRewardPopInstance>& instance = Current()) instance->HasShow();
}

bool RadadudirLastWeekRewardPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(RadadudirLastWeekRewardPopView::Event::Touch_Confirm, {this, [this] { Hide(); }});
    // Unlike the confirm button, a touched slot opens the item's detail without hiding this popup.
    BindEvent(RadadudirLastWeekRewardPopView::Event::Touch_RewardSlot,
              {this, [](int64_t code) { View::Extensions::ItemHelper::ShowDetail(code); }});
    return true;
}

void RadadudirLastWeekRewardPopInstance::DestroyPop() {
    // The task goes before the base tears the popup down, because after its wait it would still
    // write the view data and call Show.
    CoroutineTaskManager::RemoveTask(showing);
    GenericBasePop::DestroyPop();
}

void RadadudirLastWeekRewardPopInstance::HasShow() {
    // A repeated call replaces the task that is still waiting, so two of them never fill the same
    // data.
    CoroutineTaskManager::RemoveTask(showing);
    showing = CoroutineTaskManager::AddTask(CoroutineHasShow());
}

Task RadadudirLastWeekRewardPopInstance::CoroutineHasShow() {
    View::SimpleIndicatorView::Show(1.5f);
    // Bridges the callback to the coroutine: it sleeps at co_await until the service calls back
    // with both the result and the season.
    Pending<Radadudir::HttpResult, Ref<Radadudir::PastSeason>> settled;
    Radadudir::HttpSeasonOff(settled.Callback());
    const auto [result, past] = co_await settled;
    // Nothing below waits again, so the handle is let go before the outcome is handled.
    showing = nullptr;
    if (result != Radadudir::HttpResult::OK) {
        co_return Presents::RadadudirConcert::SystemExcept(
            AnalystClientErrorCode::RadadudirLastWeekRewardPop_CoroutineHasShow_Invalid_Result, EnumName(result));
    }
    // An OK result can still come without a season; it gets an error code of its own, so the log
    // tells it from a failed request.
    if (!past) {
        co_return Presents::RadadudirConcert::SystemExcept(
            AnalystClientErrorCode::RadadudirLastWeekRewardPop_CoroutineHasShow_Null_Past_Season);
    }
    const Ref<View::Content::Radadudir::RadadudirLastWeekRewardPopViewData>& data = CastedData();
    if (!data) co_return;
    data->Rank = static_cast<int32_t>(past->FinalRank);
    data->TotalScore = past->TotalScore;
    data->RewardDatas = CreateRewardDatas(data->Rank);
    // Comes after the three fields are set, as the view reads them when it is shown.
    Show();
    View::SimpleIndicatorView::Hide(false);
}

// No band for the rank gives nullopt, and the view then skips its frame. A band with no usable
// entries gives an empty list, which is still handed to the frame.
RewardDatas RadadudirLastWeekRewardPopInstance::CreateRewardDatas(int32_t rank) {
    const Ref<RadadudirReward> reward = RadadudirReward::IsOpened() ? Radadudir::GetRewardAtRank(rank) : nullptr;
    if (!reward) return std::nullopt;
    List<std::optional<View::Content::Common::RewardItemView::ViewData>> slots;
    for (const Ref<ItemInfo>& entry : reward->ItemInfos()) {
        // Entries without an item are left out rather than kept as gaps: of three entries with an
        // empty middle one, two slots remain, side by side.
        if (!entry || !entry->GetItem()) continue;
        const Ref<Item>& item = entry->GetItem();
        slots.Add(View::Content::Common::RewardItemView::ViewData{.Code = item->Code(),
                                                                  .Icon = item->GetCdnSprite(),
                                                                  .Quantity = entry->Quantity(),
                                                                  .Locale = View::UILocale::Data(item->GetLocaleName())});
    }
    return slots;
}

}
