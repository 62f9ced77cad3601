/*
 * Plays the opening of a box as a task that walks through states, while touches coming in through
 * SkipToFinish change the state the task is waiting on. Open takes the record and resets the
 * nodes; CoroutineAnimation then lights the aura, waits for the first touch, waits until the
 * contents are used up, and fills the result panel. OnClickNext moves items from the record's own
 * list into showItems, which later feeds the result slots. The two subclasses supply the record,
 * the aura rule and the differences at the end.
 */
#include "features/cells/screens/reveal/anim_box.h"

#include "audio/builtin/built_in_audio.h"
#include "audio/players/sound_fx.h"
#include "audio/players/sound_fx_nuvo.h"
#include "content/domain/type/audio_path_type.h"
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/text.h"
#include "features/cells/screens/reveal/simple_result_view.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::View::Content::ObtainingItem {

using Model::Domain::Type::PackImageType;
using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(AnimBoxView, animPerformance, animImageBox, animBoxContents, fx_Aura, firstBack, secondBack, hostFx,
                   Optional(fade), resultPanel, resultViews, noticeLocale, imagePack, localeCount, panelTypes);
REGISTER_COMPONENT(AnimParcelBox);
REGISTER_COMPONENT(AnimPackage);

const char* AnimBoxView::ResultSound(int slot) {
    static constexpr const char* sounds[] = {
        BuiltInAudio::CellPack_Result_01, BuiltInAudio::CellPack_Result_02, BuiltInAudio::CellPack_Result_03,
        BuiltInAudio::CellPack_Result_04, BuiltInAudio::CellPack_Result_05, BuiltInAudio::CellPack_Result_06,
        BuiltInAudio::CellPack_Result_07, BuiltInAudio::CellPack_Result_08};
    return slot >= 0 && slot < static_cast<int>(std::size(sounds)) ? sounds[slot] : nullptr;
}

void AnimBoxView::Open(const Ref<ParamBase>& param) {
    // Accepts also stores the record in the subclass, so it has to run before SetContentsAnim,
    // which reads the pack image from that record.
    if (!Accepts(param)) return;
    showItems.Clear();
    currentShowItem = nullptr;
    target = nullptr;
    currentState = State::None;
    SetContentsAnim();
    HideAllTypes();
    ClearAura();
    ClearResult();
    animPerformance->SetActive(false);
    firstBack->SetActive(true);
    secondBack->SetActive(false);
    resultPanel->SetActive(false);
    noticeLocale->GetNode()->SetActive(false);
    ShowNode(hostFx, false);
    ShowNode(fade, true);
}

void AnimBoxView::SetContentsAnim() {
    const char* clip = "Icon_Pack_1";
    switch (PackImage()) {
        case PackImageType::Type0: clip = "Icon_Pack_1"; break;
        case PackImageType::Type1: clip = "Icon_Pack_2"; break;
        case PackImageType::Type2: clip = "Icon_Pack_3"; break;
    }
    // A contents animation without the pack's clip goes on with the one it had.
    if (animBoxContents && animBoxContents->State(clip)) contentsClip = clip;
}

// A missing animator or an inactive node counts as finished, so the task waiting on this can't
// hang on them.
bool AnimBoxView::IsPerformancePlaying() const {
    const Handle<Engine::Animator> performance = animPerformance->GetComponent<Engine::Animator>();
    return performance && animPerformance->IsActiveInHierarchy() && performance->NormalizedTime() < 1;
}

// Without rewind, a clip that is still running is left alone and a finished one starts again, so
// calling this every frame loops the clip. With rewind it restarts from wherever it is.
void AnimBoxView::PlayContents(bool rewind) {
    if (!animBoxContents || !animBoxContents->GetNode()->IsActiveInHierarchy()) return;
    if (!rewind && animBoxContents->StateName() == contentsClip && animBoxContents->NormalizedTime() < 1) return;
    animBoxContents->Play(contentsClip);
}

Task AnimBoxView::CoroutineAnimation() {
    currentState = State::None;
    // The record's list may still be empty when the animation starts. Frame times are added up
    // until something arrives or five seconds have passed; after that the reveal goes on with an
    // empty list. The state stays None meanwhile, so touches are ignored.
    for (float elapsed = 0; Contents() && Contents()->IsEmpty() && elapsed <= ContentsPatience;) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
    }
    if (const CdnSpriteRef* picture = PackSprite(); picture && *picture) imagePack->Set(*picture);
    ShowNode(hostFx, true);
    localeCount->SetText(Format("{0}", Contents() ? Contents()->Count() : 0));
    PlayAura();
    animPerformance->SetActive(true);
    currentState = State::PlayBuyHost;
    hostSound = Vorl::Wrapper::SoundFx_NUVO::Play(static_cast<int>(Model::Domain::Type::AudioPathType::Builtin),
                                                  BuiltInAudio::Gacha_Advent_Host);
    co_await Seconds(0.15f);
    while (IsPerformancePlaying()) co_await NextFrame();
    currentState = State::WaitFirstTouch;
    // The contents clip holds off for 0.75 seconds after the arrival, then loops until
    // SkipToFinish changes the state.
    for (float quiet = 0.75f; currentState == State::WaitFirstTouch;) {
        if (quiet > 0) {
            quiet -= Engine::FrameTime::Delta();
        } else {
            PlayContents(false);
        }
        co_await NextFrame();
    }
    if (StopsContentsOnTouch() && animBoxContents) animBoxContents->Play("Idle");
    if (hostSound >= 0) Vorl::Wrapper::SoundFx::Stop(static_cast<int>(hostSound));
    // A value of -1 means that no host sound is held, so a later run can't stop an old one.
    hostSound = -1;
    while ((Contents() && !Contents()->IsEmpty()) || (target && !target->IsAnimFinished())) co_await NextFrame();
    // Asked for only when no item came out. A subclass without such a result returns null, and the
    // reveal then waits for the second touch as usual.
    const Ref<ShowItem> itself = showItems.IsEmpty() ? Itself() : nullptr;
    if (itself) {
        // Nothing came out, so there is no panel to touch past: the list shows the box that stays with the player.
        showItems.Add(itself);
        // PlayResult makes SkipToFinish return at once, so touches do nothing while the slots are
        // being filled and played.
        currentState = State::PlayResult;
        HideAllTypes();
    } else {
        currentState = State::WaitSecondTouch;
        while (currentState == State::WaitSecondTouch) co_await NextFrame();
    }
    Fire(animImageBox, "Last");
    co_await Seconds(0.35f);
    BuiltInAudio::Play(BuiltInAudio::Count_Up);
    const int filled = SetResultViews();
    ArrangeResultViews(filled);
    // The box's own picture, downloaded or built in, is the one it was shown with.
    if (itself && filled > 0 && imagePack->GetImage()) resultViews[0]->SetPicture(imagePack->GetImage()->GetSprite());
    resultPanel->SetActive(true);
    for (int n = 0; n < filled; ++n) {
        resultViews[n]->SetPlay();
        const Ref<ShowItem>& item = showItems[n];
        // Only a currency item of the gold type adds the coin sound; other items play just the
        // sound of their slot.
        const Ref<CurrencyParam> currency =
            item->showType == ShowType::Currency ? item->paramBase.As<CurrencyParam>() : nullptr;
        PlayResultSoundFx(n, currency && currency->currencyParam->currencyType == CurrencyType::Gold);
        co_await Seconds(0.09f);
    }
    ShowRemain();
    currentState = State::Done;
    // The items were needed up to here by the slots and their sounds.
    showItems.Clear();
    EndAnimation();
}

// A touch means something different in each state. During the arrival it jumps to the end clip but
// leaves the state alone, as the task moves on by itself once that clip has played out. While
// items are shown, the first touch finishes the running panel and the next one brings the
// following item.
void AnimBoxView::SkipToFinish() {
    switch (currentState) {
        case State::None:
        case State::PlayResult: return;
        case State::PlayBuyHost:
            if (!animPerformance->IsActiveSelf()) animPerformance->SetActive(true);
            if (const auto performance = animPerformance->GetComponent<Engine::Animator>()) performance->Play("End");
            firstBack->SetActive(false);
            ShowNode(fade, false);
            secondBack->SetActive(true);
            Fire(animImageBox, "Init");
            return;
        case State::WaitFirstTouch:
            // Leaving WaitFirstTouch is what ends the task's first wait; the first item is then
            // opened right here, not by the task.
            currentState = State::PlayObtain;
            Fire(animImageBox, "Play");
            ShowNode(hostFx, false);
            ClearAura();
            OnClickNext();
            return;
        case State::PlayObtain:
        case State::Done:
            if (!target) return;
            if (!target->IsAnimFinished()) {
                target->SkipToFinish();
            } else {
                OnClickNext();
            }
            return;
        case State::WaitSecondTouch:
            // The task sees the change on its next frame and goes on to the result panel.
            currentState = State::PlayResult;
            HideAllTypes();
            return;
    }
}

void AnimBoxView::OnClickNext() {
    ShowItems* contents = Contents();
    if (!contents || contents->IsEmpty()) return;
    HideAllTypes();
    // The first item leaves the contents clip as it is; each later one restarts it.
    if (!showItems.IsEmpty()) PlayContents(true);
    currentShowItem = contents->First();
    showItems.Add(currentShowItem);
    // This removes the item from the record itself, and the task's wait for an empty list depends
    // on it. With three items, the first call leaves two, and the count below shows 2.
    contents->RemoveAt(0);
    target = panelTypes.GetOrDefault(static_cast<int>(PanelType(currentShowItem->showType)));
    if (target) {
        target->Open(currentShowItem->paramBase);
        target->GetNode()->SetActive(true);
        target->StartAnim();
    }
    localeCount->SetText(Format("{0}", contents->Count()));
}

void AnimBoxView::HideAllTypes() {
    for (const Handle<BaseAnimView>& panel : panelTypes) {
        if (panel) panel->GetNode()->SetActive(false);
    }
}

void AnimBoxView::ClearAura() {
    for (const Handle<Engine::Node>& aura : fx_Aura) ShowNode(aura, false);
}

void AnimBoxView::ClearResult() {
    for (const Handle<SimpleResultView>& slot : resultViews) {
        if (slot) slot->GetNode()->SetActive(false);
    }
}

// Gives -1 when there is no cell with sticker data. Nested boxes are searched with the flag off,
// so the search goes one box deep at most. With a grade 2 cell beside a box holding a grade 4
// cell, the result is 4 with intoBoxes and 2 without.
int AnimBoxView::HighestCellGrade(const ShowItems& contents, bool intoBoxes) {
    int highest = -1;
    for (const Ref<ShowItem>& item : contents) {
        if (!item) continue;
        if (const Ref<CellParam> cell = item->paramBase.As<CellParam>(); cell && cell->stickerData) {
            highest = std::max(highest, static_cast<int>(cell->stickerData->grade));
        } else if (const Ref<ParcelBoxParam> box = item->paramBase.As<ParcelBoxParam>(); box && intoBoxes) {
            highest = std::max(highest, HighestCellGrade(box->ShowItems, false));
        }
    }
    return highest;
}

void AnimBoxView::PlayAura() {
    const ShowItems* contents = Contents();
    const int index = contents ? AuraIndex(*contents) : -1;
    // Only grades that have an aura light one; the lowest has none.
    if (index >= 0 && index < fx_Aura.Count()) ShowNode(fx_Aura[index], true);
}

void AnimBoxView::PlayResultSoundFx(int index, bool clinking) {
    if (const char* sound = ResultSound(index)) BuiltInAudio::Play(sound);
    if (clinking) BuiltInAudio::Play(BuiltInAudio::ClinkingCoins);
}

// Items beyond the last slot are not shown, and slots beyond the last item are hidden. The count
// returned covers the filled slots only.
int AnimBoxView::SetResultViews() {
    int filled = 0;
    for (int i = 0; i < resultViews.Count(); ++i) {
        const Handle<SimpleResultView>& slot = resultViews[i];
        if (!slot) continue;
        if (i < showItems.Count() && showItems[i]) {
            slot->SetView(showItems[i]);
            ++filled;
        } else {
            slot->GetNode()->SetActive(false);
        }
    }
    return filled;
}

void AnimBoxView::ArrangeResultViews(int filled) {
    const int count = resultViews.Count();
    if (count < 2 || filled <= 0) return;
    // Read once, because the loop below moves the slots and the last line resizes the panel; a
    // second reading would take those changed values for the template's layout.
    if (slotPlaces.IsEmpty()) {
        for (const Handle<SimpleResultView>& slot : resultViews) {
            slotPlaces.Add(slot ? slot->GetTransform()->AnchoredPosition() : Engine::Vector2{});
        }
        panelHeight = resultPanel->Placement().Height();
    }
    // Rounded up, so with an odd number of slots the first row gets the extra one: seven slots
    // make rows of four and three.
    const int perRow = (count + 1) / 2;
    const float step = slotPlaces[1].x - slotPlaces[0].x;
    const float firstRow = slotPlaces[0].y, secondRow = slotPlaces[std::min(perRow, count - 1)].y;
    const bool oneRow = filled <= perRow;
    for (int i = 0; i < std::min(filled, count); ++i) {
        if (!resultViews[i]) continue;
        const int row = i / perRow, inRow = row == 0 ? std::min(filled, perRow) : filled - perRow;
        // Centres each row on x = 0. With eight slots and six filled, the first row of four sits
        // at -1.5, -0.5, 0.5 and 1.5 steps, and the second row of two at -0.5 and 0.5.
        const float x = (static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) / 2) * step;
        const float y = oneRow ? (firstRow + secondRow) / 2 : row == 0 ? firstRow : secondRow;
        resultViews[i]->GetTransform()->SetAnchoredPosition({x, y});
    }
    // A single row takes the distance between the rows off the height; two rows put the full
    // height back, in case an earlier reveal had shrunk the panel.
    resultPanel->Placement().SetSizeAlong(1, oneRow ? panelHeight - std::abs(firstRow - secondRow) : panelHeight);
}

// Grade 1 maps to aura 0, grade 2 to aura 1. Grade 0 and contents without a cell both give -1, so
// no aura lights. Cells inside nested boxes don't count here.
int AnimParcelBox::AuraIndex(const ShowItems& contents) const {
    const int grade = HighestCellGrade(contents, false);
    return grade >= 1 ? grade - 1 : -1;
}

PackImageType AnimParcelBox::PackImage() const { return param ? param->PackImageType : PackImageType::Type0; }

// The item shares the box's record instead of copying it, and without a record there is no result
// to show.
Ref<ShowItem> AnimParcelBox::Itself() const {
    if (!param) return nullptr;
    const auto item = MakeRef<ShowItem>();
    item->showType = ShowType::ParcelBox;
    item->paramBase = param;
    return item;
}

// With nothing remaining the notice stays hidden, as Open left it.
void AnimParcelBox::ShowRemain() {
    if (!param || param->RemainCount <= 0) return;
    noticeLocale->SetDatas(Extensions::ParcelBoxViewUtility::LocaleRemainRewardCount(param->RemainCount)
                               .ToData());
    noticeLocale->GetNode()->SetActive(true);
}

// Cells inside nested boxes count too. Without any cell the sum is -1 - 1 = -2, which is raised to
// 0; a highest grade of 3 gives aura 2.
int AnimPackage::AuraIndex(const ShowItems& contents) const {
    // A package always glows, at least with the first aura.
    return std::max(0, HighestCellGrade(contents, true) - 1);
}

PackImageType AnimPackage::PackImage() const { return param ? param->PackImageType : PackImageType::Type0; }

}
