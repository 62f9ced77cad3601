#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "features/ingame/screens/digits/number_box_alpha.h"
#include "play/chart/note.h"
#include "view/anim/ui_anim_nuvo.h"

namespace Program::View::Content::InGame {

/// The judgement of the frame's last note with its pop, the combo in sprite digits, a perfect burst in the fever
/// level's colour, and a flash when a skill changed a judgement.
class GameComboBox : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GameComboBox, ManagedUIComponent);

public:
    using JudgeType = ::Program::InGame::Note::JudgeType;
    using NoteType = ::Program::InGame::Note::NoteType;
    using FeverStatus = ::Program::InGame::FeverStatus;

    void Open(bool vfxOn);
    void Close() {}
    void HideFxAll();
    /// A miss hides the combo and drops the judgement to its miss place.
    void ShowJudge(JudgeType judge, FeverStatus fever);
    void PlayNoteFx(NoteType noteType);
    void ShowComboCount(int comboCount);
    void PlayEffectJudgeChanged();
    const Handle<Unit::NumberBoxAlpha>& LabelNumber() const { return labelNumber; }

private:
    Handle<Extension::Lumo3D::UI::UIAnim_NUVO> animDefault;
    Handle<Extension::Lumo3D::UI::UIAnim_NUVO> animLong;
    Handle<RectTransform> objEstimation;
    List<Handle<Node>> objEstimationFxs;
    Handle<Image> imgEstimation;
    Handle<Node> objChangedFx;
    Handle<Unit::NumberBoxAlpha> labelNumber;
    Handle<CanvasGroup> labelNumberAlpha;
    Handle<Extension::Lumo3D::UI::SpritesComponent> hitSprites;
    Vector2 getNumberPos{0, 40};
    Vector2 missNumberPos{0, 0};
    bool useParticles = true;
};

}
