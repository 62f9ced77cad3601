/*
 * A shared count switches the blocking node on when it leaves zero and off when it returns there.
 * After two blocks, one release leaves the node active. Without an instance, calls do nothing and
 * no block is reported.
 */
#include "view/overlays/touch_block_view.h"

namespace Program::View {

REGISTER_COMPONENT(TouchBlockView);

namespace {

[[clang::no_destroy]] Handle<TouchBlockView> instance;

}

void TouchBlockView::Block(bool enable) {
    TouchBlockView* view = instance.Get();
    if (!view) return;
    if (enable) {
        if (++view->refCount == 1) view->GetNode()->SetActive(true);
    } else {
        // A release without a block stays at 0.
        view->refCount = std::max(0, view->refCount - 1);
        if (view->refCount == 0) view->GetNode()->SetActive(false);
    }
}

void TouchBlockView::Close() {
    TouchBlockView* view = instance.Get();
    if (!view) return;
    view->refCount = 0;
    view->GetNode()->SetActive(false);
}

bool TouchBlockView::IsBlock() { return instance && instance->refCount > 0; }

void TouchBlockView::OnCreate() {
    instance = this;
    GetNode()->SetActive(false);
    refCount = 0;
}

void TouchBlockView::OnDestroy() { instance = nullptr; }

}
