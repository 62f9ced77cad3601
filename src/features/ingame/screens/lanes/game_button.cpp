/*
 * Builds and animates the four lane cards, and measures rectangles in world space. Opening clears
 * the old cards, then goes lane by lane: it picks the family's skill clip and sprite, clones the
 * card template for the cell's grade and gives the clone its portrait to load. Each lane reports
 * to one counter, whether it is empty, failed or loaded, and the fourth report tells the caller
 * that the cards are ready. Later presses rescale the card and its effect, and a skill shows and
 * plays the effect that opening prepared.
 */
#include "features/ingame/screens/lanes/game_button.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "foundation/animation/animation_control.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/system/global_sprites.h"
#include "widgets/toolkit/graphics/ui_extension.h"

namespace Program::View::Content::InGame {

using namespace Extension::Lumo3D;
using Model::Domain::Type::FamilyHelper::IsFamilyType;

REGISTER_COMPONENT(AreaBox);
REGISTER_COMPONENT(GameCellButton, cdnCellPortrait, Optional(globalFamily));
REGISTER_COMPONENT(GameButton, touchArea, buttonArea, objCardParent, objSkillActiveFxs, animSkillActiveFxs,
                   animSkillActiveFxsAlpha, imgSkillActiveFxs, cardTemplates, Optional(spritesFx),
                   Optional(qa_pressed), Optional(canvasWorldCamera));

Engine::Rect AreaBox::GetWorldAreaMinMax() const {
    const Handle<Engine::RectTransform> rect = GetTransform();
    if (!rect) return {};
    const Engine::Rect local = rect->LocalRect();
    const Vector3 scale = rect->WorldScale(), position = rect->Position();
    // Each local edge is scaled, then moved by the world position: local x from -50 to 50 at scale
    // 2 and position 300 becomes 200 to 400.
    const Vector2 min{local.XMin() * scale.x + position.x, local.YMin() * scale.y + position.y};
    const Vector2 max{local.XMax() * scale.x + position.x, local.YMax() * scale.y + position.y};
    return Engine::Rect::FromMinMax(min, max);
}

void GameCellButton::Open(CdnSpriteRef cdnCell, FamilyType family, Delegate<void(bool)> onComplete) {
    if (globalFamily) {
        // A family of no colour has no badge: the card itself stays.
        const bool known = IsFamilyType(family);
        globalFamily->GetNode()->SetActive(known);
        if (known) globalFamily->SetIndex(static_cast<int>(family));
    }
    // An answer must come even without a portrait component, because GameButton waits for one from
    // each lane before it reports that it is open.
    if (cdnCellPortrait) cdnCellPortrait->Set(std::move(cdnCell), std::move(onComplete));
    else if (onComplete) onComplete(false);
}

bool GameCellButton::ShowsFamily() const { return globalFamily && globalFamily->GetNode()->IsActiveSelf(); }

void GameButton::Open(bool vfxOn, const std::array<CdnSpriteRef, 4>& portraits,
                      const std::array<FamilyType, 4>& familyTypes, const std::array<CellGradeType, 4>& gradeTypes,
                      Delegate<void()> onComplete) {
    // Old cards go first: Card returns whichever card it finds under a lane's parent, and a
    // leftover could be taken for the new one.
    Close();
    useParticles = vfxOn;
    HideFxAll();
    // The counter and the callback are set before the loop because lanes can report while it runs:
    // with four empty lanes the callback comes before Open returns.
    completed = 0;
    onOpenComplete = std::move(onComplete);
    for (int lane = 0; lane < 4; ++lane) {
        const FamilyType family = familyTypes[lane];
        // The check guards both lookups below, where the family's number is the index into the
        // four names of FxAnimation and into the effect sprites.
        if (IsFamilyType(family)) {
            const int index = static_cast<int>(family);
            if (animSkillActiveFxs.HasIndex(lane) && animSkillActiveFxs[lane]) {
                if (const Ref<Clip> clip = animSkillActiveFxs[lane]->GetClip(FxAnimation[index])) {
                    animSkillActiveFxs[lane]->SetDefaultClip(clip);
                }
            }
            if (imgSkillActiveFxs.HasIndex(lane) && imgSkillActiveFxs[lane] && spritesFx) {
                UI::UIExtension::TrySetSprite(imgSkillActiveFxs[lane], (*spritesFx)[index]);
            }
        }
        if (qa_pressed.HasIndex(lane) && qa_pressed[lane]) qa_pressed[lane]->SetAlpha(0);
        // An empty lane has no card, and nothing to wait for.
        if (!portraits[lane]) {
            OnCardLoaded(true);
            continue;
        }
        // The grade's number picks the template, so cardTemplates must keep the order of the
        // grades; a number outside the list ends in the warning below.
        const int grade = static_cast<int>(gradeTypes[lane]);
        const Handle<Node> made = cardTemplates.HasIndex(grade) && cardTemplates[grade] && objCardParent.HasIndex(lane)
                                      ? cardTemplates[grade]->Clone(objCardParent[lane]->GetNode())
                                      : nullptr;
        const Handle<GameCellButton> card = made ? made->GetComponent<GameCellButton>() : nullptr;
        if (!card) {
            // Waiting for a card that cannot be made would hold the play's opening for ever.
            Log::Warning(Format("[GameButton] no card for grade {0} on lane {1}", grade, lane));
            OnCardLoaded(false);
            continue;
        }
        // The clone is switched on whatever the state of its template.
        made->SetActive(true);
        const Handle<Engine::RectTransform> rect = made->GetTransform();
        // Anchor and pivot both sit at the top centre, so at position zero the card hangs from the
        // middle of its parent's top edge.
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, 0});
        card->Open(portraits[lane], family, {this, &GameButton::OnCardLoaded});
    }
}

// The result is ignored, so a portrait that failed counts like one that loaded. Comparing with
// exactly 4 makes the callback run once: a fifth report would take the counter to 5 and do
// nothing.
void GameButton::OnCardLoaded(bool) {
    if (++completed == 4 && onOpenComplete) onOpenComplete();
}

Handle<GameCellButton> GameButton::Card(int channelIndex) const {
    if (!objCardParent.HasIndex(channelIndex) || !objCardParent[channelIndex]) return nullptr;
    return objCardParent[channelIndex]->GetNode()->GetComponentInChildren<GameCellButton>(true);
}

void GameButton::Close() {
    for (const Handle<Engine::RectTransform>& parent : objCardParent) {
        if (!parent) continue;
        const Handle<Node> holder = parent->GetNode();
        // Counting down keeps the indexes still to be visited valid while children are removed.
        for (int child = holder->ChildCount() - 1; child >= 0; --child) holder->Child(child)->DestroyNow();
    }
}

void GameButton::HideFxAll() {
    for (int lane = 0; lane < 4; ++lane) {
        if (animSkillActiveFxs.HasIndex(lane)) LumoExtension::ForceStop(animSkillActiveFxs[lane]);
        if (animSkillActiveFxsAlpha.HasIndex(lane) && animSkillActiveFxsAlpha[lane]) {
            animSkillActiveFxsAlpha[lane]->SetAlpha(0);
        }
    }
}

void GameButton::ShowSkillFx(int channelIndex) {
    if (!useParticles) return;
    // HideFxAll leaves the effect at alpha 0, so it has to be made visible again as well as
    // played.
    if (animSkillActiveFxsAlpha.HasIndex(channelIndex) && animSkillActiveFxsAlpha[channelIndex]) {
        animSkillActiveFxsAlpha[channelIndex]->SetAlpha(1);
    }
    if (animSkillActiveFxs.HasIndex(channelIndex)) LumoExtension::ForcePlay(animSkillActiveFxs[channelIndex]);
}

// The scale is set, not multiplied, so a second press without a release stays at 0.95 instead of
// shrinking to 0.9025, and a single PressUp restores full size.
void GameButton::PressDown(int channelIndex) {
    if (objCardParent.HasIndex(channelIndex) && objCardParent[channelIndex]) {
        objCardParent[channelIndex]->SetLocalScale(pressScale);
    }
    if (objSkillActiveFxs.HasIndex(channelIndex) && objSkillActiveFxs[channelIndex]) {
        objSkillActiveFxs[channelIndex]->SetLocalScale(pressScale);
    }
}

void GameButton::PressUp(int channelIndex) {
    if (objCardParent.HasIndex(channelIndex) && objCardParent[channelIndex]) {
        objCardParent[channelIndex]->SetLocalScale(Vector3::One());
    }
    if (objSkillActiveFxs.HasIndex(channelIndex) && objSkillActiveFxs[channelIndex]) {
        objSkillActiveFxs[channelIndex]->SetLocalScale(Vector3::One());
    }
}

void GameButton::OnFrame() {
    // The lookup repeats each frame until a canvas gives a camera, and that camera is then kept.
    // Until then CanvasWorldCamera returns an empty handle.
    if (canvasWorldCamera) return;
    if (const Handle<Canvas> canvas = GetComponentInParent<Canvas>()) canvasWorldCamera = canvas->WorldCamera();
}

void GameButton::OnDestroy() {
    Close();
    Base::OnDestroy();
}

}
