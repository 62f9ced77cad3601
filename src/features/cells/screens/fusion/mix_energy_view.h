#pragma once

#include "content/cdn/cdn_object.h"
#include "features/cells/screens/views/cell_view_data.h"
#include "runtime/task.h"
#include "view/base/base_view.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::CellMix {

/// The energy gauge of the mix: one bead per fusion grade, of which only the grade reached shows, filled as far as the
/// materials reach. It is also the mix's main button. Grades only climb, one step a setting, until the next
/// InitializeEnergy.
class MixEnergyView : public BaseView {
    COMPONENT(MixEnergyView, BaseView);

public:
    enum class Event { Touch_Mix, Action_Absorb, Action_Compose };

    static constexpr float EmptyOffset = 0.6f, FullOffset = 0.25f;
    static constexpr float AbsorbDelay = 0.3f, AbsorbFullSeconds = 3.5f, AbsorbHold = 0.75f;
    static constexpr float GenerateStandBy = 0.35f, GenerateProgress = 1.5f, GenerateHold = 1.5f;

    /// One bead: its object, its touchable look, its text and where its fill stands.
    struct FxBead {
        Handle<Engine::Node> Object;
        Handle<Engine::Image> Image;
        Handle<Engine::CanvasGroup> TxtGroup;
        float Offset = EmptyOffset;

        void SetInteractable(bool value);
        void SetActive(bool value);
        void SetOffset(float value);
        void Close();
    };

    void OnCreate() override;
    void OnDestroy() override;

    float CurrentGauge() const { return currentGauge; }
    void SetCurrentGauge(float value);
    int CurrentGrade() const { return currentGrade; }
    void SetInteractable(bool value);
    void SetMixTxtAlpha(float value);
    void SetConditions(const List<float>& list) { conditions = list; }

    void InitializeEnergy();
    void PlayAbsorb(float targetGauge);
    void PlayGenerate(int grade, const Ref<Model::Service::Content::CdnHelper::CdnSprite>& sprite);
    bool IsPlayAbsorb() const { return static_cast<bool>(fusion); }
    bool IsPlayCompose() const { return static_cast<bool>(compose); }

    FxBead* SetFxBead();
    FxBead* GetCurrentFxBead();
    /// The fill of the bead shown: 0.6 empty, 0.25 full.
    float CurrentOffset();
    bool IsFull() const;

private:
    Task Absorb(float target);
    Task Generate(int grade, Ref<Model::Service::Content::CdnHelper::CdnSprite> sprite);
    static void SetActive(const Handle<Engine::Node>& node, bool value);

    float currentGauge = 0;
    int currentGrade = 0;
    Handle<Engine::Button> button;
    List<Handle<Engine::Node>> beads;
    List<Handle<Engine::Image>> beadFills;
    List<Handle<Engine::CanvasGroup>> beadTexts;
    List<FxBead> fx_Bead;
    Handle<Engine::Node> fx_Full;
    List<Handle<Engine::Node>> fx_Pass;
    Handle<Engine::Node> fx_Fusion;
    Handle<Engine::Node> fx_Stand_By;
    Handle<Engine::Node> fx_Progress;
    List<Handle<Engine::Node>> fx_Compose;
    Handle<Engine::Animator> anim;
    Handle<View::Extensions::CdnSpriteComponent> cdnSprite;
    List<float> conditions;
    TaskHandle fusion;
    TaskHandle compose;
};

}
