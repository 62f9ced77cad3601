#pragma once

#include "popup/base/base_pop.h"

namespace Program::Presents::PopupController {

/// The presenters that are shown, oldest first. It hides what lies below a full-screen popup, orders the top bar
/// against the topmost popup that asks, and gives the back key to the topmost popup.
class PopController {
public:
    static constexpr int PrevOrder = 14000;
    static constexpr int PostOrder = 24000;

    /// Called by a presenter just before its view shows. Once only: a second add moves nothing.
    static void AddActive(const Ref<BasePop>& pop);
    /// Called when a presenter starts to hide, and when its view goes.
    static void RemoveActive(const Ref<BasePop>& pop);
    /// True when a shown popup took the key, also when it refuses to act on it.
    static bool OnBackKeyDown();
    /// Forgets the list, touching no popup.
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
    static inline int topBarOrder = 0;
};

}
