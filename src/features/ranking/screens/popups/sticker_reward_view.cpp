/*
 * Shows a sticker reward and passes the taps on its two buttons to its owner as events. Init fills
 * in the texts and the picture and then switches the node on, so the owner calls it when there is
 * a reward to show.
 */
#include "features/ranking/screens/popups/sticker_reward_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/ui/controls/button.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::Ranking {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(StickerRewardView, Optional(title), Optional(rewardIcon), Optional(rewardName), previewButton,
                   okButton);

void StickerRewardView::OnCreate() {
    Base::OnCreate();
    previewButton->OnClick().Add({this, [this] {
                                      BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                      DoEvent(Event::Touch_Sticker_PreView);
                                  }});
    okButton->OnClick().Add({this, [this] {
                                 BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                 DoEvent(Event::Touch_Sticker_OK);
                             }});
}

void StickerRewardView::OnDestroy() {
    // Clear removes the listeners added in OnCreate. The checks allow for a button that is already
    // gone when the view is destroyed.
    if (previewButton) previewButton->OnClick().Clear();
    if (okButton) okButton->OnClick().Clear();
    Base::OnDestroy();
}

void StickerRewardView::Init(const UILocale::Data& titleText, Ref<Model::Service::Content::CdnHelper::CdnSprite> icon,
                             const UILocale::Data& nameText) {
    if (title) title->SetDatas(titleText);
    // Without an icon the picture stays as it was.
    if (rewardIcon && icon) rewardIcon->Set(std::move(icon));
    if (rewardName) rewardName->SetDatas(nameText);
    GetNode()->SetActive(true);
}

}
