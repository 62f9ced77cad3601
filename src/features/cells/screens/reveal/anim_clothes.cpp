/*
 * Reveals rewards that are a picture with a name. The shared base pops the picture in, fades the
 * name, then awaits RevealReplacement, a hook that does nothing for packages and plays the coupon
 * view for clothes already owned. SkipReplacement is its counterpart on a skip, so a subclass that
 * overrides one needs the other too.
 */
#include "features/cells/screens/reveal/anim_clothes.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "features/cells/screens/reveal/currency_frame_view.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::ObtainingItem {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(AnimPictureView, sprite, localeName, localeGroup, clothes, anim, Optional(animGain));
REGISTER_COMPONENT(AnimClothes, replaceView);
REGISTER_COMPONENT(AnimSimplePackage);

void AnimPictureView::OpenPicture(const CdnSpriteRef& picture, const UILocale::Data& name) {
    // A null picture leaves the sprite that was set before in place.
    if (picture) sprite->Set(picture);
    clothes->SetActive(false);
    localeName->SetDatas(name);
    // The name starts invisible, since the coroutine raises the group's alpha from 0.
    localeGroup->SetAlpha(0);
}

Task AnimPictureView::CoroutineAnimation() {
    BuiltInAudio::Play(BuiltInAudio::Gacha_Get_Cell_Normal);
    clothes->SetActive(true);
    Fire(anim, "Icon_Goods_All_Result");
    Fire(animGain, "FX_Item_Gain");
    // The fade follows real frame time: at 0.05 s a frame the alpha goes 0.2, 0.4 and so on,
    // reaching 1 on the fifth frame. The min caps a long last frame.
    for (float elapsed = 0; elapsed < NameFadeTime;) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        localeGroup->SetAlpha(std::min(1.0f, elapsed / NameFadeTime));
    }
    localeGroup->SetAlpha(1);
    co_await RevealReplacement();
    while (anim && anim->NormalizedTime() < 1) co_await NextFrame();
    EndAnimation();
}

void AnimPictureView::SkipToFinish() {
    StopCoroutineAnimation();
    clothes->SetActive(true);
    localeGroup->SetAlpha(1);
    // The picture stands in its final pose; the gain burst plays on at its own pace.
    if (anim) {
        anim->Play("Icon_Goods_All_Result_End");
    }
    SkipReplacement();
}

void AnimClothes::Open(const Ref<ParamBase>& param) {
    const Ref<ClothesParam> p = param.As<ClothesParam>();
    if (!p) return;
    OpenPicture(p->cdnSprite, p->localeName);
    hasReplace = p->replaceCouponAmount > 0;
    // The flag is set anew for each record, so a panel used again hides the coupon view of the
    // reward before it.
    replaceView->GetNode()->SetActive(hasReplace);
    if (hasReplace) replaceView->SetView(p->localeReplace, p->replaceCouponStart, p->replaceCouponEnd);
}

Task AnimClothes::RevealReplacement() {
    if (!hasReplace) co_return;
    co_await Seconds(0.25f);
    replaceView->Play();
    while (replaceView && replaceView->IsPlaying()) co_await NextFrame();
}

void AnimClothes::SkipReplacement() {
    if (hasReplace) replaceView->Skip();
}

void AnimSimplePackage::Open(const Ref<ParamBase>& param) {
    // A record of neither kind changes nothing on the panel.
    if (const Ref<PackageParam> p = param.As<PackageParam>()) OpenPicture(p->PackSprite, p->PackLocale);
    // A box inside a package has no box stage of its own, so it too is shown plainly.
    if (const Ref<ParcelBoxParam> p = param.As<ParcelBoxParam>()) OpenPicture(p->PackSprite, p->PackLocale);
}

}
