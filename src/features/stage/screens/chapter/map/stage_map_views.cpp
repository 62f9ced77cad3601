/*
 * Fills the stage map's widgets from plain values: stars, stage buttons, decorations, categories,
 * rewards and the info panel. Star and stage views are first initialized from nodes of a chapter's
 * template, which supply placement, text and images; later calls change just colours, scales and
 * visibility. The category view drives its buttons and then tells its listeners.
 */
#include "features/stage/screens/chapter/map/stage_map_views.h"

#include "engine/animation/animator.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::StageMap {

REGISTER_COMPONENT(StageStarView, Optional(numberText), Optional(numberRect), Optional(starRect), Optional(stars),
                   Optional(starRects), Optional(starFills));
REGISTER_COMPONENT(StageStarPoolView, Optional(starViewList));
REGISTER_COMPONENT(StageButtonView);
REGISTER_COMPONENT(StageContentView);
REGISTER_COMPONENT(StageChapterBundleView, Optional(mission), Optional(contentView));
REGISTER_COMPONENT(StageCategoryButtonView, Optional(lockShared), clearCountText, clearCountShared, modeButton,
                   Optional(anim));
REGISTER_COMPONENT(StageCategoryView, categoryButtons);
REGISTER_COMPONENT(StageMapStarAchievementView, rewardText, checkImage, rewardButton, checkBG);
REGISTER_COMPONENT(StageMapStarCollectionView, collectionStarText, gaugeTransform, gaugeOnTransform,
                   Optional(achievements));
REGISTER_COMPONENT(StageChapterButtonView, chapterButtonTransform, epTransform, chapterNumberText,
                   chapterNumbertransform);
REGISTER_COMPONENT(StageInfoView, panelRect, stageText, titleText, rewardImages, nextButton, nextImage, completeButton);
REGISTER_COMPONENT(StageSelectViewOld, starPool, backButton, backImage, highLightButton, chapterButton, categoryView,
                   starCollection);

namespace {

// Anchors and pivot are copied along with position and size because those two are measured from
// them; the same numbers under other anchors would land elsewhere.
void CopyPlacement(const Engine::RectTransform& from, Engine::RectTransform& to) {
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetSizeDelta(from.SizeDelta());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
}

}

// Takes the place and look of a template's star node. Child 0 is read as the number and child 1 as
// the group of stars, so their order matters; a missing child leaves that part as it was.
void StageStarView::OnInitialize(const Handle<Engine::Node>& bundleStar) {
    if (!bundleStar) return;
    CopyPlacement(bundleStar->Placement(), GetNode()->Placement());
    const List<Handle<Engine::Node>> parts = bundleStar->Children();
    if (!parts.IsEmpty() && numberRect) {
        CopyPlacement(parts[0]->Placement(), *numberRect);
        const Handle<Engine::Text> source = parts[0]->GetComponent<Engine::Text>();
        if (source && numberText) {
            numberText->SetText(source->GetText());
            numberText->SetColor(source->GetColor());
        }
    }
    if (parts.Count() > 1 && starRect) {
        CopyPlacement(parts[1]->Placement(), *starRect);
        const List<Handle<Engine::Node>> starParts = parts[1]->Children();
        // Stops at the shortest of three, the template's stars and this view's own, so a template
        // with two stars moves two.
        for (int j = 0; j < 3 && j < starParts.Count() && j < starRects.Count(); ++j) {
            CopyPlacement(starParts[j]->Placement(), *starRects[j]);
        }
    }
}

// Hides a star's fill by scaling it to 0 and leaves its node active. A count of 2 gives scales 1,
// 1, 0; above 3 all fills show, and below 1 none.
void StageStarView::SetStarCount(int starCount) {
    for (int j = 0; j < 3 && j < starFills.Count(); ++j) {
        const float scale = j < starCount ? 1.0f : 0.0f;
        starFills[j]->SetLocalScale({scale, scale, scale});
    }
}

// Shows the first `count` views and hides the rest. No views are created, so a count beyond the
// pool shows just what the pool has.
void StageStarPoolView::SetOnStarPoolCount(int count) {
    for (int i = 0; i < starViewList.Count(); ++i) starViewList[i]->GetNode()->SetActive(i < count);
}

// Finds the stage's parts by position: the token is the first child of child 0, or child 0 itself
// if it has none, and the later children are the way pieces. Every call adds a button component to
// the token, so it belongs in setup and not in a refresh.
void StageButtonView::OnInitialize() {
    const List<Handle<Engine::Node>> children = GetNode()->Children();
    if (children.IsEmpty()) return;
    const List<Handle<Engine::Node>> inner = children[0]->Children();
    const Handle<Engine::Node> token = inner.IsEmpty() ? children[0] : inner[0];
    tokenImage = token->GetComponent<Engine::Image>();
    tokenRect = token->GetTransform();
    selectButton = token->AddComponent<Engine::Button>();
    Engine::ColorBlock colors = selectButton->Colors();
    // A locked stage keeps the token's own grey.
    colors.disabled = Engine::Color::White();
    // The colours were edited in a local copy and take effect once they are set back.
    selectButton->SetColors(colors);
    wayList.Clear();
    for (int i = 1; i < children.Count(); ++i) {
        const List<Handle<Engine::Node>> pieces = children[i]->Children();
        // A piece without an image is stored as null, which SetStageButton skips.
        wayList.Add((pieces.IsEmpty() ? children[i] : pieces[0])->GetComponent<Engine::Image>());
    }
}

// Lock gives a grey token that cannot be pressed, and the other states a white one that can. The
// way pieces show for Clear alone; otherwise they are made transparent. The null tests cover a
// node without children, where OnInitialize finds nothing.
void StageButtonView::SetStageButton(OpenType state, int starCount) {
    if (stageStarView) stageStarView->SetStarCount(starCount);
    if (selectButton) selectButton->SetInteractable(state != OpenType::Lock);
    if (tokenImage) tokenImage->SetColor(state == OpenType::Lock ? Engine::Color{0.5f, 0.5f, 0.5f, 1} : Engine::Color::White());
    for (const Handle<Engine::Image>& way : wayList) {
        if (way) way->SetColor(state == OpenType::Clear ? Engine::Color::White() : Engine::Color::White().WithAlpha(0));
    }
}

void StageContentView::SetContent(int currentStageIndex) {
    for (const ContentPair& pair : contentList) {
        if (pair.Object) pair.Object->SetActive(pair.NumberSet.contains(currentStageIndex));
    }
}

// Lists what must change for the next stage without changing it, so the caller can do the switch
// itself. For stage 2, a visible decoration of stages {0, 1} goes to the first list and a hidden
// one of {2, 3} to the second; a visible one of {1, 2} is in neither.
std::pair<List<ContentPair>, List<ContentPair>> StageContentView::GetSortiedContent(int nextStageIndex) const {
    List<ContentPair> toHide, toShow;
    for (const ContentPair& pair : contentList) {
        if (!pair.Object) continue;
        const bool shown = pair.Object->IsActiveSelf(), wanted = pair.NumberSet.contains(nextStageIndex);
        if (shown && !wanted) toHide.Add(pair);
        else if (!shown && wanted) toShow.Add(pair);
    }
    return {std::move(toHide), std::move(toShow)};
}

void StageChapterBundleView::Dispose() {
    stageButtonList.Clear();
    GetNode()->Destroy();
}

StageCategoryButtonView::State StageCategoryButtonView::SetState(State value) {
    state = value;
    if (lockShared) lockShared->SetActive(state == State::Locked);
    clearCountShared->SetActive(state != State::Locked);
    // The selected button cannot be pressed again; Open is the one state that takes a press.
    modeButton->SetInteractable(state == State::Open);
    if (anim) anim->SetBool(Select, state == State::Select);
    return state;
}

void StageCategoryButtonView::SetClearCountText(int count, int maxCount) {
    clearCountText->SetText(Format("{0}/{1}", count, maxCount));
}

// Sends the flag to the animator again when the button is enabled, since SetState sends it just
// once, at the change.
void StageCategoryButtonView::OnEnable() {
    Base::OnEnable();
    if (anim && state == State::Select) anim->SetBool(Select, true);
}

void StageCategoryView::SetState(int index) {
    state = static_cast<State>(index);
    for (int i = 0; i < categoryButtons.Count(); ++i) {
        const Handle<StageCategoryButtonView>& button = categoryButtons[i];
        // A locked button stays locked, even when it is the chosen one; the listeners are called
        // all the same.
        if (button->GetState() == StageCategoryButtonView::State::Locked) continue;
        button->SetState(i == index ? StageCategoryButtonView::State::Select : StageCategoryButtonView::State::Open);
    }
    // Runs over a copy, so a listener may add or remove listeners during the call. The buttons are
    // already in their new state by then.
    for (const Delegate<void(int)>& listener : List<Delegate<void(int)>>(listeners)) listener.CallIfSet(index);
}

// The three looks exclude each other: Open takes a press and has no mark, Lock shows checkBG, and
// Rewarded shows checkImage in place of the text.
void StageMapStarAchievementView::SetState(RewardItemState value) {
    state = value;
    rewardButton->SetInteractable(value == RewardItemState::Open);
    checkBG->SetActive(value == RewardItemState::Lock);
    checkImage->SetActive(value == RewardItemState::Rewarded);
    rewardText->GetNode()->SetActive(value != RewardItemState::Rewarded);
}

void StageMapStarCollectionView::SetStarGauge(int starCount, int maxStarCount) {
    // A maximum of 0 gives an empty gauge instead of a division by zero. With 45 of 90 stars on a
    // gauge 300 wide, the filled part is 150 wide. The share is not capped, so starCount is
    // expected to stay within maxStarCount.
    const float share = maxStarCount > 0 ? static_cast<float>(starCount) / static_cast<float>(maxStarCount) : 0.0f;
    gaugeOnTransform->SetSizeDelta({share * gaugeTransform->SizeDelta().x, gaugeOnTransform->SizeDelta().y});
    collectionStarText->SetText(std::to_string(starCount));
}

void StageChapterButtonView::SetChapterNumber(int64_t number) {
    chapterNumberText->SetText(std::to_string(number));
    // The text is set first because its preferred width depends on it. With the number at x -20
    // and 40 wide, x is -75; an epTransform 50 wide then makes the button 125 wide, so longer
    // numbers widen it to the left.
    const float x = chapterNumbertransform->AnchoredPosition().x - chapterNumberText->PreferredWidth() - 15;
    epTransform->SetAnchoredPosition({x, epTransform->AnchoredPosition().y});
    chapterButtonTransform->SetSizeDelta({epTransform->SizeDelta().x - x, chapterButtonTransform->SizeDelta().y});
}

void StageInfoView::SetStageInfo(int selectStageIndex, const std::string& title) {
    stageText->SetText(Format("STAGE {0}", selectStageIndex + 1));
    titleText->SetText(title);
    // The stage index counts from 0 and shifts the three pictures round: index 4 gives 1, 2, 0.
    for (int i = 0; i < 3 && i < rewardImages.Count(); ++i) rewardImages[i]->SetIndex((selectStageIndex + i) % 3);
}

}
