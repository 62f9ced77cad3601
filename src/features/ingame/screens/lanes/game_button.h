#pragma once

#include "content/domain/type/cell_types.h"
#include "content/domain/type/family_type.h"
#include "engine/animation/clip_player.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Engine {
class Camera;
}

namespace Program::View {
class IndexedGlobalImage;
}

namespace Program::View::Content::InGame {

using CdnSpriteRef = Ref<Model::Service::Content::CdnHelper::CdnSprite>;

/// A rectangle whose extent in world space is read; rotation is not taken into account.
class AreaBox : public Component {
    COMPONENT(AreaBox, Component);

public:
    Handle<Engine::RectTransform> GetRectTransform() const { return GetTransform(); }
    Engine::Rect GetWorldAreaMinMax() const;
};

/// One lane's card: the portrait of the cell on that lane and the badge of its skill's family.
class GameCellButton : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GameCellButton, ManagedUIComponent);

public:
    using FamilyType = Model::Domain::Type::FamilyType;
    /// `onComplete` comes once, whether the portrait loaded or not. A family outside the four shows no badge.
    void Open(CdnSpriteRef cdnCell, FamilyType family, Delegate<void(bool)> onComplete);
    void Close() {}
    bool ShowsFamily() const;

private:
    Handle<View::Extensions::CdnSpriteComponent> cdnCellPortrait;
    Handle<View::IndexedGlobalImage> globalFamily;
};

/// The four cards under the lanes: each shrinks while its lane is pressed and flashes in its family's colour when the
/// cell's skill fires. It also marks out the touch area and the lanes' button area that the play's input reads.
class GameButton : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GameButton, ManagedUIComponent);

public:
    using FamilyType = Model::Domain::Type::FamilyType;
    using CellGradeType = Model::Domain::Type::CellGradeType;
    static constexpr Vector3 pressScale{0.95f, 0.95f, 0.95f};
    /// The skill clips by family; the lane's skill player must hold clips of these names.
    static constexpr std::array<const char*, 4> FxAnimation{
        "FX_Cell_Skill_Active_Red", "FX_Cell_Skill_Active_Purple", "FX_Cell_Skill_Active_Yellow",
        "FX_Cell_Skill_Active_Green"};

    /// One entry a lane. A lane without a portrait has no cell: it gets no card, and counts as loaded at once.
    /// `onOpenComplete` comes once all four lanes have loaded, well or not.
    void Open(bool vfxOn, const std::array<CdnSpriteRef, 4>& portraits, const std::array<FamilyType, 4>& familyTypes,
              const std::array<CellGradeType, 4>& gradeTypes, Delegate<void()> onOpenComplete);
    void Close();
    void HideFxAll();
    void ShowSkillFx(int channelIndex);
    void PressDown(int channelIndex);
    void PressUp(int channelIndex);
    Engine::Rect TouchAreaPoints() const { return touchArea ? touchArea->GetWorldAreaMinMax() : Engine::Rect(); }
    Engine::Rect ButtonAreaPoints() const { return buttonArea ? buttonArea->GetWorldAreaMinMax() : Engine::Rect(); }
    const Handle<Engine::Camera>& CanvasWorldCamera() const { return canvasWorldCamera; }
    /// The card on a lane, or none.
    Handle<GameCellButton> Card(int channelIndex) const;

protected:
    void OnFrame() override;
    void OnDestroy() override;
    void OnRelease() override { onOpenComplete = nullptr; }

private:
    void OnCardLoaded(bool);

    Handle<AreaBox> touchArea;
    Handle<AreaBox> buttonArea;
    List<Handle<RectTransform>> objCardParent;
    List<Handle<RectTransform>> objSkillActiveFxs;
    List<Handle<ClipPlayer>> animSkillActiveFxs;
    List<Handle<CanvasGroup>> animSkillActiveFxsAlpha;
    List<Handle<Image>> imgSkillActiveFxs;
    /// By grade, Lv00 to Lv04 and Lock.
    List<Handle<Node>> cardTemplates;
    Handle<Extension::Lumo3D::UI::SpritesComponent> spritesFx;
    List<Handle<CanvasGroup>> qa_pressed;
    bool useParticles = true;
    Handle<Engine::Camera> canvasWorldCamera;
    int completed = 0;
    Delegate<void()> onOpenComplete;
};

}
