/*
 * Runs the popup that rewards a player for inviting friends. Creating it builds the reward list
 * from the invite rows, with no progress yet. A showing then asks the server for the invite count,
 * turns it into reached marks and a gauge fill, and shows the popup once that is done. The views
 * hold no rules: they draw the shared InvitePopViewData and raise touch events, which the instance
 * answers by sharing the link, opening the banner's address or showing an item's detail. Failed
 * requests end in OnException, which logs, tells the player and closes the popup.
 */
#include "features/lobby/screens/popups/invite_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "features/player/model/invite.h"
#include "features/player/model/item.h"
#include "features/player/screens/item_helper.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "platform/bridge/platform_api.h"
#include "runtime/format.h"
#include "runtime/pending.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "view/system/web_linker.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using View::UILocale;

REGISTER_COMPONENT(RewardCheckView, thumbnail, mask, quantityText, Optional(quantityOutline), button);
REGISTER_COMPONENT(InvitePopView, frame, bannerButton, bannerImage, rewardViews, rewardConditionLocales, fillFrame,
                   fill, currentInviteText, inviteButton);

namespace {

constexpr int64_t BannerPicture = 70000005, BannerAddress = 70000006;
constexpr TextId CountCaption = 310002001, ShareText = 310000001, FailureToast = 120023008, CopiedToast = 310004001,
                 NoShareToast = 310004002;
// Must equal the number of entries in NormalizedFill, since GaugeFill uses it to keep its index
// inside that array.
constexpr int MarkCount = 4;

// Turns 0-255 channels into the engine's 0-1 range, fully opaque: 255 becomes 1 and 51 becomes
// 0.2.
Engine::Color Bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

}

void RewardCheckView::OnCreate() {
    Base::OnCreate();
    // The handler reads `code` when the touch comes, so it is bound once here and still names
    // whichever reward SetView stored last.
    button->OnClick().Add({this, [this] {
                               BuiltInAudio::Play(BuiltInAudio::NormalButton);
                               DoEvent(Event::Touch, code);
                           }});
}

void RewardCheckView::SetView() { SetView(nullptr); }

// Null means there is no reward for this mark. The pointer is used during the call only; what a
// later touch needs is copied into `code`.
void RewardCheckView::SetView(const ViewData* data) {
    if (!data) {
        thumbnail->GetNode()->SetActive(false);
        mask->GetNode()->SetActive(false);
        quantityText->SetText("");
        return;
    }
    code = data->Code;
    thumbnail->GetNode()->SetActive(true);
    if (data->Sprite) thumbnail->Set(data->Sprite);
    mask->GetNode()->SetActive(data->alreadyGet);
    // The mask takes the reward's own sprite, and only for a reached reward, as it is hidden
    // otherwise.
    if (data->alreadyGet && data->Sprite) mask->Set(data->Sprite);
    quantityText->SetColor(data->alreadyGet ? Bytes(193, 255, 250) : Bytes(99, 255, 242));
    // The outline is registered as optional, so a template may lack it; the other parts are used
    // unchecked.
    if (quantityOutline) {
        quantityOutline->SetEffectColor(data->alreadyGet ? Bytes(204, 168, 222)
                                                   : Bytes(127, 37, 173));
    }
    quantityText->SetText(Format("x{0}", data->Quantity));
}

void InvitePopView::OnCreate() {
    Base::OnCreate();
    // `event` is captured by value because the handler outlives this call; a reference to the
    // parameter would dangle by the time of a touch.
    const auto touch = [this](const Handle<Engine::Button>& button, Event event) {
        button->OnClick().Add({this, [this, event] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(event);
                               }});
    };
    touch(inviteButton, Event::Touch_Invite);
    touch(bannerButton, Event::Touch_Banner);
    // Slots in the template's list may be empty, hence the test. A reward's touch is passed up
    // with its item code, so the instance needs to listen to this view alone.
    for (const Handle<RewardCheckView>& reward : rewardViews) {
        if (reward) {
            reward->BindEvent(RewardCheckView::Event::Touch,
                              {this, [this](int64_t code) { DoEvent(Event::Touch_Rewrad, code); }});
        }
    }
}

void InvitePopView::EmptySet() {
    for (const Handle<RewardCheckView>& reward : rewardViews) {
        if (reward) reward->SetView();
    }
    for (const Handle<UILocale>& caption : rewardConditionLocales) {
        if (caption) caption->SetDatas(UILocale::Data(std::string()));
    }
    // Only the width goes to zero; the bar's height is read back and kept, as in SetOnShowTask.
    fill->GetTransform()->SetSizeDelta({0, fill->GetTransform()->Height()});
    currentInviteText->SetText("-");
}

void InvitePopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<InvitePopViewData>& shown = ViewData();
    if (!shown) return EmptySet();
    // Walks the template's slots, not the data: slots beyond the last reward are emptied, and
    // rewards beyond the last slot are not drawn. `entry` is a local copy, so its address holds
    // just for this pass.
    for (int index = 0; index < rewardViews.Count(); ++index) {
        if (!rewardViews[index]) continue;
        const auto entry = shown->RewardViewDatas.GetOrDefault(index);
        rewardViews[index]->SetView(entry ? &*entry : nullptr);
    }
    for (int index = 0; index < rewardConditionLocales.Count(); ++index) {
        if (!rewardConditionLocales[index]) continue;
        rewardConditionLocales[index]->SetDatas(index < shown->RewardViewDatas.Count()
                                                    ? shown->RewardConditionLocales.GetOrDefault(index)
                                                    : UILocale::Data(std::string()));
    }
    currentInviteText->SetText(Format("{0}", shown->CurrentInviteCount));
    // The fill is a share of the frame's current width: a frame 400 wide at 0.505 gives a bar of
    // 202.
    fill->GetTransform()->SetSizeDelta(
        {fillFrame->GetTransform()->Width() * shown->GaugeNormalizedFill, fill->GetTransform()->Height()});
    const bool banner = static_cast<bool>(shown->BannerSprtie);
    if (banner) bannerImage->Set(shown->BannerSprtie);
    bannerButton->GetNode()->SetActive(banner);
    // Only the vertical place depends on the banner; x stays as the template set it.
    const Vector2 at = frame->GetTransform()->AnchoredPosition();
    frame->GetTransform()->SetAnchoredPosition({at.x, banner ? -27.0f : -112.0f});
}

// Finds the last condition met, then moves from its mark towards the next in proportion to the
// invites still counted. With conditions 1, 3, 5, 10 and a count of 4, the second mark (0.38) is
// reached and half the way to the third (0.63) is added: 0.38 + 1/2 * 0.25 = 0.505.
float InvitePopInstance::GaugeFill(int32_t currentCount, const List<int32_t>& conditions) {
    int reached = -1;
    int32_t reachedCondition = 0;
    // There is no early exit, so the last match wins. This gives the highest step only while the
    // conditions ascend.
    for (int index = 0; index < conditions.Count(); ++index) {
        if (currentCount >= conditions[index]) {
            reached = index;
            reachedCondition = conditions[index];
        }
    }
    const int count = conditions.Count();
    if (reached < 0) {
        // Short of the first reward, the bar grows from zero to the first mark: 2 invites of 5
        // give 0.135 * 2 / 5 = 0.054. The test on conditions[0] also rules out a division by zero.
        if (currentCount > 0 && count > 0 && conditions[0] > 0) {
            return NormalizedFill[0] * static_cast<float>(currentCount) / static_cast<float>(conditions[0]);
        }
        return 0;
    }
    // Meeting the last condition fills the whole bar, past the last mark's own place and also when
    // there are fewer than four rewards.
    if (reached >= count - 1) return 1;
    // A step past the fourth mark has no place on the gauge.
    if (reached >= MarkCount) return 0;
    float fill = NormalizedFill[reached];
    // The next mark exists only up to the fourth; a fifth row beyond it fills nothing further.
    if (currentCount - reachedCondition >= 1 && reached + 1 < count && reached + 1 < MarkCount) {
        // With ascending conditions `next` is above the current count, which is above
        // reachedCondition here, so the divisor below is positive.
        const int32_t next = conditions[reached + 1];
        fill += static_cast<float>(currentCount - reachedCondition) / static_cast<float>(next - reachedCondition) *
                (NormalizedFill[reached + 1] - NormalizedFill[reached]);
    }
    return fill;
}

bool InvitePopInstance::CreatePop() {
    // The events can be bound and the data filled only once the base has made the popup, so its
    // failure ends the creation here.
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(InvitePopView::Event::Touch_Invite, {this, &InvitePopInstance::OnInvite});
    BindEvent(InvitePopView::Event::Touch_Banner, {this, &InvitePopInstance::OnBanner});
    BindEvent(InvitePopView::Event::Touch_Rewrad, {this, &InvitePopInstance::OnReward});
    InitData();
    return true;
}

void InvitePopInstance::InitData() {
    const Ref<InvitePopViewData>& data = CastedData();
    data->BannerSprtie = Config::GetCdnSprite(BannerPicture);
    data->RewardViewDatas.Clear();
    data->RewardConditionLocales.Clear();
    if (Invite::IsOpened()) {
        // Rows keep the order in which they come, and GaugeFill relies on that order being
        // ascending. A row without an item is skipped in both lists, so a caption and its reward
        // share one index.
        for (const Ref<Invite>& row : Invite::Datas()) {
            if (!row || !row->GetItemInfo() || !row->GetItemInfo()->GetItem()) continue;
            const Ref<Item>& item = row->GetItemInfo()->GetItem();
            // The row's code doubles as the number of invites it asks for. `alreadyGet` stays
            // false until RefreshData knows the count.
            RewardCheckView::ViewData entry{.Code = item->Code(), .Condition = static_cast<int32_t>(row->Code()),
                                            .Sprite = item->GetCdnSprite(), .Quantity = row->GetItemInfo()->Quantity()};
            data->RewardConditionLocales.Add(UILocale::Data::Formatted(CountCaption, entry.Condition));
            data->RewardViewDatas.Add(entry);
        }
    }
    data->GaugeNormalizedFill = 0;
}

void InvitePopInstance::CheckShow() {
    // A call made while an earlier one still waits for the server replaces it, so two replies
    // cannot both show the popup.
    if (coroutineShow) CoroutineTaskManager::RemoveTask(coroutineShow);
    coroutineShow = CoroutineTaskManager::AddTask(CoroutineShow());
}

Task InvitePopInstance::CoroutineShow() {
    // Pending turns the callback into something to await; the pair carries both of its arguments
    // through as one value.
    Pending<std::pair<Invite::HttpResult, int32_t>> reply;
    View::SimpleIndicatorView::Show(1.5f);
    Invite::HttpGetCount({[done = reply.Callback()](Invite::HttpResult result, int32_t count) { done({result, count}); }});
    const auto [result, count] = co_await reply;
    // Hidden before the result is looked at, so that success and failure both clear the indicator.
    View::SimpleIndicatorView::Hide();
    // The task is about to end by itself; clearing the handle keeps the next CheckShow from
    // removing a finished task.
    coroutineShow = nullptr;
    if (result != Invite::HttpResult::OK) {
        co_return OnException("[InvitePop.ShowTask] HttpGetCount Invalid Result",
                              AnalystClientErrorCode::InvitePop_ShowTask_Invalid_Result);
    }
    // The data must hold the new count before the popup is shown, or it would draw the previous
    // progress.
    RefreshData(count);
    BasePop::Show();
}

void InvitePopInstance::RefreshData(int32_t currentCount) {
    const Ref<InvitePopViewData>& data = CastedData();
    data->CurrentInviteCount = currentCount;
    List<int32_t> conditions;
    for (std::optional<RewardCheckView::ViewData>& entry : data->RewardViewDatas) {
        if (!entry) {
            OnException("[InvitePop.RefreshData] ViewData is Null !",
                        AnalystClientErrorCode::InvitePop_RefreshData_Null_ViewData);
            continue;
        }
        // Reaching the condition exactly is enough: with 3 invites, rewards at 1 and 3 are marked
        // and one at 5 is not.
        entry->alreadyGet = currentCount >= entry->Condition;
        conditions.Add(entry->Condition);
    }
    data->GaugeNormalizedFill = GaugeFill(currentCount, conditions);
}

void InvitePopInstance::OnInvite() {
    View::SimpleIndicatorView::Show(1.5f);
    Invite::HttpGetLink({this, [this](Invite::HttpResult result, std::string link) {
                             View::SimpleIndicatorView::Hide();
                             if (result != Invite::HttpResult::OK) {
                                 return OnException("[InvitePop.OnInvite] HttpGetLink Invalid Result !",
                                                    AnalystClientErrorCode::InvitePop_OnInvite_Invalid_Result);
                             }
                             // The localized message comes first and the link stands on a line of
                             // its own.
                             const std::string text = Format("{0}\n{1}", Locale::Get(ShareText), link);
                             const auto share = Extension::PlatformApi::IsConstructed()
                                                    ? Extension::PlatformApi::MobileShare()
                                                    : nullptr;
                             // Without a way to share, the player is told so rather than left waiting.
                             const bool shared = share && share->Share(text);
                             View::Toast::Show(UILocale::Data(shared ? CopiedToast : NoShareToast), nullptr, 1.5f, true);
                             // Recorded whether or not the share went through, with the count from
                             // the last refresh.
                             Model::Service::Implement::Analyst::Invite(CastedData()->CurrentInviteCount);
                         }});
}

void InvitePopInstance::OnBanner() {
    const std::string address = Config::GetString(BannerAddress, std::string(), true);
    // The address comes from a downloaded sheet: only a web page is opened.
    if (!address.empty()) View::WebLinker::OpenAddress(address);
}

void InvitePopInstance::OnReward(int64_t code) {
    // -1 is the code of a mark that has never been given a reward, so there is no item to show.
    if (code == -1) return;
    View::Extensions::ItemHelper::ShowDetail(code);
}

void InvitePopInstance::OnException(const std::string&, AnalystClientErrorCode errorCode) {
    Model::Service::Implement::ClientErrorLogHandler::OnErrorLog(errorCode);
    View::Toast::Show(UILocale::Data(FailureToast), nullptr, 1.0f, true);
    InvitePop::Close();
}

void InvitePop::CheckShow() {
    // An instance that is already open is reused, and its count is fetched again.
    if (!IsOpened()) Open(false, false, false);
    if (const Ref<InvitePopInstance>& instance = Current()) instance->CheckShow();
}

}
