#pragma once

#include "engine/ui/image.h"
#include "view/base/base_view.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View {

using Action = Delegate<void()>;

/// The stage pages' transition: a silhouette in the middle of the screen, framed by eight pieces of one colour. To
/// close, the silhouette shrinks to nothing while the frame grows over the whole screen; to open, the reverse. It runs
/// on real time.
class SilhouetteFade : public BaseView {
    COMPONENT(SilhouetteFade, BaseView);

public:
    enum class State { None, Showing, Hiding };
    enum class ElementType { Star, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, EnumCount };

    static constexpr int32_t SCREEN_LOCK = 7772;
    static constexpr float halfPI = 1.5707964f;

    /// Covers the screen; it stays covered afterwards. Without the view the callback runs at once.
    static void Show(float timeLength, Action callback = nullptr);
    /// Uncovers it. While nothing is covered the callback runs at once.
    static void Hide(float timeLength, Action callback = nullptr);
    static void Complete();

    static bool IsActive();
    static void SetIsActive(bool value);
    static bool IsRunning();
    static Engine::Color GetColor();
    static void SetColor(Engine::Color value);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    static SilhouetteFade* Instance();

    void Start(State next, float timeLength, Action callback);
    void UpdateFade();
    void ApplyColor();
    void Layout(float factor);

    Handle<Engine::Image> star, top, bottom, left, right, topLeft, topRight, bottomLeft, bottomRight;
    Handle<Extension::Lumo3D::UI::SpritesComponent> silhouetteSprites;

    List<Handle<Engine::Image>> elementImages;
    float sizeLR = 0;
    float sizeTB = 0;
    float largeSize = 0;
    State state = State::None;
    Engine::Color color = Engine::Color::Black();
    Action callback;
    float timeStart = 0;
    float timeLength = 0;
};

}
