#include "features/lobby/screens/views/lobby_view.h"

#include "engine/ui/canvas_group.h"
#include "widgets/common/responsive/responsive_layout.h"
#include "widgets/toolkit/input/drag_snap.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Content::Lobby {

REGISTER_COMPONENT(PageScroller, Optional(contentsAlignBox), Optional(detector));
REGISTER_COMPONENT(MainPage, pageScroller, menuButtons);
REGISTER_COMPONENT(LobbyView, mainPage);

void PageScroller::OnFirstFrame() {
    Base::OnFirstFrame();
    OnResize();
    if (detector) detector->Regiest({this, &PageScroller::OnResize});
    SetOnBeginToScroll({this, [this](int index, int) { DoEvent(Event::ChangeBegin, index); }});
    SetOnEndToScroll({this, [this](int index) { DoEvent(Event::ChangeEnd, index); }});
}

void PageScroller::OnRelease() {
    if (detector) detector->Clear();
    detector = nullptr;
    contentsAlignBox = nullptr;
    Base::OnRelease();
}

void PageScroller::OnResize() {
    const Handle<DragSnap> snap = PageDragSnap();
    if (!GetNode()->IsActiveInHierarchy() || !snap || !snap->TargetRect()) return;
    if (PageCount() == 0) return;
    const int index = GetIndexByCurrentPosition();
    const Vector2 target = snap->TargetRect()->Size();
    const float length = IsHorizontal() ? target.x : target.y;
    bool changed = false;
    for (int page = 0; page < PageCount(); ++page) {
        const Handle<Common::BasePageElement> element = GetPage(page);
        if (!element) continue;
        RectTransform& placement = element->Placement();
        Vector2 size = placement.SizeDelta();
        float& side = IsHorizontal() ? size.x : size.y;
        if (side == length) continue;
        side = length;
        placement.SetSizeDelta(size);
        changed = true;
    }
    if (!changed && snap->ItemSize() == length) return;
    snap->Resize();
    if (contentsAlignBox) contentsAlignBox->UpdateAlignment();
    ResetContentSize();
    JumpToPageIndex(std::clamp(index, 0, PageCount() - 1), false, 0.2f, 0, {});
}

void PageScroller::OnChangedPageOverride(int index, int direction) {
    Base::OnChangedPageOverride(index, direction);
    DoEvent(Event::ChangePage, index);
}

void MainPage::OnCreate() {
    Base::OnCreate();
    // A drag that settles moves the menu with its tween, and a tap on the menu moves the pager.
    pageScroller->SetOnChangePageListener({this, [this](int index, int direction) {
                                               menuButtons->SelectMenu(index, direction);
                                           }});
    menuButtons->AddOnSelectMenuListener({this, [this](int index, int direction) {
                                              pageScroller->ToScroll(index, direction);
                                          }});
}

void MainPage::SetPage(int index, bool useAnimation, Delegate<void()> callback) {
    pageScroller->SetUseAnimation(useAnimation);
    const int selected = pageScroller->SelectedIndex();
    pageScroller->ToScroll(index, index - selected, std::move(callback));
    menuButtons->SelectMenu(index, useAnimation);
    if (!useAnimation) pageScroller->SetUseAnimation(true);
}

void MainPage::SetUseAnimations(bool value) { pageScroller->SetUseAnimation(value); }

void LobbyView::SetInteractable(bool value) {
    if (const Handle<Engine::CanvasGroup> group = Group()) group->SetInteractable(value);
}

bool LobbyView::IsInteractable() const {
    const Handle<Engine::CanvasGroup> group = Group();
    return !group || group->IsInteractable();
}

}
