/*
 * Tests how views pass clicks to bound handlers, how long they hold those handlers, and how layout
 * and discarding behave. A view turns a button click into a keyed event with an argument; an outer
 * view can relay an inner one's event under another key, and the handler bound there receives it.
 */
#include "engine/render/screen.h"
#include "engine/ui/controls/button.h"
#include "tests/support/touch_test.h"
#include "view/base/present_view.h"

namespace {

using namespace Program;
using namespace View;

class PickerView : public BaseView {
    COMPONENT(PickerView, BaseView);

public:
    // Touch_Item follows -1 and so is 0.
    enum class Event { Touch_Back = -1, Touch_Item };

    void OnCreate() override {
        Base::OnCreate();
        RaiseOnClick(itemButton, Event::Touch_Item, 4);
        // The innermost view has no inner, which is why the field is optional and checked here.
        if (inner) Relay(inner, Event::Touch_Item, Event::Touch_Back);
    }

private:
    Handle<Button> itemButton;
    Handle<PickerView> inner;
};

REGISTER_COMPONENT(PickerView, Optional(itemButton), Optional(inner));

struct Picker : Object {
    void Pick(int index) { picked = index; }
    void Name(const std::string& text) { picked = text.size(); }

    int picked = 0;
};

using Event = PickerView::Event;
using BaseViewTest = TouchTest;

TEST_F(BaseViewTest, AClickReachesThePresenterWithItsArgumentAndTheViewLetsGoOfIt) {
    Show(
        "<PickerView name='outer'><PickerView name='inner'><Button name='itemButton' size='200'/></PickerView>"
        "</PickerView>");
    Ref<Picker> picker = MakeRef<Picker>();
    const Handle<Picker> watched = picker;
    On<PickerView>("outer")->BindEvent(Event::Touch_Back, {picker, &Picker::Pick});
    Tap({0, 0});
    // The 4 travels from the inner Touch_Item through the outer Touch_Back to Pick.
    EXPECT_EQ(picker->picked, 4);
    EXPECT_EQ(BaseView::AllViews().Count(), 2);

    // The watched handle does not keep the picker alive, so it turns false once the destroyed view
    // drops its binding.
    picker = nullptr;
    Named("outer")->DestroyNow();
    Step();
    EXPECT_FALSE(watched);
    EXPECT_TRUE(BaseView::AllViews().IsEmpty());
}

TEST_F(BaseViewTest, AKeyHasOneHandlerWhichMayRemoveItselfOrThrow) {
    const auto view = Load<PickerView>("<PickerView name='view'/>");
    const auto picker = MakeRef<Picker>();
    view->DoEvent(Event::Touch_Back);
    view->BindEvent(Event::Touch_Back, [] { ADD_FAILURE(); });
    // The second binding replaces the first. It removes itself while running, so the second
    // DoEvent finds nothing and the key -1 is added once.
    view->BindEvent(Event::Touch_Back, [view, picker](int key, const Any&) {
        view->RemoveEvent(Event::Touch_Back);
        picker->picked += key;
    });
    view->DoEvent(Event::Touch_Back);
    view->DoEvent(Event::Touch_Back);
    EXPECT_EQ(picker->picked, -1);

    view->BindEvent(Event::Touch_Item, {picker, &Picker::Name});
    // Name takes a string, so the int 1 fails the cast; the binding survives, and "abc" then gives
    // 3.
    EXPECT_THROW(view->DoEvent(Event::Touch_Item, 1), InvalidCastException);
    view->DoEvent(Event::Touch_Item, "abc");
    EXPECT_EQ(picker->picked, 3);

    // Binding nullptr leaves the key in place without a handler, so one removal still succeeds.
    view->BindEvent(Event::Touch_Item, nullptr);
    EXPECT_FALSE(view->FindEvent(Event::Touch_Item));
    EXPECT_TRUE(view->RemoveEvent(Event::Touch_Item));
    EXPECT_FALSE(view->RemoveEvent(Event::Touch_Item));
}

TEST_F(BaseViewTest, ASquareScreenCountsAsLandscape) {
    BaseView::UpdateViews();
    EXPECT_EQ(BaseView::GetLayoutMode(), BaseView::LayoutMode::Portrait);
    Screen::SetResolution(1000, 1000);
    BaseView::UpdateViews();
    EXPECT_EQ(BaseView::GetLayoutMode(), BaseView::LayoutMode::Landscape);
}

TEST_F(BaseViewTest, ADiscardedPageStaysInvisible) {
    const auto view = Load<PresentView>("<Use template='kit/page'><PresentView canvases='.'/></Use>");
    view->Discard();
    // Raising the alpha after Discard must not bring the page back.
    view->SetGroupAlpha(0.5f);
    EXPECT_EQ(view->GroupAlpha(), 0);
    EXPECT_FALSE(view->BaseCanvas()->IsEnabled());
}

}
