/*
 * Flies pooled coins from a start point to a balance's icon and makes the icon and its counter
 * swell as they land. Play starts a coroutine that launches the coins over a short time; a coin
 * then moves itself frame by frame and, on switching its node off, runs the callback that returns
 * it to the pool and may start the bubble. Floating numbers work the same way from a second pool.
 * Completion is timed from the flight formula, not counted from landings. OnCreate must run first,
 * as it opens the pools and records the resting scales.
 */
#include "widgets/common/topbar/currency_effect.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/random.h"
#include "view/system/global_sprites.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Common {

using Extension::Lumo3D::CoroutineTaskManager;
using Extension::Lumo3D::UI::SpritesComponent;

REGISTER_COMPONENT(CurrencyEffect, animCurvePop, animCurveFinishBubble, animCurveShrink, coins, Optional(texts), goldIcon,
                   cashIcon,
                   couponIcon, ticketIcon, rankTicketIcon, goldCount, cashCount, couponCount, ticketCount,
                   rankTicketCount);
REGISTER_COMPONENT(CurrencyEffectMove);
REGISTER_COMPONENT(CurrencyTextMove);

namespace {

/// The sprite set's pictures: 0 tickets, 1 to 4 cash from the big coin down, 5 gold, 6 coupons.
constexpr int TicketSprite = 0, CashSprite = 1, GoldSprite = 5, CouponSprite = 6;

float RandomIn(float min, float max) { return Random::Shared().Range(min, max); }

}

Handle<RectTransform> CurrencyEffect::CenterRectTransform() {
    return instance ? instance->CachedRectTransform() : nullptr;
}

Vector3 CurrencyEffect::GetWorldPosOfCenter(const Handle<RectTransform>& target) {
    if (!target) return {};
    Vector3 local;
    const Vector2 pivot = target->Pivot();
    const Vector2 size = target->Size();
    // Local coordinates start at the pivot, so a centred pivot needs no offset. With pivot (0, 0)
    // and size 100 by 40 the centre lies at (50, 20).
    if (std::abs(pivot.x - 0.5f) > 0.001f) local.x = size.x * 0.5f - pivot.x * size.x;
    if (std::abs(pivot.y - 0.5f) > 0.001f) local.y = size.y * 0.5f - pivot.y * size.y;
    return target->TransformPoint(local);
}

int CurrencyEffect::ParticleCount(CurrencyType type, int64_t quantity) {
    struct Range {
        float least, most, full;
    };
    // The count runs from least to most by quantity over full, rounded down: 50 cash gives 1 + 19
    // * 0.5 = 10.5, so 10 coins. Both kinds of ticket keep this first range.
    Range range{1, 20, 20};
    switch (type) {
        // Below 11 the gold itself is the base, so 5 gold gives 5 + 35 * 0.0005 = 5.0175, which is
        // 5 coins, and zero gold gives none.
        case CurrencyType::Gold: range = {quantity < 11 ? static_cast<float>(quantity) : 10.0f, 40, 10000}; break;
        case CurrencyType::Cash: range = {1, 20, 100}; break;
        case CurrencyType::FashionCoupon: range = {1, 25, 50}; break;
        default: break;
    }
    return static_cast<int>(std::floor(Math::Lerp(range.least, range.most, static_cast<float>(quantity) / range.full)));
}

float CurrencyEffect::EmissionLength(int count) { return Math::Lerp(0.1f, 1, static_cast<float>(count) / 20); }

void CurrencyEffect::OnCreate() {
    Base::OnCreate();
    instance = this;
    List<Handle<CurrencyEffectMove>> made;
    if (coins) {
        for (const Handle<Node>& child : coins->Children()) {
            if (const auto coin = child->GetComponent<CurrencyEffectMove>()) made.Add(coin);
        }
    }
    recycles.Open(made);
    List<Handle<CurrencyTextMove>> madeTexts;
    if (texts) {
        for (const Handle<Node>& child : texts->Children()) {
            if (const auto text = child->GetComponent<CurrencyTextMove>()) madeTexts.Add(text);
        }
    }
    recyclesText.Open(madeTexts);
    for (int index = 0; index < TypeCount; ++index) {
        const auto type = static_cast<CurrencyType>(index);
        // Bubbles scale from these values and return to them, so they must be read before the
        // first bubble. Only x is kept and later written to all three axes, which expects uniform
        // scales.
        if (Target(type) && Counter(type)) {
            originalTargetScale[index] = Target(type)->LocalScale().x;
            originalTargetScale2[index] = Counter(type)->LocalScale().x;
        }
        emit[index] = false;
    }
}

void CurrencyEffect::OnDestroy() {
    recycles.Close();
    recyclesText.Close();
    for (int index = 0; index < TypeCount; ++index) StopCoroutineFinishBubble(static_cast<CurrencyType>(index));
    sprites = nullptr;
    // Leaves the registration alone when another layer has taken it since.
    if (instance == this) instance = nullptr;
    Base::OnDestroy();
}

Handle<SpritesComponent> CurrencyEffect::Sprites() {
    // A fetch that gives nothing is not remembered, so the next coin asks again.
    if (!sprites) sprites = GlobalSprites::GetSpritesComponent(GlobalSpritesType::CurrencyEffect);
    return sprites;
}

void CurrencyEffect::Clear() { sprites = nullptr; }

Handle<RectTransform> CurrencyEffect::Target(CurrencyType type) const {
    const Handle<RectTransform> targets[] = {goldIcon, cashIcon, couponIcon, ticketIcon, rankTicketIcon};
    return targets[Index(type)];
}

Handle<RectTransform> CurrencyEffect::Counter(CurrencyType type) const {
    const Handle<RectTransform> counters[] = {goldCount, cashCount, couponCount, ticketCount, rankTicketCount};
    return counters[Index(type)];
}

// Shares FlightTime with the coins, so the estimate matches their flight: 1000 design units are 10
// world units, and sqrt(2 * 10 / 20) is 1 second.
float CurrencyEffect::CalcMoveTimeLength(CurrencyType type, Vector3 startPos) const {
    const float distance = Vector3::Distance(startPos, GetWorldPosOfCenter(Target(type)));
    return FlightTime(distance / DesignUnitsPerWorldUnit);
}

// The returned time covers the launches only, not the flight. It comes from the same count that
// CoroutineEmit receives, so both work out the same length.
float CurrencyEffect::Play(CurrencyType type, Vector3 startPos, int64_t quantity, bool showText,
                          Delegate<void()> onComplete) {
    const int count = ParticleCount(type, quantity);
    CoroutineTaskManager::AddTask(CoroutineEmit(type, startPos, count, std::move(onComplete)));
    if (showText) EmitText(type, startPos, quantity);
    return EmissionLength(count);
}

void CurrencyEffect::EmitText(CurrencyType type, Vector3 startPos, int64_t quantity) {
    const Handle<CurrencyTextMove> text = recyclesText.Use();
    // Without a free text the number is dropped; the coins do not depend on it.
    if (!text) return;
    // Yellow gold, cyan cash, red coupons and tickets, magenta rank tickets, in the game's own shades.
    const Color tints[] = {{1, 0.761f, 0.235f}, {0.18f, 0.769f, 0.714f}, {1, 0.361f, 0.541f}, {1, 0.361f, 0.541f},
                           {0.482f, 0.361f, 1}};
    const Handle<CurrencyEffect> self(this);
    text->Launch(startPos, CurrencyTextMove::Signed(quantity), tints[Index(type)], [self, text] {
        if (self) self->recyclesText.Unused(text);
    });
}

Task CurrencyEffect::CoroutineEmit(CurrencyType type, Vector3 startPos, int count, Delegate<void()> onComplete) {
    const int index = Index(type);
    emit[index] = true;
    // Size and length are settled before cash is multiplied: 1 cash counts as one coin, so its
    // four pieces leave within 0.145 seconds and its big coins keep their full size.
    const bool originalSize = count < 4;
    const float length = EmissionLength(count);
    if (type == CurrencyType::Cash) count *= 4;
    Model::Service::Content::BuiltInAudio::Play(Model::Service::Content::BuiltInAudio::Currency_In);
    int emitted = 0;
    for (float elapsed = 0; elapsed <= length; elapsed += Engine::FrameTime::Delta()) {
        // Launches follow elapsed time, not frames, so a slow frame sends several at once. The
        // first leaves at zero; with 10 coins over 0.55 seconds, 0.3 seconds gives floor(5.45) =
        // 5, so coins 0 to 5 are out.
        while (emitted < count && emitted <= static_cast<int>(std::floor(elapsed / length * count))) {
            Emit(type, startPos, originalSize, emitted++);
        }
        co_await NextFrame();
    }
    while (emitted < count) Emit(type, startPos, originalSize, emitted++);
    // By now the loop above has sent what the last time step jumped over. The flag covers
    // launching only: coins may still be in the air.
    emit[index] = false;
    // Allows for the last coin's flight and bubble, plus half a second. Time alone decides, so
    // onComplete also runs when the pool had no coin to give.
    co_await Seconds(CalcMoveTimeLength(type, startPos) + BubbleTimeLength + 0.5f);
    if (onComplete) onComplete();
}

void CurrencyEffect::Emit(CurrencyType type, Vector3 startPos, bool originalSize, int index) {
    const Handle<CurrencyEffectMove> coin = recycles.Use();
    // The caller still counts this coin as emitted, so an empty pool thins the burst instead of
    // prolonging it.
    if (!coin) return;
    float scale = originalSize ? 1 : RandomIn(0.2f, 1);
    int sprite = GoldSprite;
    bool bubbles = true;
    switch (type) {
        case CurrencyType::Gold: break;
        case CurrencyType::Cash: {
            // Only variant 1, the big coin, bubbles the icon on landing. Making the first piece
            // big keeps a small gain from landing with no bubble.
            const int variant = index == 0 ? 1 : Random::Shared().Range(1, 5);
            sprite = CashSprite + variant - 1;
            bubbles = variant == 1;
            const float ranges[4][2] = {{0.8f, 1}, {0.4f, 0.6f}, {0.2f, 0.4f}, {0.07f, 0.5f}};
            scale = variant == 1 && originalSize ? 1 : RandomIn(ranges[variant - 1][0], ranges[variant - 1][1]);
            break;
        }
        case CurrencyType::FashionCoupon: sprite = CouponSprite; break;
        case CurrencyType::Ticket: sprite = TicketSprite; break;
        default:
            sprite = TicketSprite;
            scale = 1;
            break;
    }
    if (const auto image = coin->GetComponent<Engine::Image>()) {
        const Handle<SpritesComponent> set = Sprites();
        const Ref<Extension::Lumo3D::SpriteCache> picture = set ? (*set)[sprite] : nullptr;
        image->SetSprite(picture ? picture->GetSprite() : nullptr);
    }
    // Must come before Launch, which reads this scale as the one to shrink from. A reused coin
    // still carries the scale its last flight left.
    coin->Placement().SetLocalScale({scale, scale, scale});
    const Handle<CurrencyEffect> self(this);
    // Runs when the coin switches itself off; the coin is back in the pool before the bubble
    // starts.
    coin->Launch(startPos, GetWorldPosOfCenter(Target(type)), type == CurrencyType::Cash, [self, coin, bubbles, type] {
        if (!self) return;
        self->recycles.Unused(coin);
        if (bubbles) self->PlayFinishBubble(type);
    });
}

void CurrencyEffect::PlayFinishBubble(CurrencyType type) {
    // Ends a bubble still running and restores the resting scales, so coins landing close together
    // restart the swell instead of leaving two coroutines to write the same scales.
    StopCoroutineFinishBubble(type);
    coroutineFinishBubble[Index(type)] = CoroutineTaskManager::AddTask(CoroutineFinishBubble(type));
}

void CurrencyEffect::StopCoroutineFinishBubble(CurrencyType type) {
    const int index = Index(type);
    CoroutineTaskManager::RemoveTask(std::exchange(coroutineFinishBubble[index], nullptr));
    const float icon = originalTargetScale[index], counter = originalTargetScale2[index];
    if (Target(type)) Target(type)->SetLocalScale({icon, icon, icon});
    if (Counter(type)) Counter(type)->SetLocalScale({counter, counter, counter});
}

Task CurrencyEffect::CoroutineFinishBubble(CurrencyType type) {
    const int index = Index(type);
    for (float elapsed = 0; elapsed <= BubbleTimeLength; elapsed += Engine::FrameTime::Delta()) {
        const float value = animCurveFinishBubble.Evaluate(Math::Clamp01(elapsed / BubbleTimeLength));
        const float icon = originalTargetScale[index] * value;
        // The counter takes 30 percent of the icon's swell: a curve value of 1.5 scales the icon
        // by 1.5 and the counter by 0.5 * 0.3 + 1 = 1.15.
        const float counter = originalTargetScale2[index] * ((value - 1) * 0.3f + 1);
        if (Target(type)) Target(type)->SetLocalScale({icon, icon, icon});
        if (Counter(type)) Counter(type)->SetLocalScale({counter, counter, counter});
        co_await NextFrame();
    }
    // The last evaluated frame can fall short of the curve's end, so the resting scales are
    // written outright.
    const float icon = originalTargetScale[index], counter = originalTargetScale2[index];
    if (Target(type)) Target(type)->SetLocalScale({icon, icon, icon});
    if (Counter(type)) Counter(type)->SetLocalScale({counter, counter, counter});
    coroutineFinishBubble[index] = nullptr;
}

std::string CurrencyTextMove::Signed(int64_t quantity) {
    return quantity > 0 ? "+" + std::to_string(quantity) : std::to_string(quantity);
}

void CurrencyTextMove::Launch(Vector3 from, const std::string& text, Color tint, Delegate<void()> whenDone) {
    startPos = from;
    color = tint;
    onDisable = std::move(whenDone);
    elapsed = 0;
    timeLength = 1;
    timeLengthAlpha = 0.8f * timeLength;
    if (const auto label = GetComponent<Engine::Text>()) label->SetText(text);
    Placement().SetPosition(from);
    // Activation comes last, so the first frame already finds the new start, colour and clock.
    GetNode()->SetActive(true);
}

void CurrencyTextMove::OnFrame() {
    // A steady acceleration plus a late exponential push, in world units: halfway, 0.1875 +
    // 0.03125 gives about 22 design units; at the end, 0.75 + 1 gives 175.
    const float rise =
        0.5f * Accelerate * elapsed * elapsed + EaseInExpo(0, 1, Math::Clamp01(elapsed / timeLength));
    Placement().SetPosition(startPos + Vector3(0, rise * CurrencyEffect::DesignUnitsPerWorldUnit, 0));
    // The number stays nearly opaque and then fades quickly: at 0.4 seconds alpha is still about
    // 0.97, and at 0.8 it is zero, before the rise ends.
    const float alpha = Math::Clamp01(1 - EaseInExpo(0, 1, Math::Clamp01(elapsed / timeLengthAlpha)));
    if (const auto label = GetComponent<Engine::Text>()) label->SetColor(color.WithAlpha(alpha));
    if (elapsed >= timeLength) return GetNode()->SetActive(false);
    elapsed += Engine::FrameTime::Delta();
}

void CurrencyTextMove::OnDisable() {
    // The delegate is taken out before it runs, so it fires once per launch, and a new launch made
    // from inside it keeps its own callback.
    if (const Delegate<void()> done = std::exchange(onDisable, nullptr)) done();
}

void CurrencyEffectMove::Launch(Vector3 from, Vector3 to, bool strongPop, Delegate<void()> whenArrived) {
    startPos = from;
    destPos = to;
    onDisable = std::move(whenArrived);
    elapsed = 0;
    startDir = (to - from).Normalized();
    // Positions are in design units, while the acceleration is in world units, hence the division.
    destLength = Vector3::Distance(from, to) / CurrencyEffect::DesignUnitsPerWorldUnit;
    timeLength = CurrencyEffect::FlightTime(destLength);
    const float angle = RandomIn(0, 2 * 3.14159265f);
    popDir = Vector3(std::cos(angle), std::sin(angle), 0).Normalized();
    // The sideways reach in world units: a power of 2 moves the coin 200 design units aside where
    // the pop curve reads 1.
    popPower = strongPop ? RandomIn(1.5f, 3.5f) : RandomIn(0.1f, 0.7f);
    startScale = Placement().LocalScale().x;
    Placement().SetPosition(from);
    GetNode()->SetActive(true);
}

void CurrencyEffectMove::OnFrame() {
    const Handle<CurrencyEffect> layer = CurrencyEffect::Instance();
    // A coin that starts on its target has arrived: it would otherwise wait for a distance it never passes.
    if (destLength <= 0 || timeLength <= 0) {
        Placement().SetPosition(destPos);
        return GetNode()->SetActive(false);
    }
    const float t = elapsed, u = t / timeLength;
    // Distance from rest at constant acceleration: of 10 world units, the first half second covers
    // 0.5 * 20 * 0.25 = 2.5 and the second half the remaining 7.5.
    const float travelled = 0.5f * CurrencyEffect::Accelerate * t * t;
    // Without a layer there are no curves, so the coin flies straight and keeps its starting size.
    const float pop = layer ? layer->AnimCurvePop().Evaluate(u) * popPower : 0;
    const float shrink = layer ? layer->AnimCurveShrink().Evaluate(u) : 1;
    const Vector3 offset = (startDir * travelled + popDir * pop) * CurrencyEffect::DesignUnitsPerWorldUnit;
    Placement().SetLocalScale(Vector3(1, 1, 1) * (shrink * startScale));
    Placement().SetPosition(startPos + offset);
    // Arrival is judged along the line of flight alone, so the pop cannot delay it. Setting the
    // target position then removes overshoot and any pop left over.
    if (travelled > destLength) {
        Placement().SetPosition(destPos);
        return GetNode()->SetActive(false);
    }
    elapsed += Engine::FrameTime::Delta();
}

void CurrencyEffectMove::OnDisable() {
    // Switching the node off is what reports arrival, so a coin disabled early from elsewhere also
    // runs its callback and returns to the pool.
    if (const Delegate<void()> arrived = std::exchange(onDisable, nullptr)) arrived();
}

}
