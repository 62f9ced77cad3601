/*
 * Fills the panel that describes a box: picture, names, reward slots, gold and opening timer.
 * MainInfoView::SetView chooses one of two slot groups by the number of rewards, hands each slot
 * its data, and leaves the timer to SetBuffAccel. That step also decides whether later UpdateTimer
 * calls may change the time text. Touches travel the other way, from a slot's button through its
 * Touch event to the panel's Touch_Slot, carrying the code stored when the slot was filled.
 */
#include "features/cells/screens/reveal/main_info_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/clip_state.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/cells/screens/reveal/reveal_sticker_view.h"
#include "features/player/model/events/event_box.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::ObtainingItem {

using Model::Domain::Type::CellSpecialType;
using Model::Service::Content::BuiltInAudio;
using Extensions::ParcelBoxViewUtility;

REGISTER_COMPONENT(SlotInfoView, button, image, typeIcon, sticker, quantityText, locale);
REGISTER_COMPONENT(MainInfoView, packImage, frame, PanelCard, panelDesc, localeDesc, panelDefault, defaultCardViews,
                   panelMuch, muchCardViews, panelGold, gold, localeName, localeChapter, localeKind, panelTimer,
                   localeTimer, animTimer, Optional(buffInfo), Optional(animBuff), Optional(localeBuffTitle),
                   Optional(localeBuffDesc));

void SlotInfoView::OnCreate() {
    Base::OnCreate();
    button->OnClick().Add({this, [this] {
                               BuiltInAudio::Play(BuiltInAudio::NormalButton);
                               // A code of -1 marks a slot with nothing to report: the click is
                               // heard but no event goes out.
                               if (code != -1) DoEvent(Event::Touch, Any(code));
                           }});
}

// Null is how the panel clears a spare slot. Null or a quantity of 0 hides the node and leaves the
// rest of its contents untouched.
void SlotInfoView::SetView(const ViewData* data) {
    if (!data || data->Quantity == 0) {
        GetNode()->SetActive(false);
        return;
    }
    GetNode()->SetActive(true);
    const bool isBonus = data->CellData && data->CellData->special == CellSpecialType::Bonus;
    // Cell data is looked at before the sprite, and the type icon is the fallback for a reward
    // with neither. The visibility lines further down follow the same order, so a change here
    // needs one there.
    if (data->CellData) {
        if (isBonus) {
            // Bonus cells use the icons from index 4 on, offset by grade: a grade value of 2 picks
            // index 6.
            typeIcon->SetIndex(static_cast<int>(data->CellData->grade) + 4);
        } else {
            sticker->SetView(data->CellData);
        }
    } else if (data->Sprite) {
        image->Set(data->Sprite);
    } else {
        typeIcon->SetIndex(Extensions::ViewUtility::GetEventBoxItemTypeToSpriteIndex(static_cast<int32_t>(data->Type)));
    }
    image->GetNode()->SetActive(!data->CellData && data->Sprite);
    sticker->GetNode()->SetActive(data->CellData && !isBonus);
    typeIcon->GetNode()->SetActive(!data->Sprite && (!data->CellData || isBonus));
    code = data->Code;
    quantityText->SetText(Format("x{0}", data->Quantity));
    // A reward with neither cell data nor a sprite is named after its type, so its Locale is not
    // used.
    if (data->CellData || data->Sprite) {
        locale->SetDatas(data->Locale);
    } else {
        locale->SetDatas(UILocale::Data(Model::Service::Content::EventBox::GetEventBoxItemTypeLocaleCode(data->Type)));
    }
}

void MainInfoView::OnCreate() {
    Base::OnCreate();
    // Both groups are bound once here, because SetView switches between them and only refills the
    // slots. The owner can then listen to this panel alone.
    for (const List<Handle<SlotInfoView>>* views : {&defaultCardViews, &muchCardViews}) {
        for (const Handle<SlotInfoView>& slot : *views) {
            if (slot) slot->BindEvent(SlotInfoView::Event::Touch, {this, [this](int64_t slotCode) {
                                          DoEvent(Event::Touch_Slot, Any(slotCode));
                                      }});
        }
    }
}

void MainInfoView::OnDestroy() {
    RemoveEventAll();
    defaultCardViews.Clear();
    muchCardViews.Clear();
    Base::OnDestroy();
}

void MainInfoView::SetView(const ViewData& data) {
    expiredAt = data.ExpiredAt;
    // An empty sprite leaves the previous picture in place.
    if (data.CdnSprite) packImage->Set(data.CdnSprite);
    localeName->SetDatas(data.LocaleName);
    localeKind->SetDatas(data.LocaleKind);
    localeChapter->SetDatas(data.LocaleChpater);
    localeChapter->GetNode()->SetActive(data.IsParcelBox);
    SetBuffAccel(data);

    RectTransform& framePlace = frame->Placement();
    // Heights and the y position are set outright rather than added to, so filling the panel again
    // does not make it grow, and a one-row box after a two-row one gets its 456 and 300 back. The
    // x values are kept.
    framePlace.SetAnchoredPosition({framePlace.AnchoredPosition().x, data.Has2Row ? -598.0f : -551.5f});
    framePlace.SetSizeDelta({framePlace.SizeDelta().x, data.Has2Row ? 672.0f : 456.0f});
    RectTransform& cardPlace = PanelCard->Placement();
    cardPlace.SetSizeDelta({cardPlace.SizeDelta().x, data.Has2Row ? 560.0f : 300.0f});

    if (data.HasDesc) localeDesc->SetDatas(data.LocaleDesc);
    panelDesc->SetActive(data.HasDesc);

    const int count = data.CardInfos.Count();
    // Up to three rewards go to the default group, four or more to the larger one. With 2 rewards,
    // every view from the third on receives null and hides itself. The other group keeps its old
    // contents, which is why its panel is switched off below.
    const List<Handle<SlotInfoView>>& used = count > 3 ? muchCardViews : defaultCardViews;
    for (int i = 0; i < used.Count(); ++i) {
        if (used[i]) used[i]->SetView(i < count ? &data.CardInfos[i] : nullptr);
    }
    panelDefault->SetActive(count < 4);
    panelMuch->SetActive(count > 3);

    if (data.Gold > 0) gold->SetText(Format("{0}", data.Gold));
    panelGold->SetActive(data.Gold > 0);
}

// Without rewind a clip that is already playing is left to run, so refreshing the panel does not
// make it jump back to the start.
void MainInfoView::PlayTimer(bool rewind) {
    if (!animTimer->GetNode()->IsActiveInHierarchy()) return;
    if (rewind || !animTimer->IsPlaying(Timer)) animTimer->Play(Timer);
}

// Rewind puts the clip's time back to 0; without it the time is not touched.
void MainInfoView::StopTimer(bool rewind) {
    animTimer->Stop();
    if (rewind) {
        if (const Ref<Engine::ClipState> state = animTimer->State(Timer)) state->SetTime(0);
    }
}

void MainInfoView::SetBuffAccel(const ViewData& data) {
    // Hidden first, so that a bonus shown for an earlier box does not stay on when this one has
    // none.
    if (buffInfo) buffInfo->SetActive(false);
    const bool owned = data.IsParcelBox && !data.IsOnlyInfo;
    // MinValue stands for no end time. An owned box with an end time shows the time left until
    // then, while one with just LockMinutes shows that fixed length with the clip stopped.
    if (owned && data.ExpiredAt != DateTime::MinValue) {
        localeTimer->SetDatas(ParcelBoxViewUtility::LocaleTimeRemainParcelBox(data.ExpiredAt).ToData());
        PlayTimer(false);
        updatable = true;
        if (buffInfo) {
            if (localeBuffTitle) localeBuffTitle->SetDatas(data.LocaleBuffTitle);
            if (localeBuffDesc) localeBuffDesc->SetDatas(data.LocaleBuffDesc);
            if (!data.IsOpenable && data.HasBuffOpenTimeAccel) {
                buffInfo->SetActive(true);
                if (animBuff) animBuff->SetTrigger("In");
            }
            if (const Ref<Engine::ClipState> state = animTimer->State(Timer)) {
                // The clip speeds up with the bonus: a value of 0.5 plays it at 1.5. Setting 1
                // otherwise undoes the speed left by an earlier box.
                state->SetSpeed(data.HasBuffOpenTimeAccel ? 1 + data.BuffAccelValue : 1);
            }
        }
        if (data.IsOpenable || data.IsUnpackable) {
            StopTimer(true);
        } else {
            PlayTimer(false);
        }
    } else if (owned && data.LockMinutes != 0) {
        localeTimer->SetDatas(ParcelBoxViewUtility::LocaleTimeRemainParcelBox(data.LockMinutes).ToData());
        StopTimer(true);
        // A fixed length does not count down, so UpdateTimer must not replace it.
        updatable = false;
    }
    // Repeats the conditions of the two branches above, so the panel is hidden when neither
    // applied. Keep them in step.
    panelTimer->SetActive(owned && (data.ExpiredAt != DateTime::MinValue || data.LockMinutes != 0));
}

void MainInfoView::UpdateTimer(DateTime time) {
    if (!updatable) return;
    localeTimer->SetDatas(ParcelBoxViewUtility::LocaleTimeRemainParcelBox(time).ToData());
}

void MainInfoView::SetOpenable() {
    StopTimer(false);
    // The bonus plays its exit only if SetBuffAccel had switched it on. It is not deactivated
    // here; the next SetBuffAccel does that.
    if (buffInfo && buffInfo->IsActiveSelf() && animBuff) animBuff->SetTrigger("Out");
}

}
