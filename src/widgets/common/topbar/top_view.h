#pragma once

#include "view/base/base_view.h"
#include "widgets/common/topbar/currency_effect.h"

namespace Engine {
class Canvas;
}

namespace Program::View::Common {

class AccountLabel;

/// The bar across the top of the pages: the balances, their purchase buttons and the settings. There is at most one;
/// everyone reaches it through these static operations, each of which does nothing while there is none.
class TopView : public BaseView {
    COMPONENT(TopView, BaseView);

public:
    using CurrencyType = CurrencyEffect::CurrencyType;
    using Callback = Delegate<void()>;

    static Handle<AccountLabel> GetAccountLabel();
    static void SetOrderinLayer(int order);
    /// From the top of the screen to the bottom of the counters; 0 without a bar.
    static float Height();
    /// `freeze` shows or hides the bar for a while without changing what the pages asked for; Thaw goes back to that.
    static void Show(bool value, bool freeze = false);
    static void Thaw();
    static bool GetShown();
    static void SetChangeTicket(bool isRankTicket);
    static void SetLockLabel(bool set);
    static void SetTouchLock(bool set);
    static void UpdateAllCurrencyImmediate();
    static void UpdateCurrencyImmediate(CurrencyType type);
    /// Without a bar the callback is never called.
    static void UpdateAllCurrency(Callback callback);
    static void UpdateCurrency(CurrencyType type, Callback callback);
    static void UpdateCurrency(CurrencyType type, const Handle<RectTransform>& startTrans, Callback callback);
    static void UpdateCurrency(CurrencyType type, Vector3 worldPosOfCenter, Callback callback);
    /// What the counters keep back of a balance for a later count-up (AccountLabel::SetWithheld); 0 without a bar.
    static int32_t Withheld(CurrencyType type);
    static void SetWithheld(CurrencyType type, int32_t amount);

    void OnCreate() override;

private:
    static Handle<TopView> Live() { return instance; }

    static inline Handle<TopView> instance;
    Handle<Engine::Canvas> canvas;
    Handle<AccountLabel> accountLabel;
    bool isShown = false;
};

}
