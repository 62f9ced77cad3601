#pragma once

#include "popup/base/base_pop.h"

namespace Program::Presents::PopupController {

/// The presenters that are shown, oldest first. It hides what lies below a full-screen popup, orders the top bar
/// against the topmost popup that asks, and gives the back key to the topmost popup. A popup that has started to hide
/// has left that list but is still on screen until its ease-out ends, so it is kept apart and holds the back key until
/// then: neither the popup below it nor the page hears a key that the player aimed at what she sees leaving.
class PopController {
public:
    static constexpr int PrevOrder = 14000;
    static constexpr int PostOrder = 24000;

    /// Called by a presenter just before its view shows. Once only: a second add moves nothing.
    static void AddActive(const Ref<BasePop>& pop);
    /// Called when a presenter starts to hide, and when its view goes.
    static void RemoveActive(const Ref<BasePop>& pop);
    /// From the start of a presenter's hide until its view has eased out, or has gone.
    static void AddLeaving(const Ref<BasePop>& pop);
    static void RemoveLeaving(const Ref<BasePop>& pop);
    /// True when a shown popup took the key, also when it refuses to act on it, and while a popup eases out.
    static bool OnBackKeyDown();
    /// Forgets the lists, touching no popup.
    static void ClearPops();

    static List<Ref<BasePop>> ShownPops();
    /// The top bar's drawing order as last set, or 0 before any.
    static int TopBarOrder() { return topBarOrder; }

private:
    static void SetTopViewOrder(BasePopView::TopViewOrderType type);
    static void SetLastTopViewOrder();
    static void AddFullScreen(const Ref<BasePop>& pop);
    static void RemoveFullScreen(const Ref<BasePop>& pop);
    /// Drops the presenters that are gone.
    static List<Handle<BasePop>>& Live();

    [[clang::no_destroy]] static inline List<Handle<BasePop>> shownPops;
    [[clang::no_destroy]] static inline List<Handle<BasePop>> leavingPops;
    static inline int topBarOrder = 0;
};

}
