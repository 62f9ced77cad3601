/*
 * Fills the chapter screen from a ViewData and runs its transitions as coroutines. Clicks on
 * buttons, difficulty buttons and stage items are turned into this view's own events, with an
 * index where one is needed. SetChapterView and SetStageViews draw a resting state; the Play
 * methods then animate away from it, each holding one task handle per kind of transition.
 * Transitions that span several parts, such as StageAll and Focusing, give every part a callback
 * that lowers a shared WaitCounter and call back themselves once it is down. selectedLevel and
 * focusingIndex take their new value when a transition starts, not when it ends.
 */
#include "features/stage/screens/views/stage_select_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/stage/screens/views/parcel_view.h"
#include "foundation/animation/animation_control.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/content/difficult_button_view.h"

#include "features/stage/screens/views/wait_counter.h"

namespace Program::View::Content {

using Model::Service::Content::BuiltInAudio;
using ::Extension::Lumo3D::CoroutineTaskManager;
using Engine::Color;
using Engine::FrameTime;
using Engine::Vector2;
namespace LumoExtension = ::Extension::Lumo3D::LumoExtension;
using Select::ItemView;


// A member wrapped in Optional may be unset, so keep the null test when calling through it.
// Entries of backgroundes and views are tested too, while the other members are called through
// without a test.
REGISTER_COMPONENT(StageSelectView, backgroundes, frameTopDefault, textChapter, textTitle, frameTopLock,
                   textLockChapter, buttonBack, buttonTrophy, Optional(buttonSkip), buttonPrevChapter, buttonChapter,
                   buttonNextChapter, groupPrevChapter, groupNextChapter, Optional(fxLock_Chapter), thumbnail,
                   Optional(animLock), Optional(fxLock), frameLockCover, frameTrophy, textTrophy, groupDiffiuclt, views,
                   focusingCover, groupFocusing, parcelView, selectedLevel);

namespace {

/// The highlight sits this far below the item's anchor.
constexpr float FocusOffsetY = -24;
// Alpha of an arrow that is faded out: it stays visible. Whether it can be pressed is set apart
// from this, by the SetBtn methods.
constexpr float DimArrowAlpha = 0.5f;

// Gives 1 for a length of 0 or less, which avoids a division by zero, and stops at 1 when the last
// frame overshoots.
float Rate(float time, float playTime) { return playTime > 0 ? std::min(time / playTime, 1.0f) : 1.0f; }

}

void StageSelectView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(buttonBack, Event::Touch_Back);
    RaiseOnClick(buttonChapter, Event::Touch_Chapter);
    RaiseOnClick(buttonTrophy, Event::Touch_Trophy);
    RaiseOnClick(buttonPrevChapter, Event::Touch_PrevChapter);
    RaiseOnClick(buttonNextChapter, Event::Touch_NextChapter);
    groupDiffiuclt->BindEvent(Common::DifficultButtonGroupView::Event::Touch,
                              {this, [this](int index) { DoEvent(Event::Touch_Difficult, index); }});
    // An unset entry is skipped but keeps its place, so the reported index is the position in
    // views, the same one that SetStageViews and PlayFocusing use.
    for (int i = 0; i < views.Count(); ++i) {
        if (!views[i]) continue;
        views[i]->BindEvent(ItemView::Event::Select, {this, [this, i] { DoEvent(Event::Touch_StageSelect, i); }});
        // The trophy of an item raises the same event as the one in the header, and does not tell
        // which item it was.
        views[i]->BindEvent(ItemView::Event::Trophy, {this, [this] { DoEvent(Event::Touch_Trophy); }});
    }
    for (int i = 0; i < backgroundes.Count(); ++i) {
        // The background of selectedLevel is left as it is; with -1 all of them are hidden.
        // ChangeDifficult later activates the one it shows.
        if (!backgroundes[i] || i == selectedLevel) continue;
        backgroundes[i]->SetColor(Color::White().WithAlpha(0));
        backgroundes[i]->GetNode()->SetActive(false);
    }
    // Full alpha agrees with isInPrevArrow and isInNextArrow, which start as true.
    groupPrevChapter->SetAlpha(1);
    groupNextChapter->SetAlpha(1);
    if (buttonSkip) buttonSkip->GetNode()->SetActive(false);
}

void StageSelectView::OnDisable() {
    if (fxLock) fxLock->SetActive(false);
    if (fxLock_Chapter) fxLock_Chapter->SetActive(false);
    Base::OnDisable();
}

void StageSelectView::OnDestroy() {
    // Counts up to the last enumerator, so an event added after Touch_SkipDifficult would keep its
    // listeners unless this bound is moved.
    for (int key = 0; key <= static_cast<int>(Event::Touch_SkipDifficult); ++key) RemoveEvent(key);
    for (TaskHandle* task : {&chapterOpen, &changeDifficult, &fadeStageAll, &chageStageAll, &focusing, &fadeCover,
                             &fadePrevArrow, &fadeNextArrow}) {
        // Tasks go before the lists are cleared below, because a running StageAll is still walking
        // through views.
        CoroutineTaskManager::RemoveTask(*task);
        *task = nullptr;
    }
    backgroundes.Clear();
    views.Clear();
    Base::OnDestroy();
}

void StageSelectView::SetView(const ViewData& data) {
    SetChapterView(data);
    SetStageViews(&data.StageViewDatas);
}

// Draws the header and the lock cover at rest. The texts of the frame that is hidden are not
// written and keep their former content.
void StageSelectView::SetChapterView(const ViewData& data) {
    hasOpenEvent = data.HasOpenEvent;
    if (data.IsLockChapter) {
        textLockChapter->SetDatas(data.LocaleChapter);
    } else {
        textChapter->SetDatas(data.LocaleChapter);
        textTitle->SetDatas(data.LocaleTitle);
        textTrophy->SetText(Format("{0}/{1}", data.CurrentAchievementCount, data.TotalAchievementCount));
    }
    // Without a new thumbnail the former picture stays.
    if (data.Thumbnail) thumbnail->Set(data.Thumbnail);
    frameTrophy->SetActive(!data.IsLockChapter);
    frameTopDefault->SetActive(!data.IsLockChapter);
    frameTopLock->SetActive(data.IsLockChapter);
    // A chapter with a pending opening has its unlocked header already, but stays under the cover
    // until PlayChapterOpen takes it away.
    const bool covered = data.IsLockChapter || data.HasOpenEvent;
    if (animLock) animLock->GetNode()->SetActive(covered);
    frameLockCover->GetNode()->SetActive(covered);
    frameLockCover->SetAlpha(covered ? 1 : 0);
    groupDiffiuclt->SetLocks(data.AccessibleDifficult);
    if (fxLock) fxLock->SetActive(false);
    if (covered) LumoExtension::ForceStop(animLock, true);
}

// Matches data to items by index. With 5 items and 3 entries, items 3 and 4 become empty and
// locked; entries beyond the last item are ignored, and a null list changes nothing.
void StageSelectView::SetStageViews(const List<ItemView::ViewData>* stageViewDatas) {
    if (!stageViewDatas) return;
    for (int i = 0; i < views.Count(); ++i) {
        if (!views[i]) continue;
        if (i < stageViewDatas->Count()) {
            views[i]->SetView((*stageViewDatas)[i]);
        } else {
            views[i]->SetView();
        }
    }
}

// Selects the button only; selectedLevel and the background are moved by PlayChangeDifficult.
void StageSelectView::SetDifficult(DifficultType difficult) { groupDiffiuclt->SelectButton(difficult); }
void StageSelectView::SetBtnPrevChapterInteractable(bool value) { buttonPrevChapter->SetInteractable(value); }
void StageSelectView::SetBtnNextChapterInteractable(bool value) { buttonNextChapter->SetInteractable(value); }

void StageSelectView::SetFxLock_Chapter(bool value) {
    if (fxLock_Chapter) fxLock_Chapter->SetActive(value);
}

void StageSelectView::SetViewsTrophyButtonOff() {
    for (const Handle<ItemView>& view : views) {
        if (view) view->SetTrophyButtonOff();
    }
}

// The transitions.

void StageSelectView::PlayChapterOpen(float playTime, Callback callback) {
    // Without a pending opening the caller is still called back, at once, so it can chain its next
    // step either way.
    if (!hasOpenEvent) {
        if (callback) callback();
        return;
    }
    CoroutineTaskManager::RemoveTask(chapterOpen);
    chapterOpen = CoroutineTaskManager::AddTask(ChapterOpen(playTime, std::move(callback)));
    // The opening is spent as soon as it starts: a second call meanwhile calls back at once and
    // leaves the running one alone.
    hasOpenEvent = false;
}

Task StageSelectView::ChapterOpen(float playTime, Callback callback) {
    BuiltInAudio::Play(BuiltInAudio::Release_Lock);
    if (animLock) animLock->GetNode()->SetActive(true);
    LumoExtension::ForcePlay(animLock, true);
    co_await Seconds(0.26f);
    if (fxLock) fxLock->SetActive(true);
    co_await Seconds(0.07f);
    float time = 0;
    while (time < playTime) {
        time += FrameTime::Delta();
        frameLockCover->SetAlpha(1 - Rate(time, playTime));
        co_await NextFrame();
    }
    frameLockCover->SetAlpha(0);
    while (animLock && animLock->IsPlaying()) co_await NextFrame();
    // The cover is transparent by now, but its node stays active until the clip has ended.
    frameLockCover->GetNode()->SetActive(false);
    chapterOpen = nullptr;
    if (callback) callback();
}

void StageSelectView::PlayChangeDifficult(int index, float playTime, Callback callback) {
    // The shown difficulty and an index without a background need no transition. With 3
    // backgrounds, 0 to 2 are accepted.
    if (index == selectedLevel || index < 0 || index >= backgroundes.Count()) {
        if (callback) callback();
        return;
    }
    CoroutineTaskManager::RemoveTask(changeDifficult);
    const int previous = selectedLevel;
    // Set before the fade, so SelectedLevel() and the callback of PlayStageOpen give the new
    // difficulty while the backgrounds still blend.
    selectedLevel = index;
    changeDifficult = CoroutineTaskManager::AddTask(ChangeDifficult(previous, index, playTime, std::move(callback)));
}

// From 0 to 2, background 2 fades in over 0, which is then switched off. From 2 to 0, background 0
// is put at full colour at once and 2 fades out above it.
Task StageSelectView::ChangeDifficult(int previous, int next, float playTime, Callback callback) {
    // At the first choice previous is -1 and there is no old background: the loop is skipped and
    // the new one shows at full colour immediately.
    const Handle<Engine::Image> old = previous >= 0 && previous < backgroundes.Count() ? backgroundes[previous] : nullptr;
    const Handle<Engine::Image> shown = backgroundes[next];
    // A higher background draws above a lower one: going up fades the new one in, going down fades the old one out.
    const bool upward = previous < next;
    if (shown) {
        shown->SetColor(upward && old ? Color::White().WithAlpha(0) : Color::White());
        shown->GetNode()->SetActive(true);
    }
    float time = 0;
    while (time < playTime && old) {
        time += FrameTime::Delta();
        const float rate = Rate(time, playTime);
        if (upward) {
            if (shown) shown->SetColor(Color::Lerp(Color::White().WithAlpha(0), Color::White(), rate));
        } else {
            old->SetColor(Color::Lerp(Color::White(), Color::White().WithAlpha(0), rate));
        }
        if (time >= playTime) break;
        co_await NextFrame();
    }
    if (shown) shown->SetColor(Color::White());
    if (old) {
        old->GetNode()->SetActive(false);
        old->SetColor(Color::White());
    }
    changeDifficult = nullptr;
    if (callback) callback();
}

void StageSelectView::PlayFadeStageAll(bool fadeIn, float timeMax, float intervalTime, Callback callback) {
    // Removes only the task that walks the list. Items already started run on with their own tasks
    // until PlayFade replaces them, and the counter captured in their callback is that of the
    // earlier run.
    CoroutineTaskManager::RemoveTask(fadeStageAll);
    fadeStageAll =
        CoroutineTaskManager::AddTask(StageAll(false, fadeIn, false, timeMax, intervalTime, std::move(callback)));
}

void StageSelectView::PlayChangeStageAll(bool appear, bool isRight, float timeMax, float intervalTime,
                                         Callback callback) {
    CoroutineTaskManager::RemoveTask(chageStageAll);
    chageStageAll =
        CoroutineTaskManager::AddTask(StageAll(true, appear, isRight, timeMax, intervalTime, std::move(callback)));
}

Task StageSelectView::StageAll(bool slide, bool in, bool isRight, float timeMax, float intervalTime,
                               Callback callback) {
    const int count = views.Count();
    // timeMax covers the whole staggered run. With 5 items, a timeMax of 1 and an interval of 0.1,
    // each item gets 1 - 0.4 = 0.6 seconds; the last starts at 0.4 and ends at about 1.
    const float itemTime = timeMax - intervalTime * static_cast<float>(count - 1);
    // Too short a time for so many items animates none, but whoever waits on the list still hears of its end.
    if (itemTime > 0) {
        const Ref<WaitCounter> pending = MakeRef<WaitCounter>(count);
        // An item calls this only when its transition ends by itself. If another call replaces
        // that transition, the count is not lowered, so do not fade or slide single items while
        // the list waits for them.
        const auto done = [pending] { pending->Lower(); };
        for (const Handle<ItemView>& view : views) {
            if (!view) {
                // An unset entry was counted as well, so it is ticked off here or the wait below
                // would not end.
                pending->Lower();
            } else if (slide) {
                view->PlayChange(in, isRight, itemTime, done);
            } else {
                view->PlayFade(in, itemTime, done);
            }
            co_await Seconds(intervalTime);
        }
        while (pending->Waiting()) co_await NextFrame();
    }
    (slide ? chageStageAll : fadeStageAll) = nullptr;
    if (callback) callback();
}

// Plays one opening per call, that of the last open item with one pending. With items 1 and 3
// pending, 3 plays; a call made after it has finished plays 1.
void StageSelectView::PlayStageOpen(float playTime, Delegate<void(int, int)> callback) {
    for (int i = views.Count() - 1; i >= 0; --i) {
        const Handle<ItemView>& view = views[i];
        if (!view || view->CurrentState() != ItemView::OpenType::Open || !view->HasOpenEvent()) continue;
        // selectedLevel is read when the opening ends, not when it starts.
        view->PlayOpenEvent(playTime, {this, [this, callback, i] {
                                           if (callback) callback(selectedLevel, i);
                                       }});
        return;
    }
    if (callback) callback(-1, -1);
}

void StageSelectView::PlayFocusing(int index, float playTime, float waitTime, Callback callback) {
    // Asking for the item already in focus calls back at once, without waitTime.
    if (index == focusingIndex) {
        if (callback) callback();
        return;
    }
    // Recolouring runs in the items' own tasks and goes on. If a move from 1 to 2 is cut short by
    // one to 3, item 1 still returns to its ordinary colours, and item 2 is sent back by the new
    // run.
    CoroutineTaskManager::RemoveTask(focusing);
    const int previous = focusingIndex;
    focusingIndex = index;
    focusing = CoroutineTaskManager::AddTask(Focusing(previous, index, playTime, waitTime, std::move(callback)));
}

// Gives where the item is now, so during a slide x is off its resting place. An index without an
// item gives a default vector.
Vector2 StageSelectView::GetAnchoredPosition(int index) const {
    if (index < 0 || index >= views.Count() || !views[index]) return Vector2();
    return views[index]->CachedRectTransform()->AnchoredPosition();
}

// Fades the highlight in when nothing had focus, fades it out for a negative index, and otherwise
// moves it from one item to the next while both change colour.
Task StageSelectView::Focusing(int previous, int index, float playTime, float waitTime, Callback callback) {
    // Read once, so the list should be at rest. An item at y 100 puts the highlight at y 76.
    const Vector2 target = GetAnchoredPosition(index) + Vector2(0, FocusOffsetY);
    const Vector2 start = focusingCover->AnchoredPosition();
    const Ref<WaitCounter> pending = MakeRef<WaitCounter>(0);
    const auto done = [pending] { pending->Lower(); };
    const auto item = [this](int i) { return i >= 0 && i < views.Count() ? views[i] : Handle<ItemView>(); };
    if (previous < 0 && index >= 0) {
        // Placed before it fades in, so it does not show at the item it last marked.
        focusingCover->SetAnchoredPosition(target);
        // Set before the two parts start, because a missing item reports its end right away and
        // that must be counted.
        pending->value = 2;
        PlayFadeCover(true, playTime, done);
        if (const Handle<ItemView> view = item(index)) view->PlayFocusing(true, playTime, done); else done();
    } else if (previous >= 0 && index < 0) {
        pending->value = 2;
        PlayFadeCover(false, playTime, done);
        if (const Handle<ItemView> view = item(previous)) view->PlayFocusing(false, playTime, done); else done();
    } else if (previous >= 0) {
        pending->value = 2;
        if (const Handle<ItemView> view = item(previous)) view->PlayFocusing(false, playTime, done); else done();
        if (const Handle<ItemView> view = item(index)) view->PlayFocusing(true, playTime, done); else done();
        float time = 0;
        while (time < playTime) {
            time += FrameTime::Delta();
            // Goes from where the highlight is now, so a move that was cut short continues without
            // a jump. From y 76 to -24, rate 0.5 gives 26.
            focusingCover->SetAnchoredPosition(start + (target - start) * Rate(time, playTime));
            if (time >= playTime) break;
            co_await NextFrame();
        }
        focusingCover->SetAnchoredPosition(target);
    }
    while (pending->Waiting()) co_await NextFrame();
    if (waitTime > 0) co_await Seconds(waitTime);
    focusing = nullptr;
    if (callback) callback();
}

void StageSelectView::PlayFadeCover(bool fadeIn, float playTime, Callback callback) {
    CoroutineTaskManager::RemoveTask(fadeCover);
    fadeCover = CoroutineTaskManager::AddTask(FadeCover(fadeIn, playTime, std::move(callback)));
}

Task StageSelectView::FadeCover(bool fadeIn, float playTime, Callback callback) {
    const float from = fadeIn ? 0 : 1, to = fadeIn ? 1 : 0;
    float time = 0;
    while (time < playTime) {
        time += FrameTime::Delta();
        groupFocusing->SetAlpha(Engine::Math::Lerp(from, to, Rate(time, playTime)));
        if (time >= playTime) break;
        co_await NextFrame();
    }
    groupFocusing->SetAlpha(to);
    // Also called from outside, where focusingIndex may still name an item. Resetting it lets the
    // next PlayFocusing on that item fade the highlight in again.
    if (!fadeIn) focusingIndex = -1;
    fadeCover = nullptr;
    if (callback) callback();
}

// Fades only if the wanted state differs from the one the last finished fade left; otherwise the
// alpha is just set.
void StageSelectView::PlayChapterArrow(bool isPrev, bool fadeIn, float playTime) {
    const bool shown = isPrev ? isInPrevArrow : isInNextArrow;
    if (fadeIn != shown) {
        TaskHandle& task = isPrev ? fadePrevArrow : fadeNextArrow;
        CoroutineTaskManager::RemoveTask(task);
        task = CoroutineTaskManager::AddTask(ChapterArrow(isPrev, fadeIn, playTime));
        return;
    }
    (isPrev ? groupPrevChapter : groupNextChapter)->SetAlpha(fadeIn ? 1 : DimArrowAlpha);
}

Task StageSelectView::ChapterArrow(bool isPrev, bool fadeIn, float playTime) {
    const Handle<Engine::CanvasGroup> arrow = isPrev ? groupPrevChapter : groupNextChapter;
    // Runs between 1 and 0.5, so half way through either fade the alpha is 0.75.
    const float from = fadeIn ? DimArrowAlpha : 1, to = fadeIn ? 1 : DimArrowAlpha;
    float time = 0;
    while (time < playTime) {
        time += FrameTime::Delta();
        arrow->SetAlpha(Engine::Math::Lerp(from, to, Rate(time, playTime)));
        if (time >= playTime) break;
        co_await NextFrame();
    }
    arrow->SetAlpha(to);
    (isPrev ? isInPrevArrow : isInNextArrow) = fadeIn;
    (isPrev ? fadePrevArrow : fadeNextArrow) = nullptr;
}

}
