#pragma once

#include "core/events/global_event_manager.h"
#include "widgets/common/topbar/currency_effect.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class Text;
}

namespace Program::View::Common {

/// The top bar's counters of the five balances, their purchase buttons, the settings button and the recharge
/// countdowns. It never reads the account: it shows what it was last told, and brings the shown values up to the real
/// ones when a feature asks, at once or with the flying coins and a count-up.
///
/// A counter never shows more than the real value less what is withheld: a gain waits for the feature's count-up, but
/// a loss shows as soon as it is told, so that nothing spent stays on the bar.
class AccountLabel : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(AccountLabel, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    using CurrencyType = CurrencyEffect::CurrencyType;
    using Callback = Delegate<void()>;
    static constexpr uint32_t ExposeMaxGold = 9999999, ExposeMaxCash = 9999999, ExposeMaxTicket = 999,
                              ExposeMaxRankTicket = 999, ExposeMaxFashionCoupon = 9999999;

    /// Where each balance's coins start: a rectangle when set, else the world position.
    struct StartInfo {
        std::array<Handle<RectTransform>, CurrencyEffect::TypeCount> startTrans;
        std::array<Vector3, CurrencyEffect::TypeCount> worldPosOfCenter{};
    };

    /// The shown value.
    uint32_t Shown(CurrencyType type) const { return exposed[Index(type)]; }
    /// Writes the shown value and its counter, which stops at the balance's cap.
    void SetShown(CurrencyType type, uint32_t value);
    int32_t Real(CurrencyType type) const { return real[Index(type)]; }
    /// What the counter may show at most: the real value less what is withheld, and never below zero.
    uint32_t Target(CurrencyType type) const;
    /// Part of a balance kept off the counter until a later step hands it over with a count-up, as the first guides
    /// do with the gold that the upgrade guide gives as a gift. Count-ups end that much below the real value.
    int32_t Withheld(CurrencyType type) const { return withheld[Index(type)]; }
    void SetWithheld(CurrencyType type, int32_t amount);
    bool IsRankTicket() const { return isRank; }
    /// Whether the tickets' counter shows the rank tickets' icon, count and line instead of the tickets'.
    void SetIsRankTicket(bool value);
    void SetIsLock(bool value) { isLock = value; }
    void SetTouchLock(bool value);

    void UpdateCurrencyImmediate(CurrencyType type);
    void UpdateAllCurrencyImmediate();
    /// Calls back once, when the update has finished.
    void UpdateCurrency(CurrencyType type, Vector3 worldPosOfCenter, Callback callback);
    void UpdateCurrency(CurrencyType type, const Handle<RectTransform>& startTrans, Callback callback);
    void UpdateCurrency(CurrencyType type, Callback callback) {
        UpdateCurrency(type, Handle<RectTransform>(), std::move(callback));
    }
    /// Calls back once, when the last of the five has finished.
    void UpdateAllCurrency(Callback callback);
    void UpdateAllCurrency(const StartInfo* startInfo, Callback callback);

    void RegistEvent();
    void UnregistEvent();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static int Index(CurrencyType type) { return std::clamp(static_cast<int>(type), 0, CurrencyEffect::TypeCount - 1); }
    static bool IsValid(CurrencyType type) {
        return static_cast<int>(type) >= 0 && static_cast<int>(type) < CurrencyEffect::TypeCount;
    }

    Task PlayCurrencyEffect(CurrencyType type, Vector3 worldPosOfCenter, int64_t quantity, Callback callback);
    void OnCurrencyEvent(int subType, const Core::EventValues& args);
    void OnUpdateTicketTime(bool rank, const Core::EventValues& args);
    void ShowTicketKind();
    void OnChargeTicket(bool rank);
    void OnBuffTicketTimeDown(const Core::EventValues& args);
    void OnClick(int button);
    Handle<Engine::Text> CounterText(CurrencyType type) const;
    /// Shows a fall of the target at once; a rise waits for an update.
    void FollowFall(CurrencyType type);

    bool registedEvent = false;
    bool isLock = false;
    int freezeCount = 0;
    bool isRank = false;
    /// The seconds to the next ticket and rank ticket, as last told; -1 at the maximum, as the charger starts.
    std::array<int32_t, 2> ticketSeconds{-1, -1};
    std::array<uint32_t, CurrencyEffect::TypeCount> exposed{};
    std::array<int32_t, CurrencyEffect::TypeCount> real{};
    std::array<int32_t, CurrencyEffect::TypeCount> withheld{};
    /// The latest count-up of each balance: an older one that ends later must not write its stale total.
    std::array<int64_t, CurrencyEffect::TypeCount> latestCountUp{};

    Handle<Engine::CanvasGroup> group;
    Handle<Engine::Button> buttonGoldPurchase, buttonCashPurchase, buttonTicketPurchase, buttonFashionCoupontPurchase,
        buttonOption;
    Handle<Engine::Text> textGold, textCash, textTicket, textRankTicket, textFashionCoupon;
    Handle<Engine::Animator> animTicket;
    Handle<Node> iconTicket, iconRankTicket, labelTicket, labelRankTicket, buffTicketTimeDown, buffTicketTimeDown2;
    Handle<Engine::Text> textTicketTime, textRankTicketTime;
    List<Core::CallbackGlobalEvent> listeners;
};

}
