/*
 * Shows the judgement, the combo count and their effects for a play. Open resets the box and
 * decides whether particle effects may run; after that the caller reports judgements, note pops,
 * combo changes and changed judgements through separate calls. Most parts are checked before use,
 * so a missing one drops its own visual and leaves the rest working.
 */
#include "features/ingame/screens/combo/game_combo_box.h"

#include "widgets/toolkit/graphics/ui_extension.h"

namespace Program::View::Content::InGame {

using namespace Extension::Lumo3D;

REGISTER_COMPONENT(GameComboBox, animDefault, Optional(animLong), objEstimation, Optional(objEstimationFxs),
                   imgEstimation, Optional(objChangedFx), labelNumber, labelNumberAlpha, hitSprites, getNumberPos,
                   missNumberPos);

namespace {

void Switch(const Handle<Node>& node, bool active) {
    if (node && node->IsActiveSelf() != active) node->SetActive(active);
}

// Switching off first makes an effect that is still active begin again; activating an active node
// would change nothing.
void Restart(const Handle<Node>& node) {
    if (!node) return;
    node->SetActive(false);
    node->SetActive(true);
}

}

void GameComboBox::Open(bool vfxOn) {
    useParticles = vfxOn;
    HideFxAll();
    if (imgEstimation && hitSprites) UI::UIExtension::TrySetSprite(imgEstimation, (*hitSprites)[0]);
    if (labelNumber) labelNumber->SetValueGuarded(0);
}

void GameComboBox::HideFxAll() {
    if (animLong) animLong->Stop();
    if (animDefault) animDefault->Stop();
    for (const Handle<Node>& effect : objEstimationFxs) Switch(effect, false);
    Switch(objChangedFx, false);
}

void GameComboBox::ShowJudge(JudgeType judge, FeverStatus fever) {
    const int index = static_cast<int>(judge);
    // The judgement's numeric value is the sprite index, so the order of hitSprites must match the
    // enum.
    if (imgEstimation && hitSprites && index >= 0 && index < hitSprites->Count()) {
        UI::UIExtension::TrySetSprite(imgEstimation, (*hitSprites)[index]);
    }
    // The burst is picked by fever level, and a level without an entry in the list shows none.
    if (judge == JudgeType::Perfect && useParticles && objEstimationFxs.HasIndex(static_cast<int>(fever))) {
        Restart(objEstimationFxs[static_cast<int>(fever)]);
    }
    if (judge == JudgeType::Miss) {
        if (labelNumberAlpha) labelNumberAlpha->SetAlpha(0);
        if (objEstimation) objEstimation->SetAnchoredPosition(missNumberPos);
    } else if (judge == JudgeType::Good || judge == JudgeType::Great || judge == JudgeType::Perfect) {
        if (labelNumberAlpha) labelNumberAlpha->SetAlpha(1);
        if (objEstimation) objEstimation->SetAnchoredPosition(getNumberPos);
    }
}

void GameComboBox::PlayNoteFx(NoteType noteType) {
    if (animDefault) animDefault->Stop();
    if (animLong) animLong->Stop();
    // Both animations were stopped above, so the two cannot overlap. A long note falls back to the
    // default pop when no long animation is bound.
    const auto& anim = noteType == NoteType::LongNote && animLong ? animLong : animDefault;
    if (anim) anim->RewindPlay();
}

void GameComboBox::ShowComboCount(int comboCount) {
    // Clamped before the unsigned cast, since -1 would otherwise become 4294967295.
    if (labelNumber) labelNumber->SetValueGuarded(static_cast<uint32_t>(std::max(comboCount, 0)));
}

void GameComboBox::PlayEffectJudgeChanged() {
    if (useParticles && objChangedFx) Restart(objChangedFx);
}

}
