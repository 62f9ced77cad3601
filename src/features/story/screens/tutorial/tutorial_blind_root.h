#pragma once

#include <optional>
#include <utility>

#include "engine/input/pointer_event.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "runtime/listeners.h"

namespace Engine {
class Image;
class Text;
class Button;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Tutorial {

/// The one overlay of every in-screen tutorial: it dims all but one rectangle, points at it, says what to do, catches
/// every touch and passes the ones that count on to the element underneath.
class TutorialBlindRoot : public BaseView,
                          public Engine::PointerDownHandler,
                          public Engine::PointerUpHandler,
                          public Engine::PointerClickHandler {
    COMPONENT(TutorialBlindRoot, BaseView);

public:
    enum class FingerType { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
    static constexpr const char* TemplatePath = "prefab/TutorialRoot";

    /// Makes the overlay on the foremost canvas when there is none.
    static void Open();
    static void Close();
    /// Ready for a step that is about to come: everything hidden, every touch caught.
    static void Show();
    static void Show(const Handle<TutorialSequenceState>& step);
    static void Hide();
    /// Nothing without a live overlay.
    static Listeners<void()>* OnNextStep();
    static Handle<TutorialBlindRoot> Instance() { return instance; }

    /// The highlighted rectangle in the overlay's units, from its bottom-left corner.
    Engine::Rect ComputeTrackerWorldRect() const;
    void ShowMessageBox(int64_t localeCode, TutorialSequenceState::MessageBoxAlign align, float progressY);
    void HideMessageBox();
    void ShowBlind();
    void HideBlind();
    void ShowFinger(FingerType type);
    void HideFinger();
    void SetBlindsColor(Engine::Color color);
    const Handle<TutorialSequenceState>& CurrentStep() const { return curState; }

    void OnPointerDown(Engine::PointerEvent& event) override;
    void OnPointerUp(Engine::PointerEvent& event) override;
    void OnPointerClick(Engine::PointerEvent& event) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    static bool Create();
    void PlaceSkipButton();
    bool Allowed(const Engine::PointerEvent& event) const;
    /// Gives the event to the first element under the touch, behind the overlay, that handles it.
    template <class Handler>
    void ReThrowRaycast(Engine::PointerEvent& event, void (Handler::*method)(Engine::PointerEvent&));

    static inline Handle<TutorialBlindRoot> instance;

    Engine::Color blindColor{0, 0, 0, 0.7f};
    List<Handle<Engine::RectTransform>> blinds;
    Handle<Extension::Lumo3D::UI::IndexedImage> blindMask;
    Handle<Engine::Node> touchScreen;
    Handle<Engine::RectTransform> messageBoxRtf;
    Handle<Engine::Node> panelMessage30, panelMessage25;
    Handle<Engine::Text> message30, message25;
    Handle<Extension::Lumo3D::UI::IndexedImage> cellFace30, cellFace25;
    List<Handle<Engine::Node>> fingers;
    float alignTopY = 550, alignMiddleY = 0, alignBottomY = -550;
    Handle<Engine::Node> nextStepImage;
    Handle<Engine::Button> skipButton;
    /// Where the template puts the skip button (its anchor and place), for the steps that say nothing.
    std::optional<std::pair<Engine::Vector2, Engine::Vector2>> skipHome;
    /// The next mark's middle from the shown panel's lower right corner, and the skip button's gap to the panel.
    static constexpr Engine::Vector2 NextMarkInset{56, 40};
    static constexpr float SkipGap = 20;
    Handle<TutorialSequenceState> curState;
    bool isBlindsShown = false;
    Listeners<void()> onNextStepEvent;
};

}
