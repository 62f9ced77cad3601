/*
 * Forwards static calls from the pages to the label and canvas of the one live bar, so callers
 * need no handle of their own. OnCreate stores the bar in a shared static handle, and each call
 * goes through that handle before it touches the label or canvas. Visibility is kept twice: as the
 * node's active state, and as a remembered wish that Show writes unless it freezes and Thaw puts
 * back.
 */
#include "widgets/common/topbar/top_view.h"

#include "engine/ui/canvas.h"
#include "widgets/common/topbar/account_label.h"

namespace Program::View::Common {

REGISTER_COMPONENT(TopView, Optional(canvas), accountLabel);

namespace {

Handle<AccountLabel> Label() { return TopView::GetAccountLabel(); }

}

void TopView::OnCreate() {
    Base::OnCreate();
    // From here the static operations reach this bar; a bar created later would take its place.
    instance = this;
    // Only the pages that want the bar show it.
    GetNode()->SetActive(isShown);
}

Handle<AccountLabel> TopView::GetAccountLabel() { return Live() ? Live()->accountLabel : nullptr; }

void TopView::SetOrderinLayer(int order) {
    // The canvas is registered as optional, so it is tested apart from the bar.
    if (Live() && Live()->canvas) Live()->canvas->SetSortingOrder(order);
}

float TopView::Height() {
    if (!Label()) return 0;
    const RectTransform& rect = Label()->Placement();
    // The sign of the anchored y does not matter: y of -20 with a height of 80 gives 100.
    return std::abs(rect.AnchoredPosition().y) + rect.Size().y;
}

void TopView::Show(bool value, bool freeze) {
    if (!Live()) return;
    // After Show(true), Show(false, true) hides the node but leaves isShown true, so Thaw shows
    // the bar again.
    if (!freeze) Live()->isShown = value;
    Live()->GetNode()->SetActive(value);
}

void TopView::Thaw() {
    if (Live()) Live()->GetNode()->SetActive(Live()->isShown);
}

// Gives the remembered wish, so it stays true while a freeze hides the bar.
bool TopView::GetShown() { return Live() && Live()->isShown; }

void TopView::SetChangeTicket(bool isRankTicket) {
    if (Label()) Label()->SetIsRankTicket(isRankTicket);
}

void TopView::SetLockLabel(bool set) {
    if (Label()) Label()->SetIsLock(set);
}

void TopView::SetTouchLock(bool set) {
    if (Label()) Label()->SetTouchLock(set);
}

void TopView::UpdateAllCurrencyImmediate() {
    if (Label()) Label()->UpdateAllCurrencyImmediate();
}

void TopView::UpdateCurrencyImmediate(CurrencyType type) {
    if (Label()) Label()->UpdateCurrencyImmediate(type);
}

void TopView::UpdateAllCurrency(Callback callback) {
    if (Label()) Label()->UpdateAllCurrency(std::move(callback));
}

void TopView::UpdateCurrency(CurrencyType type, Callback callback) {
    if (Label()) Label()->UpdateCurrency(type, std::move(callback));
}

void TopView::UpdateCurrency(CurrencyType type, const Handle<RectTransform>& startTrans, Callback callback) {
    if (Label()) Label()->UpdateCurrency(type, startTrans, std::move(callback));
}

void TopView::UpdateCurrency(CurrencyType type, Vector3 worldPosOfCenter, Callback callback) {
    if (Label()) Label()->UpdateCurrency(type, worldPosOfCenter, std::move(callback));
}

int32_t TopView::Withheld(CurrencyType type) { return Label() ? Label()->Withheld(type) : 0; }

void TopView::SetWithheld(CurrencyType type, int32_t amount) {
    if (Label()) Label()->SetWithheld(type, amount);
}

}
