/*
 * Keeps the shown popups in the order they came and works out from that list which views are
 * switched on, where the top bar is drawn and who gets the back key. AddActive and RemoveActive
 * change the list and then set the top bar again. Popups on their way out sit in a second list,
 * which OnBackKeyDown looks at first. Both lists hold handles that can go empty, so these are
 * dropped before an entry is used.
 */
#include "popup/base/pop_controller.h"

#include "widgets/common/topbar/top_view.h"

namespace Program::Presents::PopupController {

using Order = BasePopView::TopViewOrderType;

List<Handle<BasePop>>& PopController::Live() {
    shownPops.RemoveAll([](const Handle<BasePop>& pop) { return !pop; });
    return shownPops;
}

List<Ref<BasePop>> PopController::ShownPops() {
    List<Ref<BasePop>> pops;
    for (const Handle<BasePop>& pop : Live()) pops.Add(pop);
    return pops;
}

void PopController::AddActive(const Ref<BasePop>& pop) {
    if (Live().IndexOf(pop) >= 0) return;
    // Runs before the popup joins the list; otherwise a full-screen popup would switch off its own
    // view.
    if (pop->IsFullScreen()) AddFullScreen(pop);
    shownPops.Add(pop);
    if (const Handle<Node> node = pop->ViewObject()) node->SetAsLastSibling();
    SetTopViewOrder(pop->TopViewOrder());
}

void PopController::AddFullScreen(const Ref<BasePop>&) {
    // Every popup below, not only those up to the last full-screen one: it covers them all.
    for (int index = shownPops.Count() - 1; index >= 0; --index) {
        // The entries need no test for empty handles, because AddActive has just gone through
        // Live.
        if (const Handle<Node> node = shownPops[index]->ViewObject()) node->SetActive(false);
    }
}

void PopController::RemoveActive(const Ref<BasePop>& pop) {
    // Has to come before the removal: the popup's place in the list tells what lies below it.
    if (pop->IsFullScreen()) RemoveFullScreen(pop);
    Live().Remove(pop);
    SetLastTopViewOrder();
}

// With A, full-screen B, C and full-screen D shown in that order, removing D switches on C and B
// and stops, so A stays hidden under B. Removing B while D is shown changes nothing, since D still
// covers them all.
void PopController::RemoveFullScreen(const Ref<BasePop>& pop) {
    const List<Handle<BasePop>>& pops = Live();
    bool isBelow = false;
    for (int index = pops.Count() - 1; index >= 0; --index) {
        const Ref<BasePop> entry = pops[index];
        if (!isBelow) {
            if (entry == pop) {
                isBelow = true;
            } else if (entry->IsFullScreen()) {
                return;
            }
            continue;
        }
        if (const Handle<Node> node = entry->ViewObject()) node->SetActive(true);
        if (entry->IsFullScreen()) return;
    }
}

void PopController::SetTopViewOrder(Order type) {
    if (type == Order::Post) topBarOrder = PostOrder;
    if (type == Order::Prev) topBarOrder = PrevOrder;
    if (type != Order::Default) View::Common::TopView::SetOrderinLayer(topBarOrder);
}

void PopController::SetLastTopViewOrder() {
    const List<Handle<BasePop>>& pops = Live();
    for (int index = pops.Count() - 1; index >= 0; --index) {
        if (const Order order = pops[index]->TopViewOrder(); order != Order::Default) return SetTopViewOrder(order);
    }
    // When no shown popup asks for an order, the bar goes back to PrevOrder, 14000.
    SetTopViewOrder(Order::Prev);
}

void PopController::AddLeaving(const Ref<BasePop>& pop) {
    if (leavingPops.IndexOf(pop) < 0) leavingPops.Add(pop);
}

void PopController::RemoveLeaving(const Ref<BasePop>& pop) { leavingPops.Remove(pop); }

bool PopController::OnBackKeyDown() {
    // A presenter whose view went without telling it, or has faded out of sight, is no longer on screen.
    leavingPops.RemoveAll(
        [](const Handle<BasePop>& pop) { return !pop || !pop->BaseView() || !pop->BaseView()->IsInSight(); });
    if (!leavingPops.IsEmpty()) return true;
    const List<Handle<BasePop>>& pops = Live();
    if (pops.IsEmpty()) return false;
    const Ref<BasePop> top = pops.Last();
    if (top->ForceBack()) top->Back();
    return true;
}

void PopController::ClearPops() {
    shownPops.Clear();
    leavingPops.Clear();
}

}
