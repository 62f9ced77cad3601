/*
 * Shows five balances and the ticket countdowns, and lets rises count up while currency flies in.
 * For each balance it keeps the real amount, a withheld part and the number now exposed; the
 * target is real less withheld. Falls appear at once, while rises wait for one of the update
 * calls. Each count-up takes a number from `latestCountUp`, and any newer write raises that
 * number, which stops the older one from touching the counter. RegistEvent connects the buttons
 * and global events to these methods, and UnregistEvent must undo it with the same listeners.
 */
#include "widgets/common/topbar/account_label.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "widgets/common/topbar/balance_counter.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::View::Common {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::BuiltInAudio;
using EventType = Core::GlobalEvents::CurrencyType;
using SystemType = Core::GlobalEvents::SystemType;

// The fields marked Optional are tested before use. ShowTicketKind uses the ticket texts, labels
// and time texts without a test, so those must be bound.
REGISTER_COMPONENT(AccountLabel, group, buttonGoldPurchase, buttonCashPurchase, buttonTicketPurchase,
                   buttonFashionCoupontPurchase, buttonOption, textGold, textCash, textTicket, textRankTicket,
                   textFashionCoupon, Optional(animTicket), Optional(iconTicket), Optional(iconRankTicket), labelTicket,
                   labelRankTicket, Optional(buffTicketTimeDown), Optional(buffTicketTimeDown2), textTicketTime,
                   textRankTicketTime);

namespace {

// Read by Index(type), so the order must stay that of the texts in CounterText.
constexpr uint32_t Caps[] = {AccountLabel::ExposeMaxGold, AccountLabel::ExposeMaxCash,
                             AccountLabel::ExposeMaxFashionCoupon, AccountLabel::ExposeMaxTicket,
                             AccountLabel::ExposeMaxRankTicket};

/// The balance that each event of a kind names, in the order gold, cash, coupon, ticket, rank ticket.
constexpr AccountLabel::CurrencyType EventCurrency[] = {
    AccountLabel::CurrencyType::Gold, AccountLabel::CurrencyType::Cash, AccountLabel::CurrencyType::FashionCoupon,
    AccountLabel::CurrencyType::Ticket, AccountLabel::CurrencyType::RankTicket};

// A negative amount would turn into a huge one in the cast: -1 would become 4294967295.
uint32_t NotBelowZero(const Core::EventValues& args) {
    return static_cast<uint32_t>(std::max(0, args[0].As<int32_t>()));
}

// 75 gives "01:15" and 59 gives "00:59". Minutes do not roll over into hours, so 3600 gives
// "60:00".
std::string Countdown(int32_t seconds) {
    return seconds > 59 ? Format("{0:00}:{1:00}", seconds / 60, seconds % 60) : Format("00:{0:00}", seconds);
}

}

Handle<Engine::Text> AccountLabel::CounterText(CurrencyType type) const {
    const Handle<Engine::Text> texts[] = {textGold, textCash, textFashionCoupon, textTicket, textRankTicket};
    return texts[Index(type)];
}

void AccountLabel::SetShown(CurrencyType type, uint32_t value) {
    // The exposed number is kept without the cap, so that comparisons and additions work on the
    // full amount. Only the display is limited: here by the minimum, in a BalanceCounter by the
    // cap set in OnCreate.
    exposed[Index(type)] = value;
    const Handle<Engine::Text> text = CounterText(type);
    if (!text) return;
    if (const Handle<BalanceCounter> counter = text->GetNode()->GetComponent<BalanceCounter>()) {
        counter->Show(int64_t{value});
    } else {
        text->SetText(std::to_string(std::min(value, Caps[Index(type)])));
    }
}

uint32_t AccountLabel::Target(CurrencyType type) const {
    const int index = Index(type);
    // Subtracts in 64 bits, so that a withheld part above the real amount gives 0 instead of
    // wrapping round. 100 real with 30 withheld gives 70.
    return static_cast<uint32_t>(std::max<int64_t>(0, int64_t{real[index]} - withheld[index]));
}

// Holds back part of a balance from display; a negative amount counts as none. Withholding more
// lowers the number at once, while releasing it shows only with the next update call.
void AccountLabel::SetWithheld(CurrencyType type, int32_t amount) {
    if (!IsValid(type)) return;
    withheld[Index(type)] = std::max(0, amount);
    FollowFall(type);
}

void AccountLabel::FollowFall(CurrencyType type) {
    const int index = Index(type);
    // A target at or above the exposed number is left alone, for a later update to count up to.
    // With 100 exposed, a target of 80 is written now and one of 150 waits.
    if (Target(type) >= exposed[index]) return;
    // Newer than any count-up still running, which must not end above it.
    ++latestCountUp[index];
    SetShown(type, Target(type));
}

void AccountLabel::SetIsRankTicket(bool value) {
    isRank = value;
    if (animTicket) animTicket->SetBool("IsRank", value);
    ShowTicketKind();
}

void AccountLabel::SetTouchLock(bool value) {
    if (group) group->SetInteractable(!value);
}

void AccountLabel::OnCreate() {
    Base::OnCreate();
    for (int index = 0; index < CurrencyEffect::TypeCount; ++index) {
        const CurrencyType type = EventCurrency[index];
        if (const Handle<Engine::Text> text = CounterText(type)) {
            if (const Handle<BalanceCounter> counter = text->GetNode()->GetComponent<BalanceCounter>()) {
                // The cap goes in before the first number is shown.
                counter->SetCap(Caps[Index(type)]);
            }
        }
        // Written even though the value is unchanged, because the text does not show it yet.
        SetShown(type, exposed[Index(type)]);
    }
}

void AccountLabel::OnDestroy() {
    // Done before the base tears the component down, so that no event arrives in between.
    UnregistEvent();
    Base::OnDestroy();
}

void AccountLabel::UpdateCurrencyImmediate(CurrencyType type) {
    if (!IsValid(type)) return;
    // The balance written now is newer than any count-up still running, which must not end on its older total.
    ++latestCountUp[Index(type)];
    const uint32_t target = Target(type);
    if (exposed[Index(type)] != target) SetShown(type, target);
}

void AccountLabel::UpdateAllCurrencyImmediate() {
    for (const CurrencyType type : EventCurrency) UpdateCurrencyImmediate(type);
}

void AccountLabel::UpdateCurrency(CurrencyType type, const Handle<RectTransform>& startTrans, Callback callback) {
    // Without a starting rectangle the flight begins at the centre.
    const Handle<RectTransform> start = startTrans ? startTrans : CurrencyEffect::CenterRectTransform();
    UpdateCurrency(type, CurrencyEffect::GetWorldPosOfCenter(start), std::move(callback));
}

void AccountLabel::UpdateCurrency(CurrencyType type, Vector3 worldPosOfCenter, Callback callback) {
    // The callback runs even for an invalid type. UpdateAllCurrency counts these calls, and one
    // left out would keep its caller waiting for good.
    if (!IsValid(type)) return callback.CallIfSet();
    const int index = Index(type);
    const int64_t target = Target(type);
    if (type == CurrencyType::RankTicket || target <= exposed[index]) {
        // Rank tickets never fly, and a fall is shown at once.
        UpdateCurrencyImmediate(type);
        return callback.CallIfSet();
    }
    // The quantity is the distance from the exposed number to the target, not the last change of
    // the balance. Several changes since the last update thus fly as one.
    CoroutineTaskManager::AddTask(
        PlayCurrencyEffect(type, worldPosOfCenter, target - exposed[index], std::move(callback)));
}

void AccountLabel::UpdateAllCurrency(Callback callback) { UpdateAllCurrency(nullptr, std::move(callback)); }

void AccountLabel::UpdateAllCurrency(const StartInfo* startInfo, Callback callback) {
    StartInfo fromCentre;
    if (!startInfo) {
        // `fromCentre` lives to the end of this method, which is long enough: the loop below reads
        // it, and the tasks get positions by value.
        fromCentre.startTrans.fill(CurrencyEffect::CenterRectTransform());
        startInfo = &fromCentre;
    }
    // One countdown for the five, so that the caller hears once, after the last.
    const auto left = std::make_shared<int>(CurrencyEffect::TypeCount);
    const Callback one = [left, callback] {
        if (--*left == 0) callback.CallIfSet();
    };
    for (int index = 0; index < CurrencyEffect::TypeCount; ++index) {
        const CurrencyType type = EventCurrency[index];
        // A rectangle takes precedence; the world position serves only where there is none.
        if (startInfo->startTrans[index]) {
            UpdateCurrency(type, startInfo->startTrans[index], one);
        } else {
            UpdateCurrency(type, startInfo->worldPosOfCenter[index], one);
        }
    }
}

Task AccountLabel::PlayCurrencyEffect(CurrencyType type, Vector3 worldPosOfCenter, int64_t quantity,
                                      Callback callback) {
    const int index = Index(type);
    const Handle<CurrencyEffect> effect = CurrencyEffect::Instance();
    // While locked, or without an effect to play, the balance is still brought up to date and the
    // callback still runs.
    if (isLock || !effect) {
        UpdateCurrencyImmediate(type);
        callback.CallIfSet();
        co_return;
    }
    TopView::Show(true, true);
    // Counts the flights in progress. Only the last to end thaws the bar, so a short flight cannot
    // do so under a longer one.
    ++freezeCount;
    // Taken before the first wait, so that a newer write during the flight already displaces this
    // count-up.
    const int64_t mine = ++latestCountUp[index];
    const uint32_t from = exposed[index];
    const uint32_t to = Target(type);
    const float emission = effect->Play(type, worldPosOfCenter, quantity, false, nullptr);
    const float flight = effect->CalcMoveTimeLength(type, worldPosOfCenter);
    float elapsed = 0;
    // The number stays still until the first pieces arrive, then climbs for as long as they are
    // emitted.
    while (elapsed < flight) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
    }
    elapsed = 0;
    while (elapsed < emission) {
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
        // A newer count-up of this balance has taken over its counter.
        if (latestCountUp[index] == mine) {
            // From 100 to 200 with an emission of 2 seconds, half a second in shows 125. With an
            // emission of 0 the loop is skipped, and so is the division.
            SetShown(type, static_cast<uint32_t>(
                               Math::Lerp(static_cast<float>(from), static_cast<float>(to), elapsed / emission)));
        }
    }
    // Sets the exact end, which the loop may miss: the last frame rarely falls on the end of the
    // time, and a float cannot hold every large whole number.
    if (latestCountUp[index] == mine) SetShown(type, to);
    callback.CallIfSet();
    // The callback has already run, so a flight that it starts within this pause is counted before
    // this one is taken off, and the bar stays frozen across both.
    co_await Seconds(0.05f);
    if (--freezeCount == 0) TopView::Thaw();
}

void AccountLabel::OnCurrencyEvent(int subType, const Core::EventValues& args) {
    // The 15 events come in three groups of five, each in the order of EventCurrency. The quotient
    // picks the action and the remainder the balance: 8 is group 1, place 3, and sets the shown
    // tickets.
    const CurrencyType type = EventCurrency[subType % 5];
    const int index = Index(type);
    // A shown value that a feature writes takes the counter over from a count-up still running.
    if (subType / 5 > 0) ++latestCountUp[index];
    switch (subType / 5) {
        case 0:
            // Only the real amount changes here. A rise stays invisible until an update call asks
            // for it.
            real[index] = std::max(0, args[0].As<int32_t>());
            FollowFall(type);
            break;
        case 1: SetShown(type, NotBelowZero(args)); break;
        // Adds to the exposed number and leaves the real amount alone, so the next update call
        // returns to the target.
        default: SetShown(type, exposed[index] + NotBelowZero(args)); break;
    }
}

void AccountLabel::OnUpdateTicketTime(bool rank, const Core::EventValues& args) {
    const int32_t seconds = args[0].As<int32_t>();
    // Remembered for both kinds, since ShowTicketKind needs the value again when the kind is
    // switched.
    ticketSeconds[rank] = seconds;
    // A negative value means full: the time text keeps its old words, and ShowTicketKind hides it
    // in favour of the label.
    if (seconds >= 0) (rank ? textRankTicketTime : textTicketTime)->SetText(Countdown(seconds));
    ShowTicketKind();
}

// Works everything out from `isRank` and `ticketSeconds`, so it may be called after either
// changes, in whatever order.
void AccountLabel::ShowTicketKind() {
    // Both kinds lie in one place and both keep ticking: only the kind that the bar shows may show its icon, its count
    // and its line, "full" or the time to its next ticket, so that the line always speaks of the count beside it. A
    // switch of kind shows the other's line as it was last told.
    for (const bool rank : {false, true}) {
        const bool shown = rank == isRank;
        if (const Handle<Node>& icon = rank ? iconRankTicket : iconTicket) icon->SetActive(shown);
        (rank ? textRankTicket : textTicket)->GetNode()->SetActive(shown);
        (rank ? labelRankTicket : labelTicket)->SetActive(shown && ticketSeconds[rank] < 0);
        (rank ? textRankTicketTime : textTicketTime)->GetNode()->SetActive(shown && ticketSeconds[rank] >= 0);
    }
}

void AccountLabel::OnChargeTicket(bool rank) {
    const CurrencyType type = rank ? CurrencyType::RankTicket : CurrencyType::Ticket;
    // The bar hides by its own node, the parent of this one, so the panel's own flag stays on while a page has the bar
    // hidden. A flight would show the bar over that page for its whole length: a bar out of sight counts at once.
    if (!GetNode()->IsActiveInHierarchy()) return UpdateCurrencyImmediate(type);
    // The flight starts from the countdown line. For rank tickets UpdateCurrency writes the number
    // without one.
    UpdateCurrency(type, (rank ? textRankTicketTime : textTicketTime)->GetTransform(), nullptr);
}

void AccountLabel::OnBuffTicketTimeDown(const Core::EventValues& args) {
    // An event without a value leaves the marks as they are; zero or less switches them off.
    if (args.IsEmpty()) return;
    const bool active = args[0].As<double>() > 0;
    if (buffTicketTimeDown) buffTicketTimeDown->SetActive(active);
    if (buffTicketTimeDown2) buffTicketTimeDown2->SetActive(active);
}

// The number is the button's place in the array of RegistEvent: gold, cash, ticket, coupon,
// options. The coupon button opens the shop with -1 in place of a currency.
void AccountLabel::OnClick(int button) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    using Kind = Core::GlobalEvents::AccountLabelType;
    // The shop and the settings lie above this layer and open themselves from these events.
    if (button < 4) {
        const int currency[] = {static_cast<int>(CurrencyType::Gold), static_cast<int>(CurrencyType::Cash),
                                static_cast<int>(CurrencyType::Ticket), -1};
        GlobalEventManager::Notify(Category::AccountLabel, Kind::Shop, {currency[button]});
    } else {
        GlobalEventManager::Notify(Category::AccountLabel, Kind::Setting);
    }
}

void AccountLabel::RegistEvent() {
    // A second call would add each click handler twice, so the flag lets only the first one
    // through until UnregistEvent clears it.
    if (!GlobalEventManager::IsOpened() || registedEvent) return;
    const Handle<Engine::Button> buttons[] = {buttonGoldPurchase, buttonCashPurchase, buttonTicketPurchase,
                                              buttonFashionCoupontPurchase, buttonOption};
    const Handle<AccountLabel> self(this);
    for (int index = 0; index < 5; ++index) {
        if (buttons[index])
            buttons[index]->OnClick().Add([self, index] {
                if (self) self->OnClick(index);
            });
    }
    // The place in this list matters, because UnregistEvent finds the listeners by index: 0 to 14
    // for the currency events, 15 to 18 for the system events and 19 for the buff.
    listeners.Clear();
    for (int subType = 0; subType < 15; ++subType) {
        listeners.Add([self, subType](const Core::EventValues& args) {
            if (self) self->OnCurrencyEvent(subType, args);
        });
        GlobalEventManager::Regist(Category::UpdateCurrency, static_cast<EventType>(subType), listeners.Last());
    }
    // Must keep the order of the array in UnregistEvent, or a listener would be taken off under
    // the wrong event.
    const std::pair<SystemType, Core::CallbackGlobalEvent> system[] = {
        {SystemType::UpdateTicketMs,
         [self](const Core::EventValues& args) {
             if (self) self->OnUpdateTicketTime(false, args);
         }},
        {SystemType::ChargeTicket,
         [self](const Core::EventValues&) {
             if (self) self->OnChargeTicket(false);
         }},
        {SystemType::UpdateRankTicketMs,
         [self](const Core::EventValues& args) {
             if (self) self->OnUpdateTicketTime(true, args);
         }},
        {SystemType::ChargeRankTicket,
         [self](const Core::EventValues&) {
             if (self) self->OnChargeTicket(true);
         }},
    };
    for (const auto& [type, listener] : system) {
        listeners.Add(listener);
        GlobalEventManager::Regist(Category::System, type, listener);
    }
    listeners.Add([self](const Core::EventValues& args) {
        if (self) self->OnBuffTicketTimeDown(args);
    });
    GlobalEventManager::Regist(Category::Buff, Core::GlobalEvents::BuffType::ChangedMusicTicketDecreasePeriod,
                               listeners.Last());
    registedEvent = true;
}

void AccountLabel::UnregistEvent() {
    for (const Handle<Engine::Button>& button :
         {buttonGoldPurchase, buttonCashPurchase, buttonTicketPurchase, buttonFashionCoupontPurchase, buttonOption}) {
        // The buttons are cleared before the check below, so they let go even when the event
        // manager is already closed. Clear empties the whole click list, not only what was added
        // here.
        if (button) button->OnClick().Clear();
    }
    if (!GlobalEventManager::IsOpened() || !registedEvent) return;
    for (int subType = 0; subType < 15; ++subType) {
        GlobalEventManager::Unregist(Category::UpdateCurrency, static_cast<EventType>(subType), listeners[subType]);
    }
    const SystemType system[] = {SystemType::UpdateTicketMs, SystemType::ChargeTicket, SystemType::UpdateRankTicketMs,
                                 SystemType::ChargeRankTicket};
    for (int index = 0; index < 4; ++index) {
        GlobalEventManager::Unregist(Category::System, system[index], listeners[15 + index]);
    }
    GlobalEventManager::Unregist(Category::Buff, Core::GlobalEvents::BuffType::ChangedMusicTicketDecreasePeriod,
                                 listeners[19]);
    // Emptied only after the last Unregist, which still needs the entries.
    listeners.Clear();
    registedEvent = false;
}

}
