/*
 * Runs a menu bar whose items grow and change colour as they are selected. A tap or an outside
 * call reaches SelectMenu, which records the new index and then either sets both items at once or
 * starts a Tween that blends them. At most one tween is tracked, and StopTween brings it to its
 * end state before the next begins. Highlights are separate from selection, and shop events show
 * or hide the bar through its animator.
 */
#include "features/lobby/screens/views/menu_view.h"

#include "core/events/global_event_manager.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/math/scalar.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/mesh_effect.h"

namespace Program::View::Content::Lobby {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::ShopType;

REGISTER_COMPONENT(MenuItemView, interactable, Optional(anim), Optional(animIcon), iconRectTrans, highLight,
                   Optional(captionLine), actionButton, selectedColor, deselectedColor, minScale, maxScale);
REGISTER_COMPONENT(MenuView, Optional(anim), elements, navigator, Optional(highlightAnim), tweenTime, useTween);

void MenuItemView::OnCreate() {
    Base::OnCreate();
    ResetByInteractable();
    SetActiveHighLight(false);
}

bool MenuItemView::IsHighLightShown() const { return highLight->IsActiveSelf(); }

float MenuItemView::IconScale() const { return iconRectTrans->LocalScale().x; }

void MenuItemView::SetFillAmount(float amount) {
    // An item that is not interactable ignores selection and keeps the look ResetByInteractable
    // gave it: full scale and selected colour.
    if (!interactable) return;
    const float scale = Math::Lerp(minScale, maxScale, amount);
    iconRectTrans->SetLocalScale({scale, scale, scale});
    if (captionLine) captionLine->SetEffectColor(Engine::Color::Lerp(deselectedColor, selectedColor, amount));
}

void MenuItemView::SetActiveHighLight(bool set) {
    highLight->SetActive(set);
    if (!animIcon) return;
    if (set) {
        animIcon->Play();
    } else {
        animIcon->Stop();
        // Rewound as well as stopped, so the next highlight plays the clip from its start.
        animIcon->Rewind();
    }
}

void MenuItemView::ResetByInteractable() {
    const float scale = interactable ? minScale : maxScale;
    iconRectTrans->SetLocalScale({scale, scale, scale});
    if (captionLine) captionLine->SetEffectColor(interactable ? deselectedColor : selectedColor);
}

void MenuView::OnCreate() {
    Base::OnCreate();
    for (int index = 0; index < elements.Count(); ++index) {
        const Handle<MenuItemView>& element = elements[index];
        if (element && element->Interactable()) {
            element->ActionButton()->OnClick().Add({this, [this, index] { OnClickButton(index); }});
        }
    }
    // The last item counts as selected from the start, without a change to its look: with five
    // items that is index 4, with none -1.
    selectedIndex = elements.Count() - 1;
    GlobalEventManager::Regist(Category::Shop, ShopType::FashionMall_Open, {this, &MenuView::FunctionHide});
    GlobalEventManager::Regist(Category::Shop, ShopType::FashionMall_Close, {this, &MenuView::FunctionShow});
}

void MenuView::OnDestroy() {
    StopTween();
    // Once the manager is closed there is nothing to unregister from.
    if (GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Category::Shop, ShopType::FashionMall_Open, {this, &MenuView::FunctionHide});
        GlobalEventManager::Unregist(Category::Shop, ShopType::FashionMall_Close, {this, &MenuView::FunctionShow});
    }
    onSelectMenuListener.Clear();
    Base::OnDestroy();
}

void MenuView::OnClickButton(int index) {
    // Raised before the selection changes, and also when the selected item is tapped again.
    // Tapping item 3 while 1 is selected then gives the listener (3, 0), not (3, 2).
    DoEvent(Event::OnClickMenu, index);
    SelectMenu(index, true);
    // Taken after the selection, so a tap always reports no direction: the pager then moves without a page notice.
    onSelectMenuListener(index, index - selectedIndex);
}

void MenuView::SelectMenu(int index, bool withTween) {
    // Returning on the same index also stops an echo: when the pager reports a page the menu
    // already selected, nothing restarts.
    if (index < 0 || index >= elements.Count() || index == selectedIndex) return;
    const int old = selectedIndex;
    selectedIndex = index;
    if (withTween && useTween) return StartTween(old, index);
    if (const Handle<MenuItemView> from = Element(old)) from->SetFillAmount(0);
    if (const Handle<MenuItemView> to = Element(index)) to->SetFillAmount(1);
    PlaceNavigator(index);
}

void MenuView::PlaceNavigator(int index) {
    const Handle<MenuItemView> element = Element(index);
    if (!element) return;
    const float x = element->CachedRectTransform()->AnchoredPosition().x;
    navigator->SetAnchoredPosition({x, navigator->AnchoredPosition().y});
}

void MenuView::StartTween(int from, int to) {
    // Must run before tweenFrom and tweenTo change, as it finishes the old pair. If 0 to 1 is cut
    // short by 1 to 2, item 0 is set to 0 and item 1 to 1, where the new blend picks it up.
    StopTween();
    tweenFrom = from;
    tweenTo = to;
    tweenCoroutine = StartTask(Tween(from, to));
}

void MenuView::StopTween() {
    if (!tweenCoroutine) return;
    // A tween cut short ends where it was going.
    std::exchange(tweenCoroutine, nullptr).Stop();
    if (const Handle<MenuItemView> from = Element(tweenFrom)) from->SetFillAmount(0);
    if (const Handle<MenuItemView> to = Element(tweenTo)) to->SetFillAmount(1);
    PlaceNavigator(tweenTo);
}

Task MenuView::Tween(int from, int to) {
    const Handle<MenuItemView> oldElement = Element(from), newElement = Element(to);
    // The navigator jumps to the target at once; only the items' scale and colour are blended over
    // time.
    PlaceNavigator(to);
    navigator->GetNode()->SetActive(true);
    if (highlightAnim) {
        highlightAnim->Rewind();
        highlightAnim->Play();
    }
    if (oldElement && oldElement->Anim()) {
        oldElement->Anim()->Stop();
        oldElement->Anim()->Rewind();
    }
    if (newElement && newElement->Anim()) {
        newElement->Anim()->Rewind();
        newElement->Anim()->Play();
    }
    // t stays below 1 here, so the exact end values are set after the loop. With a tweenTime of
    // 0.2, 0.05 elapsed gives t = 0.25: the old item at 0.75, the new at 0.25. A tweenTime of 0
    // skips the loop and its division.
    for (float elapsed = 0; elapsed < tweenTime; elapsed += Engine::FrameTime::RealDelta()) {
        const float t = elapsed / tweenTime;
        if (oldElement) oldElement->SetFillAmount(1 - t);
        if (newElement) newElement->SetFillAmount(t);
        co_await NextFrame();
    }
    if (oldElement) oldElement->SetFillAmount(0);
    if (newElement) newElement->SetFillAmount(1);
    // Marks the tween as finished; otherwise a later StopTween would apply this pair's end state
    // again, over a newer selection.
    tweenCoroutine = nullptr;
}

void MenuView::SetHighLight(int index, bool set) {
    if (const Handle<MenuItemView> element = Element(index)) element->SetActiveHighLight(set);
}

// Bound to the mall's closing, as FunctionHide is to its opening; the event's arguments are not
// used.
void MenuView::FunctionShow(const List<Any>&) {
    if (anim) anim->SetBool("Show", true);
}

void MenuView::FunctionHide(const List<Any>&) {
    if (anim) anim->SetBool("Show", false);
}

}
