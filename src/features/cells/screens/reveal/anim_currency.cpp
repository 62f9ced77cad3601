/*
 * Reveals a currency reward through two nested panels. The outer one keeps the record and, once
 * started, opens and starts the inner one, then waits until that reads as finished. The inner one
 * shows the amount, lets the optional frame view count from the old balance to the new, and ends
 * with the buff notice.
 */
#include "features/cells/screens/reveal/anim_currency.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "features/cells/screens/reveal/currency_frame_view.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::ObtainingItem {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(AnimTargetCurrency, Optional(anim), currencyMain, boxQuantity, Optional(fx_Confetti),
                   Optional(fx_Open), Optional(frameView), buffInfo, buffInfoTitle, buffInfoDesc);
REGISTER_COMPONENT(AnimCurrency, targetCurrency);

void AnimTargetCurrency::Open(const Ref<ParamBase>& value) {
    // The field is assigned before the check, so a record of another kind clears it, and ShowBuff
    // then keeps the notice hidden.
    param = value.As<TargetCurrencyParam>();
    if (!param) return;
    if (param->cdnSprite) currencyMain->Set(param->cdnSprite);
    ShowNode(fx_Confetti, false);
    ShowNode(fx_Open, false);
    boxQuantity->SetText("0");
    amount = param->amount;
    start = param->start;
    end = param->end;
    if (frameView) {
        frameView->SetCurrency(param->currencyType);
        frameView->SetView(param->localeTitle, param->cdnSprite, start, end);
    }
    buffInfo->SetActive(false);
    buffInfoTitle->SetDatas(param->LocaleBuffGoldGetUpTitle);
    buffInfoDesc->SetDatas(param->LocaleBuffGoldGetUpDesc);
}

Task AnimTargetCurrency::CoroutineAnimation() {
    BuiltInAudio::Play(BuiltInAudio::Gacha_Get_Cell_Normal);
    boxQuantity->SetText(Format("{0:N0}", amount));
    // The balance goes back to its old value first, so starting the reveal again counts from
    // there.
    if (frameView) frameView->SetCount(start);
    Fire(anim, "Play");
    ShowNode(fx_Open, true);
    ShowNode(fx_Confetti, true);
    co_await Seconds(0.5f);
    if (frameView) frameView->Play();
    while (frameView && frameView->IsPlaying()) co_await NextFrame();
    // The notice waits for the count to end; a skip shows it at once.
    ShowBuff();
    EndAnimation();
}

void AnimTargetCurrency::ShowBuff() { buffInfo->SetActive(param && param->IsBuffGoldGetUp); }

void AnimTargetCurrency::SkipToFinish() {
    StopCoroutineAnimation();
    Fire(anim, "Skip");
    boxQuantity->SetText(Format("{0:N0}", amount));
    ShowNode(fx_Open, false);
    ShowNode(fx_Confetti, false);
    if (frameView) frameView->Skip();
    ShowBuff();
}

void AnimCurrency::Open(const Ref<ParamBase>& value) {
    // A record of another kind is ignored and the former one kept. The amount panel isn't touched
    // until OnClickNext.
    if (const Ref<CurrencyParam> p = value.As<CurrencyParam>()) param = p;
}

void AnimCurrency::OnClickNext() {
    if (!targetCurrency || !param) return;
    targetCurrency->Open(param->currencyParam);
    targetCurrency->StartAnim();
}

Task AnimCurrency::CoroutineAnimation() {
    OnClickNext();
    while (targetCurrency && !targetCurrency->IsAnimFinished()) co_await NextFrame();
    EndAnimation();
}

void AnimCurrency::SkipToFinish() {
    // Stopping the outer task makes this panel read as finished, even while the amount panel still
    // runs.
    StopCoroutineAnimation();
    if (!targetCurrency) return;
    // An amount panel that never started also reads as finished, so a skip that comes before its
    // start opens and starts it here.
    if (targetCurrency->IsAnimFinished()) {
        OnClickNext();
    } else {
        targetCurrency->SkipToFinish();
    }
}

}
