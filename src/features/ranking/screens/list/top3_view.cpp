/*
 * Fills and animates the ranking screen's podium, its mode row and the panel shown between
 * seasons. Page data enters through Top3View, which hands one row to each slot; a slot keeps the
 * row's code and passes the rest to its profile and grade views. Touches travel the other way: the
 * slot raises an event with its stored code, and Top3View raises its own event with the same code.
 * A code of -1 marks an empty slot and silences its button. The between-seasons panel runs at most
 * one fade at a time, tracked by a task handle.
 */
#include "features/ranking/screens/list/top3_view.h"

#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/scene/frame_time.h"
#include "features/ranking/screens/views/grade_view.h"
#include "features/ranking/screens/widgets/rank_view.h"
#include "foundation/animation/animation_control.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/content/simple_timer_view.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Ranking::Board {

using Extensions::RankViewUtility;

// The parts marked Optional are the ones SetLook tests before use. The other handles are used
// untested, so they have to be bound.
REGISTER_COMPONENT(ProfileInfoView_Top3, color_Nick_Default, color_Nick_Empty, color_Thumbnail_Default,
                   color_Thumbnail_Empty, Optional(mask), Optional(nuvoView), Optional(emptyThumbnail),
                   thumbnailOutLine, nickNameText, communityLocale);
REGISTER_COMPONENT(ItemView_Top3, background_isMine, playerInfoButton, stateMark, profileInfoView, gradePointView);
REGISTER_COMPONENT(CommunityItemView_Top3, background_isMine, infoButton, stateMark, profileInfoView, gradePointView);
REGISTER_COMPONENT(Top3View, items, items_Community);
REGISTER_COMPONENT(ModeView, symbolView, startButton, startAnim, startTrans, timerView, lockedLook, lockedReason);
REGISTER_COMPONENT(OnTheAnvilView, group, bubble, localeTime, curve_FadeIn, curve_FadeOut);

// The podium.

void ProfileInfoView_Top3::SetView(const ViewData& viewData) {
    // Data of another type is ignored, and the slot goes on showing what it had.
    const auto* data = dynamic_cast<const Data*>(&viewData);
    if (!data) return;
    nickNameText->SetColor(color_Nick_Default);
    nickNameText->SetText(data->NickName);
    communityLocale->SetDatas(data->CommunityName);
    SetLook(data->LookData);
}

void ProfileInfoView_Top3::SetView() {
    nickNameText->SetText("-");
    nickNameText->SetColor(color_Nick_Empty);
    communityLocale->SetDatas(UILocale::Data(std::string()));
    SetLook(std::nullopt);
}

// Having a look or not decides figure, placeholder, mask colour and outline together, so they
// cannot disagree. Without a look the outfit is left unchanged and the figure is only hidden.
void ProfileInfoView_Top3::SetLook(const std::optional<Character::CharacterNuvoView::LookData>& lookData) {
    if (nuvoView) {
        if (lookData) nuvoView->ChangeClothes(*lookData);
        nuvoView->GetNode()->SetActive(lookData.has_value());
    }
    if (emptyThumbnail) emptyThumbnail->SetActive(!lookData);
    if (mask) mask->SetColor(lookData ? color_Thumbnail_Default : color_Thumbnail_Empty);
    thumbnailOutLine->SetIndex(lookData ? 0 : 1);
}

void ItemView_Top3::OnCreate() {
    Base::OnCreate();
    // Registered once, since the handler reads the code at the moment of the click and so follows
    // whichever row the slot holds by then. Code 0 counts as a real player.
    playerInfoButton->OnClick().Add({this, [this] {
                                         if (code >= 0) DoEvent(Event::Touch_PlayerInfo, code);
                                     }});
}

void ItemView_Top3::SetView(const Ref<ItemView::ViewData>& viewData) {
    if (!viewData) return SetView();
    code = viewData->Code;
    background_isMine->SetActive(viewData->IsMine());
    // The index is kept from going negative, and the mark is hidden further down for 0 or less.
    // State -1 gives index 0 and no mark; state 2 gives index 2 and a visible mark.
    stateMark->SetIndex(std::max(viewData->State, 0));
    ProfileInfoView_Top3::Data profile;
    profile.LookData = viewData->LookData;
    profile.IsMine = viewData->IsMine();
    profile.NickName = viewData->NickName;
    profile.CommunityName = viewData->CommunityName;
    profileInfoView->SetView(profile);
    gradePointView->SetPoint(viewData->Grade, viewData->Point);
    // Undoes the hiding done when the slot was emptied.
    gradePointView->GetNode()->SetActive(true);
    stateMark->GetNode()->SetActive(viewData->State > 0);
}

void ItemView_Top3::SetView() {
    // An emptied slot opens nobody.
    code = -1;
    background_isMine->SetActive(false);
    profileInfoView->SetView();
    gradePointView->GetNode()->SetActive(false);
    stateMark->GetNode()->SetActive(false);
}

void CommunityItemView_Top3::OnCreate() {
    Base::OnCreate();
    infoButton->OnClick().Add({this, [this] {
                                   if (code >= 0) DoEvent(Event::Touch_CommunityInfo, code);
                               }});
}

void CommunityItemView_Top3::SetView(const Ref<CommunityItemView::ViewData>& data) {
    if (!data) return SetView();
    code = data->Code;
    background_isMine->SetActive(data->IsMine());
    stateMark->SetIndex(std::max(data->State, 0));
    profileInfoView->SetView(data->CdnSprite, data->IsMine(), data->Rank(), data->Name);
    gradePointView->GetNode()->SetActive(true);
    gradePointView->SetView(data->Point);
    stateMark->GetNode()->SetActive(data->State > 0);
}

void CommunityItemView_Top3::SetView() {
    // Makes the click handler ignore touches until a row with a real code arrives.
    code = -1;
    background_isMine->SetActive(false);
    profileInfoView->SetView();
    gradePointView->GetNode()->SetActive(false);
    stateMark->GetNode()->SetActive(false);
}

void Top3View::OnCreate() {
    Base::OnCreate();
    for (const Handle<ItemView_Top3>& item : items) {
        item->BindEvent(ItemView_Top3::Event::Touch_PlayerInfo,
                        {this, [this](int64_t code) { DoEvent(Event::Touch_PlayerInfo_Top3, code); }});
    }
    for (const Handle<CommunityItemView_Top3>& item : items_Community) {
        item->BindEvent(CommunityItemView_Top3::Event::Touch_CommunityInfo,
                        {this, [this](int64_t code) { DoEvent(Event::Touch_CommunityInfo_Top3, code); }});
    }
}

void Top3View::OnDestroy() {
    // With the lists emptied, the loops over slots find nothing to touch.
    items.Clear();
    items_Community.Clear();
    Base::OnDestroy();
}

void Top3View::SetUserView(Ref<ItemView::PageData> viewDatas) {
    // Runs over slots, not rows: surplus rows are ignored and slots without a row are emptied.
    // With three slots and two rows, slots 0 and 1 are filled and slot 2 is cleared. A null page
    // clears them all.
    for (int slot = 0; slot < items.Count(); ++slot) {
        if (viewDatas && viewDatas->Count() > slot) items[slot]->SetView((*viewDatas)[slot]);
        else items[slot]->SetView();
    }
}

void Top3View::SetCommunityView(Ref<CommunityItemView::PageData> viewDatas) {
    for (int slot = 0; slot < items_Community.Count(); ++slot) {
        if (viewDatas && viewDatas->Count() > slot) items_Community[slot]->SetView((*viewDatas)[slot]);
        else items_Community[slot]->SetView();
    }
}

// Switches visibility only. The hidden group keeps its contents and can still be filled while out
// of sight.
void Top3View::ChangeView(bool isPlayerPanel) {
    for (const Handle<ItemView_Top3>& item : items) {
        if (item) item->GetNode()->SetActive(isPlayerPanel);
    }
    for (const Handle<CommunityItemView_Top3>& item : items_Community) {
        if (item) item->GetNode()->SetActive(!isPlayerPanel);
    }
}

// The mode row.

void ModeView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(startButton, Event::Touch_Start);
}

void ModeView::SetView(int modeIndex, DateTime expiredAt) {
    symbolView->SetView(modeIndex);
    timerView->SetView(expiredAt, Content::Common::SimpleTimerView::Type::Ranking, true);
}

void ModeView::SetLocked(bool locked, int32_t openingChapter) {
    lockedLook->SetActive(locked);
    // The chapter matters only while locked; unlocking leaves the old text in place. Chapter 5
    // reads "챕터 5부터".
    if (locked) lockedReason->SetDatas(UILocale::Data::Formatted(std::string("챕터 {0}부터"), openingChapter));
}

void ModeView::SetSymbolScale(Vector3 scale) { symbolView->SetScale(scale); }
void ModeView::PlaySymbolAnim(bool scaleUp) { symbolView->PlayAnim(scaleUp); }
bool ModeView::IsPlaying() const { return symbolView->IsPlaying(); }
void ModeView::SetStartButtonScale(Vector3 scale) { startTrans->SetLocalScale(scale); }

void ModeView::PlayStartAnim(bool appear) {
    // SetStartButtonScale may have left another scale behind, so it is reset before the clip
    // plays.
    startTrans->SetLocalScale({1, 1, 1});
    startAnim->SetEnabled(true);
    startAnim->Rewind(appear ? "FadeInRight" : "FadeOutRight");
    startAnim->Play(appear ? "FadeInRight" : "FadeOutRight");
}

// Between seasons.

void OnTheAnvilView::SetView(bool isInvisible, DateTime at) {
    // DateTime::MinValue stands for an unknown start: the bubble stays hidden, and OnFrame then
    // skips the countdown. Being invisible means alpha 0 on an active node, ready for a fade in.
    deactiveAt = at;
    group->SetAlpha(isInvisible ? 0 : 1);
    bubble->SetActive(!(deactiveAt == DateTime::MinValue));
    GetNode()->SetActive(true);
}

void OnTheAnvilView::OnFrame() {
    if (bubble->IsActiveSelf()) localeTime->SetDatas(RankViewUtility::LocaleTimeRemainOnTheAnvil(deactiveAt).ToData());
}

float OnTheAnvilView::Alpha() const { return group->Alpha(); }

void OnTheAnvilView::PlayFade(bool fadeIn, float playTime, Delegate<void()> callback) {
    // The old task must go before its handle is overwritten, or two fades would write the same
    // alpha.
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Fade(fadeIn, playTime, std::move(callback)));
}

Task OnTheAnvilView::Fade(bool fadeIn, float playTime, Delegate<void()> callback) {
    const Extension::Lumo3D::Interpolator& curve = fadeIn ? curve_FadeIn : curve_FadeOut;
    // Starts from a fixed end, not from the current alpha, so a fade that replaces a running one
    // can jump.
    const float from = fadeIn ? 0 : 1;
    const float to = fadeIn ? 1 : 0;
    float elapsed = 0;
    // A playTime of 0 or less skips the loop, which also avoids dividing by zero, and goes
    // straight to the final alpha.
    while (elapsed < playTime) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        // The last frame may overshoot playTime and a curve may leave 0 to 1, so both are limited.
        // Fading out, 0.125 s into 0.5 s asks the curve for 0.25; if it answers 0.4, alpha is 1 -
        // 0.4 = 0.6.
        const float share = std::clamp(curve.Interpolate(std::min(elapsed / playTime, 1.0f)), 0.0f, 1.0f);
        group->SetAlpha(from + (to - from) * share);
    }
    // The curve need not end on exactly 1, so the final alpha is set outright.
    group->SetAlpha(to);
    // Cleared before the callback, so that IsPlaying is already false there and a new fade started
    // from it keeps its handle.
    direct = {};
    callback.CallIfSet();
}

void OnTheAnvilView::OnDestroy() {
    // The fade uses this view's group and curves, so it must not outlive the view.
    CoroutineTaskManager::RemoveTask(direct);
    Base::OnDestroy();
}

}
