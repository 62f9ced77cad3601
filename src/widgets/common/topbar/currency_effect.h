#pragma once

#include "engine/animation/curve.h"
#include "runtime/delegate.h"
#include "runtime/task.h"
#include "view/pool/recycle_manager.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {
class SpritesComponent;
}

namespace Program::View::Common {

class CurrencyEffectMove;
class CurrencyTextMove;

/// The gains of a balance as a burst of coins that pop out of a start point, fly to the balance's icon in the top bar,
/// shrink on the way and make the icon and its counter bubble as they arrive. One layer lies over the screen.
class CurrencyEffect : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(CurrencyEffect, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    enum class CurrencyType { Gold, Cash, FashionCoupon, Ticket, RankTicket };
    static constexpr int TypeCount = 5;
    static constexpr float BubbleTimeLength = 0.2f;
    /// Along the line of flight, in world units a second squared; a world unit is 100 of the design's.
    static constexpr float Accelerate = 20;
    static constexpr float DesignUnitsPerWorldUnit = 100;

    static Handle<CurrencyEffect> Instance() { return instance; }
    /// The layer's own rectangle: where an effect starts when its caller names no start.
    static Handle<RectTransform> CenterRectTransform();
    /// The world position of the rectangle's centre; zero for none.
    static Vector3 GetWorldPosOfCenter(const Handle<RectTransform>& target);

    /// How many coins a gain of `quantity` shows, before cash is multiplied into its pieces.
    static int ParticleCount(CurrencyType type, int64_t quantity);
    /// Over how many seconds they leave: 0.1 to 1.
    static float EmissionLength(int count);
    /// The flight time over a distance of that many world units, from rest at the fixed acceleration.
    static float FlightTime(float distance) { return std::sqrt(2 * distance / Accelerate); }

    /// Starts the effect and gives its emission length. `onComplete` runs once the last coin has arrived.
    float Play(CurrencyType type, Vector3 startPos, int64_t quantity, bool showText, Delegate<void()> onComplete);
    float CalcMoveTimeLength(CurrencyType type, Vector3 startPos) const;
    /// The gain's number, such as +13, rising and fading from the start of a flight that a counter runs itself.
    void EmitText(CurrencyType type, Vector3 startPos, int64_t quantity);
    bool IsEmitting(CurrencyType type) const { return emit[Index(type)]; }
    const Curve& AnimCurvePop() const { return animCurvePop; }
    const Curve& AnimCurveShrink() const { return animCurveShrink; }
    /// Forgets the sprite set; the next coin fetches it again.
    void Clear();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static int Index(CurrencyType type) { return std::clamp(static_cast<int>(type), 0, TypeCount - 1); }

    Handle<Extension::Lumo3D::UI::SpritesComponent> Sprites();
    Task CoroutineEmit(CurrencyType type, Vector3 startPos, int count, Delegate<void()> onComplete);
    void Emit(CurrencyType type, Vector3 startPos, bool originalSize, int index);
    void PlayFinishBubble(CurrencyType type);
    void StopCoroutineFinishBubble(CurrencyType type);
    Task CoroutineFinishBubble(CurrencyType type);
    Handle<RectTransform> Target(CurrencyType type) const;
    Handle<RectTransform> Counter(CurrencyType type) const;

    static inline Handle<CurrencyEffect> instance;

    Curve animCurvePop;
    Curve animCurveFinishBubble;
    Curve animCurveShrink;
    /// Their children are the coins and the floating texts made ahead.
    Handle<Node> coins;
    Handle<Node> texts;
    Handle<RectTransform> goldIcon, cashIcon, couponIcon, ticketIcon, rankTicketIcon;
    Handle<RectTransform> goldCount, cashCount, couponCount, ticketCount, rankTicketCount;

    RecycleManager<CurrencyEffectMove> recycles;
    RecycleManager<CurrencyTextMove> recyclesText;
    std::array<TaskHandle, TypeCount> coroutineFinishBubble;
    std::array<float, TypeCount> originalTargetScale{};
    std::array<float, TypeCount> originalTargetScale2{};
    std::array<bool, TypeCount> emit{};
    Handle<Extension::Lumo3D::UI::SpritesComponent> sprites;
};

/// The gain as a number that rises from the start point and fades out.
class CurrencyTextMove : public Engine::Component {
    COMPONENT(CurrencyTextMove, Engine::Component);

public:
    static constexpr float Accelerate = 1.5f;

    /// "+120", "-5" or "0".
    static std::string Signed(int64_t quantity);
    static float EaseInExpo(float start, float end, float value) {
        return (end - start) * std::pow(2.0f, 10 * (value - 1)) + start;
    }
    static float EaseInQuart(float start, float end, float value) {
        return (end - start) * value * value * value * value + start;
    }

    void Launch(Vector3 from, const std::string& text, Color tint, Delegate<void()> whenDone);

    void OnFrame() override;
    void OnDisable() override;

private:
    Vector3 startPos;
    Color color;
    float timeLength = 1;
    float timeLengthAlpha = 1;
    float elapsed = 0;
    Delegate<void()> onDisable;
};

/// One coin: it moves itself from its start to its target, faster and faster, and ends itself on arrival.
class CurrencyEffectMove : public Engine::Component {
    COMPONENT(CurrencyEffectMove, Engine::Component);

public:
    void Launch(Vector3 from, Vector3 to, bool strongPop, Delegate<void()> whenArrived);
    float TimeLength() const { return timeLength; }

    void OnFrame() override;
    void OnDisable() override;

private:
    Vector3 startPos;
    Vector3 destPos;
    Vector3 startDir;
    float destLength = 0;
    float timeLength = 0;
    float elapsed = 0;
    Vector3 popDir{0, 1, 0};
    float popPower = 3;
    float startScale = 1;
    Delegate<void()> onDisable;
};

}
