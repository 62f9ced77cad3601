/*
 * Declares the scene view that a caller fills with SetView, starts with PlayIn and PlayOut, and
 * can poll through IsPlay. The outcome type given to SetView is kept and decides which branch both
 * tasks take.
 */
#pragma once

#include "features/stage/screens/result/panels/outcome_type.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Animator;
class ClipPlayer;
class ParticleSystem;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::StoryResult {

/// The scene behind the panels: after a clear the tour car drives in under fireworks and confetti; after a loss the
/// cells gather and two bubbles ask and answer what went wrong.
class BackgroundView : public BaseView {
    COMPONENT(BackgroundView, BaseView);

public:
    struct ViewData {
        OutcomeType Type = OutcomeType::Win;
        UILocale::Data LocaleReporter = UILocale::Data::Empty();
        UILocale::Data LocaleAnswerer{true, 2, nullptr};
    };

    // Trigger names shared by the animators: In starts the car after a win and each bubble after a
    // loss, while Out is sent to the car.
    static constexpr const char* In = "In";
    static constexpr const char* Out = "Out";

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const ViewData& data);
    void PlayIn();
    void PlayOut();
    // Relies on both tasks clearing their handle as their last step; a new exit path in either
    // must do the same.
    bool IsPlay() const { return static_cast<bool>(directIn) || static_cast<bool>(directOut); }

private:
    Task DirectIn();
    Task DirectOut();

    Handle<Extension::Lumo3D::UI::IndexedImage> background;
    Handle<Extension::Lumo3D::UI::IndexedImage> mainHill;
    Handle<Engine::Node> tree_1;
    Handle<Engine::Node> panelLose;
    Handle<Engine::Node> panelWin;
    Handle<UILocale> localeReporter;
    Handle<UILocale> localeAnswerer;
    Handle<Engine::Animator> animBubbleReporter;
    Handle<Engine::Animator> animBubbleAnswerer;
    Handle<Engine::Animator> animCar;
    List<Handle<Engine::ClipPlayer>> animCells;
    Handle<Engine::ClipPlayer> animAppearCells;
    Handle<Engine::Node> fx_Confetti;
    Handle<Engine::Node> fx_StopDust;
    Handle<Engine::Node> fx_Firework;
    Handle<Engine::ParticleSystem> fx_RunDust;
    // Read when a task runs, so a SetView between PlayIn and PlayOut also changes the exit.
    OutcomeType currentType = OutcomeType::Win;
    TaskHandle directIn;
    TaskHandle directOut;
};

}
