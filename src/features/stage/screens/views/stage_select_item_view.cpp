/*
 * Draws one row of the stage list and animates it. SetView stores the state and the
 * pending-opening flag, fills the labels, stars and trophy colour, and ends in UpdateState, which
 * picks the dim or the bright look from those two values. The four Play methods each start a
 * coroutine and keep its handle, first removing the running one of the same kind, whose callback
 * is then never called. Different kinds do not stop one another, though Fade and Change both write
 * the alpha of group, and OpenEvent and Focusing both write the label colours.
 */
#include "features/stage/screens/views/stage_select_item_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/stage/screens/views/achievements_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Select {

using Model::Service::Content::BuiltInAudio;
using ::Extension::Lumo3D::CoroutineTaskManager;
using Engine::Color;
using Engine::Color32;
using Engine::FrameTime;

// fx and trophyIcon may be unset, so calls through them need a null test.
REGISTER_COMPONENT(ItemView, group, groupContents, groupPlay, buttonStage, buttonTrophy, achievementView, textMusic,
                   textArtist, iconPlay, Optional(fx), Optional(trophyIcon));

namespace {

// Dim is for a locked stage or one whose opening is pending, On for the ordinary look, and Focus
// for the highlighted item.
const Color MusicDim = Color32(255, 247, 215, 255);
const Color ArtistDim = Color32(210, 210, 210, 255);
const Color MusicOn = Color32(255, 255, 255, 255);
const Color ArtistOn = Color32(0, 207, 197, 255);
const Color MusicFocus = Color32(1, 125, 148, 255);
const Color ArtistFocus = Color32(141, 88, 75, 255);
// OpenEvent starts its fades from these same values, so it takes over the look UpdateState left
// without a jump.
constexpr float ContentsDimAlpha = 0.35f, PlayDimAlpha = 0.5f;
// A stage gives its trophy once all three of its missions are met: only then does the row's trophy shine.
const Color TrophyWon = Color32(255, 194, 60, 255);
const Color TrophyToWin = Color32(125, 114, 168, 255);
constexpr int StarsForTrophy = 3;

/// Time 0 is applied one frame after the start; a length of 0 or less ends in that frame.
float Rate(float time, float playTime) { return playTime > 0 ? std::min(time / playTime, 1.0f) : 1.0f; }

}

void ItemView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(buttonStage, Event::Select);
    RaiseOnClick(buttonTrophy, Event::Trophy);
    if (fx) fx->SetActive(false);
}

void ItemView::OnDisable() {
    if (fx) fx->SetActive(false);
    Base::OnDisable();
}

void ItemView::OnDestroy() {
    RemoveEvent(Event::Select);
    RemoveEvent(Event::Trophy);
    // The coroutines use members of this view, so they are removed before the base class is torn
    // down. A new task handle must join this list.
    for (TaskHandle* task : {&openEvent, &focusing, &fade, &change}) {
        CoroutineTaskManager::RemoveTask(*task);
        *task = nullptr;
    }
    Base::OnDestroy();
}

// The defaults of ViewData already mean locked, no stars and no pending opening, so only the two
// names need a placeholder.
void ItemView::SetView() {
    ViewData data;
    data.LocaleMusic = UILocale::Data("-");
    data.LocaleArtist = UILocale::Data("-");
    SetView(data);
}

void ItemView::SetView(const ViewData& data) {
    currentState = data.State;
    hasOpenEvent = data.HasOpenEvent;
    textMusic->SetDatas(data.LocaleMusic);
    textArtist->SetDatas(data.LocaleArtist);
    achievementView->SetView(data.AchievementCount);
    if (trophyIcon) trophyIcon->SetColor(data.AchievementCount >= StarsForTrophy ? TrophyWon : TrophyToWin);
    UpdateState();
}

void ItemView::SetLabelColors(Color music, Color artist) {
    if (textMusic->Target()) textMusic->Target()->SetColor(music);
    if (textArtist->Target()) textArtist->Target()->SetColor(artist);
}

// An open stage with a pending opening is drawn like a locked one, so that OpenEvent has a lock to
// turn into the play mark.
void ItemView::UpdateState() {
    // Open and cleared stages look alike; the stars tell them apart.
    const bool dim = currentState == OpenType::Lock || hasOpenEvent;
    groupContents->SetAlpha(dim ? ContentsDimAlpha : 1);
    groupPlay->SetAlpha(dim ? PlayDimAlpha : 1);
    SetLabelColors(dim ? MusicDim : MusicOn, dim ? ArtistDim : ArtistOn);
    // Index 1 is the lock and 0 the play mark, which sits 5 units to the right.
    iconPlay->SetIndex(dim ? 1 : 0);
    iconPlay->CachedRectTransform()->SetAnchoredPosition(dim ? Engine::Vector2(0, 0) : Engine::Vector2(5, 0));
    // Comes after SetIndex, since the native size is that of the sprite now shown.
    if (iconPlay->GetImage()) iconPlay->GetImage()->SetNativeSize();
}

void ItemView::SetTrophyButtonOff() {
    if (buttonTrophy) buttonTrophy->SetEnabled(false);
}

void ItemView::PlayOpenEvent(float playTime, Callback callback) {
    CoroutineTaskManager::RemoveTask(openEvent);
    openEvent = CoroutineTaskManager::AddTask(OpenEvent(playTime, std::move(callback)));
}

void ItemView::PlayFocusing(bool isFocusing, float playTime, Callback callback) {
    CoroutineTaskManager::RemoveTask(focusing);
    focusing = CoroutineTaskManager::AddTask(Focusing(isFocusing, playTime, std::move(callback)));
}

void ItemView::PlayFade(bool fadeIn, float playTime, Callback callback) {
    CoroutineTaskManager::RemoveTask(fade);
    fade = CoroutineTaskManager::AddTask(Fade(fadeIn, playTime, std::move(callback)));
}

void ItemView::PlayChange(bool appear, bool isRight, float playTime, Callback callback) {
    CoroutineTaskManager::RemoveTask(change);
    change = CoroutineTaskManager::AddTask(Change(appear, isRight, playTime, std::move(callback)));
}

// The two waits come on top of playTime: with a playTime of 1 the callback runs after about 1 +
// 0.25 + 0.5 = 1.75 seconds.
Task ItemView::OpenEvent(float playTime, Callback callback) {
    if (fx) fx->SetActive(false);
    const Handle<Engine::Image> icon = iconPlay->GetImage();
    float time = 0;
    bool converted = false;
    while (time < playTime) {
        time += FrameTime::Delta();
        const float rate = Rate(time, playTime);
        groupContents->SetAlpha(Engine::Math::Lerp(ContentsDimAlpha, 1, rate));
        groupPlay->SetAlpha(Engine::Math::Lerp(PlayDimAlpha, 1, rate));
        SetLabelColors(Color::Lerp(MusicDim, MusicOn, rate), Color::Lerp(ArtistDim, ArtistOn, rate));
        if (!converted) {
            // The lock fades at double speed: at rate 0.25 its alpha is 0.5, and it is gone by
            // rate 0.5, where the mark is swapped.
            if (icon) icon->SetColor(Color::Lerp(Color::White(), Color::White().WithAlpha(0), rate * 2));
            if (rate >= 0.5f) {
                // Half way the lock turns into the play mark, with a spark and a chime.
                converted = true;
                iconPlay->SetIndex(0);
                iconPlay->CachedRectTransform()->SetAnchoredPosition(Engine::Vector2(5, 0));
                if (fx) fx->SetActive(true);
                // time does not advance during this wait, so the second half goes on from where
                // the first stopped.
                co_await Seconds(0.25f);
                BuiltInAudio::Play(BuiltInAudio::Activate_Play);
            }
        } else if (icon) {
            // Rates from 0.5 to 1 become alphas from 0 to 1, so 0.75 gives 0.5.
            icon->SetColor(Color::Lerp(Color::White().WithAlpha(0), Color::White(), (rate - 0.5f) * 2));
        }
        co_await NextFrame();
    }
    // From here on UpdateState draws an open stage bright, and PlayStageOpen of the stage view
    // passes this item over.
    hasOpenEvent = false;
    group->SetInteractable(true);
    groupContents->SetAlpha(1);
    groupPlay->SetAlpha(1);
    if (icon) icon->SetColor(Color::White());
    co_await Seconds(0.5f);
    // Cleared before the callback, so that an opening started from within it keeps its handle.
    openEvent = nullptr;
    if (callback) callback();
}

Task ItemView::Focusing(bool isFocusing, float playTime, Callback callback) {
    const Color musicFrom = isFocusing ? MusicOn : MusicFocus, musicTo = isFocusing ? MusicFocus : MusicOn;
    const Color artistFrom = isFocusing ? ArtistOn : ArtistFocus, artistTo = isFocusing ? ArtistFocus : ArtistOn;
    float time = 0;
    co_await NextFrame();
    while (time < playTime) {
        time += FrameTime::Delta();
        const float rate = Rate(time, playTime);
        SetLabelColors(Color::Lerp(musicFrom, musicTo, rate), Color::Lerp(artistFrom, artistTo, rate));
        // Leaves in the frame that reaches the end: with a playTime of 0.5 and frames of 0.25 the
        // rates are 0.5 and 1, and no idle frame follows.
        if (time >= playTime) break;
        co_await NextFrame();
    }
    SetLabelColors(musicTo, artistTo);
    focusing = nullptr;
    if (callback) callback();
}

Task ItemView::Fade(bool fadeIn, float playTime, Callback callback) {
    const float from = fadeIn ? 0 : 1, to = fadeIn ? 1 : 0;
    float time = 0;
    co_await NextFrame();
    while (time < playTime) {
        time += FrameTime::Delta();
        group->SetAlpha(Engine::Math::Lerp(from, to, Rate(time, playTime)));
        if (time >= playTime) break;
        co_await NextFrame();
    }
    group->SetAlpha(to);
    fade = nullptr;
    if (callback) callback();
}

Task ItemView::Change(bool appear, bool isRight, float playTime, Callback callback) {
    const Handle<RectTransform> rect = CachedRectTransform();
    const float width = rect->Size().x;
    const float y = rect->AnchoredPosition().y;
    // isRight gives the direction of travel, both in and out. With a width of 200 it appears from
    // x -100 to 0 and leaves from 0 to 100; without isRight the signs are reversed.
    const float side = isRight ? -0.5f * width : 0.5f * width;
    const float startX = appear ? side : 0, endX = appear ? 0 : -side;
    const float from = appear ? 0 : 1, to = appear ? 1 : 0;
    float time = 0;
    co_await NextFrame();
    while (time < playTime) {
        time += FrameTime::Delta();
        const float rate = Rate(time, playTime);
        rect->SetAnchoredPosition(Engine::Vector2(Engine::Math::Lerp(startX, endX, rate), y));
        group->SetAlpha(Engine::Math::Lerp(from, to, rate));
        if (time >= playTime) break;
        co_await NextFrame();
    }
    // Fade does not touch the position, so an item that slid out stays half a width aside until a
    // Change with appear set brings it back to x 0.
    rect->SetAnchoredPosition(Engine::Vector2(endX, y));
    group->SetAlpha(to);
    change = nullptr;
    if (callback) callback();
}

}
