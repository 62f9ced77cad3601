/*
 * Shows what the membership gives in the current month: two lists of rewards and the buffs, each
 * in a frame that sets its own height. When the pop is created, InitializeData looks up the
 * month's subscription and turns it into view data; at showing, the view hands one part to each
 * frame, and a frame without data hides itself. A touched reward goes from slot to frame to pop as
 * an item code, which opens that item's detail.
 */
#include "features/shop/screens/offers/subscription_reward_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/item.h"
#include "features/player/screens/item_helper.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/shop/model/subscription.h"
#include "net/net_time.h"
#include "runtime/format.h"

namespace Program::View::Content::Shop {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(RewardFrameView, Optional(locale), rewardViews, Optional(stitichLine), defaultHeight, hasNextHeight);
REGISTER_COMPONENT(BuffFrameView, Optional(locale), buffViews, Optional(stitichLine), additiveHasNextHeight);

namespace {

void SetTitle(const Handle<UILocale>& locale, const UILocale::Data& title) {
    if (!locale) return;
    // An empty title switches the text off, so a title from an earlier call cannot stay visible.
    const bool shown = !UILocale::Data::IsEmpty(title);
    locale->GetNode()->SetActive(shown);
    if (shown) locale->SetDatas(title);
}

void SetHeight(BaseView& view, float height) {
    const Handle<Engine::RectTransform> rect = view.GetTransform();
    if (rect) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

}

void RewardFrameView::OnCreate() {
    Base::OnCreate();
    for (const Handle<Common::RewardItemView>& reward : rewardViews) {
        if (!reward) continue;
        reward->BindEvent(Common::RewardItemView::Event::Touch, {this, [this](int64_t code) {
                              BuiltInAudio::Play(BuiltInAudio::NormalButton);
                              DoEvent(Event::Touch_Slot, code);
                          }});
    }
}

void RewardFrameView::SetView(const UILocale::Data& title, const List<Common::RewardItemView::ViewData>& datas,
                              bool hasNext) {
    // With nothing to list or no slots to list it in, the whole frame goes, title and line
    // included.
    if (datas.IsEmpty() || rewardViews.IsEmpty()) {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    SetTitle(locale, title);
    // The loop runs over the slots, not the data: with four slots and two rewards the last two
    // slots are hidden, and with six rewards the last two are not shown.
    for (int index = 0; index < rewardViews.Count(); ++index) {
        const Handle<Common::RewardItemView>& reward = rewardViews[index];
        if (!reward) continue;
        if (datas.HasIndex(index)) {
            reward->SetView(datas[index]);
        } else {
            reward->GetNode()->SetActive(false);
        }
    }
    if (stitichLine) stitichLine->SetActive(hasNext);
    // The height is one of two fixed values and does not depend on the number of rewards; a frame
    // followed by another has its own.
    SetHeight(*this, hasNext ? hasNextHeight : defaultHeight);
}

float BuffFrameView::FrameHeight(int rows, float rowHeight, bool hasNext, float additive) {
    // Rows, gaps of 7 between them and a fixed 72: three rows of 80 give 240 + 14 + 72 = 326, and
    // a frame with another below it adds the additive.
    return static_cast<float>(rows) * rowHeight + 7.0f * static_cast<float>(rows - 1) + 72.0f + (hasNext ? additive : 0);
}

void BuffFrameView::SetView(const UILocale::Data& title, const List<Buff::BuffViewDetail::Data>& datas, bool hasNext) {
    if (datas.IsEmpty() || buffViews.IsEmpty()) {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    SetTitle(locale, title);
    // Counts the rows really shown, as missing slots and spare ones take no space in the height.
    int shown = 0;
    float rowHeight = 0;
    for (int index = 0; index < buffViews.Count(); ++index) {
        const Handle<Buff::BuffViewDetail>& buff = buffViews[index];
        if (!buff) continue;
        const bool has = datas.HasIndex(index);
        buff->GetNode()->SetActive(has);
        if (!has) continue;
        buff->Refresh(&datas[index]);
        ++shown;
        // The last shown row's height stands for all of them, so the rows are expected to be
        // equally high.
        if (const Handle<Engine::RectTransform> rect = buff->GetTransform()) rowHeight = rect->SizeDelta().y;
    }
    if (stitichLine) stitichLine->SetActive(hasNext);
    SetHeight(*this, FrameHeight(shown, rowHeight, hasNext, additiveHasNextHeight));
}

}

namespace Program::View::Pop::Content {

using Model::Service::Content::BuiltInAudio;
using View::Content::Shop::RewardFrameView;

REGISTER_COMPONENT(SubscriptionRewardPopView, rewardFrameView_1, rewardFrameView_2, buffFrameView, confirmButton);

void SubscriptionRewardPopView::OnCreate() {
    Base::OnCreate();
    confirmButton->OnClick().Add({this, [this] {
                                      BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                      DoEvent(Event::Touch_Confirm);
                                  }});
    Relay(rewardFrameView_1, RewardFrameView::Event::Touch_Slot, Event::Touch_Slot);
    Relay(rewardFrameView_2, RewardFrameView::Event::Touch_Slot, Event::Touch_Slot);
}

void SubscriptionRewardPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> shown) {
    Base::SetOnShowTask(std::move(shown));
    const Ref<SubscriptionRewardPopViewData>& data = ViewData();
    if (!data) return;
    rewardFrameView_1->SetView(data->locale_1, data->rewardViewDatas_1, true);
    rewardFrameView_2->SetView(data->locale_2, data->rewardViewDatas_2, true);
    // The buff frame is the last, so it alone is drawn without the line and the extra height.
    buffFrameView->SetView(data->locale_3, data->buffDatas, false);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using View::UILocale;
using View::Content::Common::RewardItemView;
using View::Content::Buff::BuffViewDetail;
using View::Pop::Content::SubscriptionRewardPopView;
using View::Pop::Content::SubscriptionRewardPopViewData;

namespace {

constexpr Model::Domain::TextId FirstTitle = 230030002, MonthTitle = 230030003, BuffTitle = 230030004;

}

bool SubscriptionRewardPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    // The month is read once, at creation: a pop that stays alive past the month's end keeps the
    // old contents.
    InitializeData(*CastedData(), Core::NetTime::Time());
    BindEvent(SubscriptionRewardPopView::Event::Touch_Slot, {this, [](int, Any code) {
                  if (code.Is<int64_t>()) View::Extensions::ItemHelper::ShowDetail(code.As<int64_t>());
              }});
    BindEvent(SubscriptionRewardPopView::Event::Touch_Confirm, {this, [this] { Hide(); }});
    return true;
}

void SubscriptionRewardPopInstance::InitializeData(SubscriptionRewardPopViewData& data, DateTime now) {
    const Ref<ShopCash> product = ShopCash::IsOpened() ? ShopCash::GetData(Store::SubscriptionId) : nullptr;
    const Ref<Item> item = product ? product->Item() : nullptr;
    if (!item) return;
    const int month = now.Month();
    // Options are ordered by month from January at index 0, so March reads index 2; a product with
    // fewer entries leaves the data as it is.
    if (!item->Option().HasIndex(month - 1)) return;
    const Ref<Subscription> subscription =
        Subscription::IsOpened() ? Subscription::GetData(item->Option()[month - 1]) : nullptr;
    // Titles and lists are set only after every lookup has succeeded, so a failure on the way
    // leaves no half-filled data.
    if (!subscription) return;
    data.locale_1 = UILocale::Data(FirstTitle);
    data.locale_2 = UILocale::Data(MonthTitle);
    data.locale_3 = UILocale::Data(BuffTitle);
    data.rewardViewDatas_1 = CreateRewardItemDatas(subscription->WelcomeItems());
    data.rewardViewDatas_2 = CreateRewardItemDatas(subscription->LimiteItems());
    data.buffDatas = CreateBuffDatas(subscription->Buffs());
}

List<RewardItemView::ViewData> SubscriptionRewardPopInstance::CreateRewardItemDatas(const Ref<List<Ref<ItemInfo>>>& infos) {
    List<RewardItemView::ViewData> datas;
    if (!infos) return datas;
    for (const Ref<ItemInfo>& info : *infos) {
        // An entry without an item is passed over, so the rewards after it move up a slot.
        if (!info || !info->GetItem()) continue;
        datas.Add({.Code = info->GetItem()->Code(),
                   .Icon = info->GetItem()->GetCdnSprite(),
                   .Quantity = info->Quantity(),
                   .Locale = UILocale::Data(info->GetItem()->GetLocaleName())});
    }
    return datas;
}

List<BuffViewDetail::Data> SubscriptionRewardPopInstance::CreateBuffDatas(const Ref<List<Ref<BuffItem>>>& buffs) {
    List<BuffViewDetail::Data> datas;
    if (!buffs) return datas;
    for (const Ref<BuffItem>& buff : *buffs) {
        if (!buff) continue;
        BuffViewDetail::Data entry;
        // A buff item without its buff is still listed, only without a picture.
        entry.cdnSprite = buff->GetBuff() ? buff->GetBuff()->CdnSprite() : nullptr;
        entry.special = buff->IsSpecial();
        // DescValue names the text and UIValue fills it in, after being formatted as plain text.
        entry.value = UILocale::Data::Formatted(buff->DescValue(), Format("{0}", buff->UIValue()));
        entry.name = UILocale::Data(buff->Description());
        datas.Add(std::move(entry));
    }
    return datas;
}

}
