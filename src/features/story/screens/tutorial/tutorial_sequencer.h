#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "view/base/base_view.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class Canvas;
}

namespace Program::View::Tutorial {

class TutorialSequencer;

/// The first active node whose path ends with `path` (names joined by "/"), from every scene's roots down: a step can
/// point at what no page's scene holds, such as a popup's button.
Handle<Engine::RectTransform> FindActiveRect(std::string_view path);

/// One step of an in-screen tutorial: what it highlights, what it says, and what ends it.
class TutorialSequenceState : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(TutorialSequenceState, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    enum class NextType { Touch = 0, Time = 1, Script = 2 };
    enum class MessageBoxAlign { Top30, Middle30, Bottom30, Top25, Middle25, Bottom25, Custom30, Custom25 };
    enum class CellFaceType { Basic = 0, Confuse = 1, Smile = 2 };
    enum class MaskType { None = -1, Circle = 0, Ellipse = 1 };

    const Handle<Engine::Canvas>& Canvas() const { return canvas; }
    void SetCanvas(const Handle<Engine::Canvas>& value) { canvas = value; }
    const Handle<TutorialSequencer>& Owner() const { return owner; }
    void SetOwner(const Handle<TutorialSequencer>& value) { owner = value; }
    MessageBoxAlign MsgBoxAlign() const { return messageBoxAlign; }
    float ProgressY() const { return progressY; }
    CellFaceType CellFace() const { return cellFace; }
    int64_t MsgLocale() const { return messageLocaleCode; }
    void SetMsgLocale(int64_t value) { messageLocaleCode = value; }
    bool VisibleBlind() const { return visibleBlind; }
    bool UseNotBlindRect() const { return useNotBlindRect; }
    bool RestrictTouchRect() const { return restrictTouchRect; }
    MaskType BlindMaskType() const { return blindMaskType; }
    bool VisibleFinger() const { return visibleFinger; }
    bool VisibleSkipButton() const { return visibleSkipButton; }
    bool VisibleNextButton() const { return visibleNextButton; }
    bool UseThrowRaycast() const { return useThrowRaycast; }
    float WaitReadyTime() const { return waitReadyTime; }
    NextType NextStepType() const { return nextStepType; }
    float WaitNextTime() const { return waitNextTime; }
    const Handle<Engine::RectTransform>& NotBlindRect() const { return notBlindRect; }
    void SetNotBlindRect(const Handle<Engine::RectTransform>& value) { notBlindRect = value; }
    /// Names the highlighted element by the end of its path, for a step whose element its own scene does not hold
    /// (a popup's, or a page's under a lesson's template): it is looked for when the step is shown.
    const std::string& NotBlindPath() const { return notBlindPath; }
    const Handle<Engine::RectTransform>& TouchRect() const { return touchRect; }
    void SetTouchRect(const Handle<Engine::RectTransform>& value) { touchRect = value; }

private:
    Handle<Engine::Canvas> canvas;
    Handle<TutorialSequencer> owner;
    MessageBoxAlign messageBoxAlign = MessageBoxAlign::Bottom30;
    float progressY = 0;
    CellFaceType cellFace = CellFaceType::Basic;
    int64_t messageLocaleCode = 0;
    bool visibleBlind = true;
    bool useNotBlindRect = false;
    bool restrictTouchRect = false;
    MaskType blindMaskType = MaskType::None;
    bool visibleFinger = false;
    bool visibleSkipButton = false;
    bool visibleNextButton = false;
    bool useThrowRaycast = true;
    float waitReadyTime = 0;
    NextType nextStepType = NextType::Touch;
    float waitNextTime = 0;
    Handle<Engine::RectTransform> notBlindRect;
    std::string notBlindPath;
    Handle<Engine::RectTransform> touchRect;
};

/// Runs one in-screen tutorial, step by step, over the shared dimming overlay.
class TutorialSequencer : public BaseView {
    COMPONENT(TutorialSequencer, BaseView);

public:
    using Callback = Delegate<void()>;

    void Open();
    void Close();
    /// With no steps the tutorial counts as done at once.
    void Play(Callback doneCallback);
    void Stop(bool callDoneCallback);
    /// Moves a Script step on once the player has done what it asked.
    void ManualNextStep();
    /// The overlay's handler of a touch that counts.
    void TouchNext();
    void AddStateEvent(int stateIndex, Callback callback);
    void RemoveStateEvent(int stateIndex, const Callback& callback);
    void ClearStateEvent() { events.clear(); }
    /// A step whose target only exists once the player has got there (a grid sticker, a popup's button) points at
    /// what `target` gives when the step starts; without a target the step still shows its words, over the whole
    /// screen. Events are dropped on Close, so point again before each Play. A `window`, when it gives one, is lit in
    /// place of the target, for a target whose badges stand out of it; the touch still has to land on the target.
    using StepTarget = std::function<Handle<Engine::RectTransform>()>;
    void PointStepAt(int stateIndex, StepTarget target, StepTarget window = nullptr);
    void SetParentCanvas(const Handle<Engine::Canvas>& canvas);
    void SetCanvasTo(const Handle<Engine::Canvas>& canvas, bool force);

    bool IsOpen() const { return isOpen; }
    int StateIndex() const { return stateIndex; }
    Handle<TutorialSequenceState> CurrentState() const;
    void Clear() { stateIndex = -1; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnNextStep();
    Task UpdateNextStep(int index);
    Task WaitNextStep(int index);
    void SetNextLock(const TutorialSequenceState& state);

    List<Handle<TutorialSequenceState>> states;
    bool isOpen = false;
    int stateIndex = -1;
    bool nextLock = false;
    bool isPlaying = false;
    Callback doneCallback;
    std::map<int, std::vector<Callback>> events;
    TaskHandle updateNextStep;
    TaskHandle waitNextStep;
};

}
