/*
 * Plays the reveal of one cell card and can cut it short at its end pose. Open copies the reward
 * into fields and sets the start pose; the coroutine then runs sound, burst, gauge and replacement
 * in that order. Both it and SkipToFinish write the new count and label into the card record that
 * Open also gave to the sticker view, and then ask that view to refresh. The coroutine drops the
 * record as it ends, which tells a later skip that the card is already settled.
 */
#include "features/cells/screens/reveal/anim_cell.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "features/cells/screens/reveal/currency_frame_view.h"
#include "features/cells/screens/reveal/reveal_sticker_view.h"
#include "runtime/format.h"

namespace Program::View::Content::ObtainingItem {

using Model::Domain::Type::CellGradeType;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(AnimCell, sticker, amountBox, Optional(anim), replaceGoldView, replaceBonusView, localeName,
                   Optional(fx_Confetti), fx_Aura, fx_Opens);

const char* AnimCell::GradeSound(CellGradeType grade) {
    switch (grade) {
        case CellGradeType::Lv00: return BuiltInAudio::Gacha_Get_Cell_Normal;
        case CellGradeType::Lv01: return BuiltInAudio::Gacha_Get_Cell_Rare;
        case CellGradeType::Lv02: return BuiltInAudio::Gacha_Get_Cell_Fantasy;
        case CellGradeType::Lv03: return BuiltInAudio::Gacha_Get_Cell_Legend;
        case CellGradeType::Lv04: return BuiltInAudio::Gacha_Get_Cell_Prime;
        default: return nullptr;
    }
}

void AnimCell::Open(const Ref<ParamBase>& param) {
    const Ref<CellParam> p = param.As<CellParam>();
    if (!p) return;
    sticker->SetView(p->stickerData);
    stickerData = p->stickerData;
    // Without card data the reveal runs as the lowest grade: no aura and the first opening burst.
    grade = stickerData ? stickerData->grade : CellGradeType::Lv00;
    amount = p->amount;
    start = p->start;
    end = p->end;
    localeName->SetDatas(p->localeName);
    Fire(anim, "Init");
    onlyBonus = p->onlyBonus;
    // Gold is tested first, so a record with both a gold amount and the bonus flag counts as Gold
    // and just one replacement view is shown.
    hasReplace = p->replaceGoldAmount > 0 ? HasReplaceType::Gold
                 : p->replacedBonus       ? HasReplaceType::Bonus
                                          : HasReplaceType::None;
    amountBox->SetText(Format("x{0}", p->amount));
    amountBox->GetNode()->SetActive(IsAmountShown());
    replaceGoldView->GetNode()->SetActive(hasReplace == HasReplaceType::Gold);
    replaceBonusView->GetNode()->SetActive(hasReplace == HasReplaceType::Bonus);
    replaceBonusView->SetView(onlyBonus, grade, p->replaceBonusCount, p->localeReplace);
    if (hasReplace == HasReplaceType::Gold) replaceGoldView->SetView(p->localeReplace, p->replaceStart, p->replaceEnd);
    ShowNode(fx_Confetti, false);
    ClearAura();
    ClearOpen();
}

bool AnimCell::IsAmountShown() const {
    // For an ordinary cell, either replacement hides the amount. With onlyBonus set, a Bonus
    // replacement keeps it, so three copies still read "x3", and just Gold hides it.
    return onlyBonus ? hasReplace != HasReplaceType::Gold : hasReplace == HasReplaceType::None;
}

int AnimCell::OpenIndex() const {
    return grade == CellGradeType::Lv04 ? 2 : grade == CellGradeType::Lv03 ? 1 : 0;
}

void AnimCell::PlayAura() {
    // The lowest grade has no aura, so the list starts one grade up: Lv01 takes entry 0 and Lv04
    // entry 3. The range check lets a prefab list fewer auras.
    const int index = static_cast<int>(grade) - 1;
    if (index >= 0 && index < fx_Aura.Count()) ShowNode(fx_Aura[index], true);
}

void AnimCell::ClearAura() {
    for (const Handle<Engine::Node>& aura : fx_Aura) ShowNode(aura, false);
}

void AnimCell::ClearOpen() {
    for (const Handle<Engine::Node>& open : fx_Opens) ShowNode(open, false);
}

Task AnimCell::CoroutineAnimation() {
    const bool special = IsSpecial();
    const Handle<Engine::Node> openFx = fx_Opens.GetOrDefault(OpenIndex());
    if (const char* sound = GradeSound(grade)) BuiltInAudio::Play(sound);
    Fire(anim, special ? "Special" : "Play");
    ShowNode(fx_Confetti, true);
    PlayAura();
    if (!special) ShowNode(openFx, true);
    // A special cell waits twice, and its burst comes between the waits: without a replacement the
    // gauge starts after 0.6 + 0.35 = 0.95 s, with one after 0.45 + 0.35 = 0.8 s.
    co_await Seconds(hasReplace != HasReplaceType::None ? 0.45f : 0.6f);
    if (special) {
        ShowNode(openFx, true);
        co_await Seconds(0.35f);
    }
    if (amount > 0 && stickerData && !stickerData->isMaxLevel) {
        // Three copies give 0.15 + 0.6 * 0.3 = 0.33 s; the same time is awaited below, so a
        // replacement starts after the gauge has run.
        const float playTime = GaugeTime(amount);
        sticker->PlayGauge(amount, playTime);
        stickerData->count = start + amount;
        if (stickerData->hasData.values && !stickerData->hasData.values->IsEmpty()) {
            (*stickerData->hasData.values)[0] = UILocale::Value(Format("{0}", end));
        }
        sticker->RefreshStatus();
        co_await Seconds(playTime);
    }
    if (hasReplace == HasReplaceType::Gold) {
        replaceGoldView->Play();
        while (replaceGoldView && replaceGoldView->IsPlaying()) co_await NextFrame();
    } else if (hasReplace == HasReplaceType::Bonus) {
        replaceBonusView->Play();
        co_await Seconds(0.35f);
    }
    stickerData = nullptr;
    EndAnimation();
}

void AnimCell::SkipToFinish() {
    // The task must go first, or it would resume later and play its remaining steps over the final
    // pose.
    StopCoroutineAnimation();
    Fire(anim, "Skip");
    // A running gauge is sent to its end by the sticker view. Before or after the gauge, the
    // record is written here instead, unless the coroutine has already let go of it.
    if (sticker->IsGaugePlaying()) {
        sticker->SkipGauge();
    } else if (stickerData) {
        stickerData->count = end;
        if (stickerData->hasData.values && !stickerData->hasData.values->IsEmpty()) {
            (*stickerData->hasData.values)[0] = UILocale::Value(Format("{0}", end));
        }
        sticker->RefreshStatus();
    }
    if (hasReplace == HasReplaceType::Bonus) replaceBonusView->Skip();
    if (hasReplace == HasReplaceType::Gold) replaceGoldView->Skip();
    sticker->GetNode()->SetActive(true);
    ShowNode(fx_Confetti, false);
    // The aura belongs to the final pose and stays on, while the confetti and the bursts are
    // switched off.
    PlayAura();
    ClearOpen();
}

}
