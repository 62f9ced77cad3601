#pragma once

#include "engine/math/color.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "view/base/base_view.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View {

using Action = Delegate<void()>;

enum class FadeState { None, In, Out };

/// One overlay that a fade can cover the screen with. `In` makes it transparent, `Out` opaque.
class IFadable {
public:
    virtual ~IFadable() = default;

    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
    bool IsRunning() const { return state != FadeState::None; }
    virtual Engine::Color GetColor() const = 0;
    virtual void SetColor(Engine::Color value) = 0;
    /// From 0 to 1 over the fade's time.
    virtual void OnFade(float progress) = 0;

    FadeState State() const { return state; }
    void SetState(FadeState value) { state = value; }
    float TimeStart() const { return timeStart; }
    void SetTimeStart(float value) { timeStart = value; }
    float TimeLength() const { return timeLength; }
    void SetTimeLength(float value) { timeLength = value; }
    const Action& Callback() const { return callback; }
    void SetCallback(Action value) { callback = std::move(value); }

protected:
    FadeState state = FadeState::None;
    float timeStart = 0;
    float timeLength = 0;
    Action callback;
};

/// A fadable that is an overlay node of its own, shown while it covers the screen.
class NodeFadable : public IFadable {
public:
    bool IsActive() const override { return gameObject && gameObject->IsActiveSelf(); }
    void SetIsActive(bool value) override { gameObject->SetActive(value); }

    Handle<Engine::Node> gameObject;
};

/// A full-screen image of one colour.
class DefaultFade : public NodeFadable {
public:
    Engine::Color GetColor() const override { return fill->GetColor(); }
    void SetColor(Engine::Color value) override { fill->SetColor(value); }
    void OnFade(float progress) override;

    Handle<Engine::Image> fill;
    STRUCT_FIELDS(gameObject, fill);
};

/// Anything faded through its group's alpha. Its colour is white with that alpha.
class GraphicsFade : public NodeFadable {
public:
    Engine::Color GetColor() const override { return Engine::Color::White().WithAlpha(canvasGroup->Alpha()); }
    void SetColor(Engine::Color value) override { canvasGroup->SetAlpha(value.a); }
    void OnFade(float progress) override;

    Handle<Engine::CanvasGroup> canvasGroup;
    STRUCT_FIELDS(gameObject, canvasGroup);
};

/// A panel with a tip for the player and the picture of a cell, shown while a page loads.
class TipFade : public GraphicsFade {
public:
    std::string TipText() const { return tipText->GetText(); }
    void SetTipText(std::string_view value) { tipText->SetText(value); }
    /// Loads the cell's picture through the file cache, showing the built-in cell meanwhile.
    Handle<Extensions::CdnSpriteComponent> CellImage() const { return cellImage; }

    Handle<Engine::Text> tipText;
    Handle<Extensions::CdnSpriteComponent> cellImage;
    STRUCT_FIELDS(gameObject, canvasGroup, tipText, cellImage);
};

/// Covers the screen while pages change: Out before the old page closes, In once the new one is open. It runs on real
/// time. A fade started while another runs takes it over, and the replaced one never calls back.
class Fade : public BaseView {
    COMPONENT(Fade, BaseView);

public:
    enum class FadeType { Default, TipFade };

    static constexpr int32_t SCREEN_LOCK = 7772;
    static constexpr float DEFAULT_IN_TIME = 0.35f;
    static constexpr float FAST_IN_TIME = 0.25f;
    static constexpr float SLOW_IN_TIME = 0.45f;
    static constexpr float DEFAULT_OUT_TIME = 0.35f;
    static constexpr float FAST_OUT_TIME = 0.25f;
    static constexpr float SLOW_OUT_TIME = 0.5f;

    /// Without a fade the callback runs at once. A length of 0 covers the screen before this returns.
    static void Out(Engine::Color color, float timeLength, FadeType fadeType, Action callback = nullptr);
    /// False, with the callback run at once, when nothing is covered.
    static bool In(float timeLength, Action callback = nullptr);
    /// Uncovers the screen at once, and drops the callback.
    static void Close();
    static void Complete();
    static void SetFadeType(FadeType fadeType);

    /// Empty without a fade.
    static IFadable* CurrentFade();
    static DefaultFade* GetDefaultFade();
    static TipFade* GetTipFade();

    static bool IsActive();
    static void SetIsActive(bool value);
    static bool IsRunning();
    static FadeState GetState();
    static Engine::Color GetColor();
    static float TimeStart();
    static float TimeLength();
    static Action Callback();

    void SetDisableAllWithout(const IFadable* target);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    static Fade* Instance();
    IFadable* Fadable(FadeType type);
    void UpdateFade();

    DefaultFade defaultFade;
    TipFade tipFade;
    std::optional<FadeType> currentType;
};

}
