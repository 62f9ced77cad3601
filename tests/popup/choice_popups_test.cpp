/*
 * Opens the legacy choice popups in a running game and checks what they show, what their callbacks
 * are told and what result they hand back. Each test fills a Params object, opens the popup
 * through OpenKind, which also runs the frame in which the popup is built, and then reads the
 * typed handle or taps a button by its node name. Results gather in the fixture in the order in
 * which popups deliver them. Start has to come before the first opening.
 */
#include "popup/legacy/choice_popups.h"

#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

class ChoicePopupsTest : public PopupTest {
protected:
    // The callbacks given to Open capture this fixture, so the popups are purged while it still
    // exists.
    void TearDown() override { Popup::Purge(); }

    /// Opened and built in its first frame.
    template <class Kind>
    Handle<Kind> OpenKind(const std::string& name, Ref<typename Kind::Params> params) {
        const Handle<Popup> pop =
            Popup::Open(name, std::move(params), [this](Ref<Popup::Result> result) { results.Add(result); });
        Step();
        return pop.As<Kind>();
    }

    // Filled by the callback that OpenKind passes on. Tests read it by index, so the order of
    // closing matters.
    List<Ref<Popup::Result>> results;
};

TEST_F(ChoicePopupsTest, ItemsFillRowsAndASelectionIsClamped) {
    Start();
    struct Case {
        int count;
        int selectedIdx;
        float growth;
        int selected;
    };
    // The expected growth fits three items to a row of height 140: 3 items need one row and add 0,
    // 4 need two and add 140, 7 need three and add 280. An index past the end falls back to the
    // last item (10 of 3 becomes 2), and one below zero becomes -1, no selection.
    for (const Case& c : List<Case>{{3, 10, 0, 2}, {4, 1, 140, 1}, {7, -5, 280, -1}}) {
        SCOPED_TRACE(c.count);
        const auto params = MakeRef<SelectPopup::Params>();
        for (int index = 0; index < c.count; ++index) params->items.Add(std::to_string(index));
        params->selectedIdx = c.selectedIdx;
        List<int> told;
        params->selectCallback = [&told](Handle<SelectPopup>, int index, Handle<Engine::Node>) { told.Add(index); };
        const Handle<SelectPopup> pop = OpenKind<SelectPopup>("legacy/select_popup", params);
        EXPECT_EQ(pop->ContentsHeight() - pop->ContentsDefaultHeight(), c.growth);
        EXPECT_EQ(pop->SelectedIndex(), c.selected);
        // Nothing has been tapped yet, so the single call came from the opening itself, and it
        // carries the clamped index rather than the one asked for.
        EXPECT_EQ(told, List<int>{c.selected});
        // The row's name holds its index twice, so the last of 3 items is "2.2".
        EXPECT_EQ(pop->ItemObjs().Last()->Name(), Format("{0}.{0}", c.count - 1));
        pop->Abort();
    }
}

TEST_F(ChoicePopupsTest, ALongChoiceHandsItsRowsToTheCuller) {
    // The view's culling attribute names the RectCulling node at the end of the template.
    AddResource("popup/test/culled_select.xml", R"(
        <Node name="SelectPopup" stretch="all">
          <SelectPopup itemPrefab="popup/legacy/select_item" itemStartPos="-260 0" itemColumnCount="3"
                       itemSize="260 140" culling="culler"/>
          <Use template="kit/dim" name="blindBase" active="false"/>
          <Use template="popup/legacy/notice_panel" dock="center">
            <Edit node="messageBase" at="0 -180" size="780 100"/>
            <Node name="itemBase" anchor="top" at="0 -320" size="780 0"/>
          </Use>
          <RectCulling name="culler" cullRectTrans="." isScriptable="true"/>
        </Node>)");
    Start();
    // The longer list goes first: a row left over from it would push the second count above 4.
    for (const int count : {7, 4}) {
        const auto params = MakeRef<SelectPopup::Params>();
        for (int index = 0; index < count; ++index) params->items.Add(std::to_string(index));
        params->useScrollCulling = true;
        const Handle<SelectPopup> pop = OpenKind<SelectPopup>("test/culled_select", params);
        const auto& rows = pop->ScrollCulling()->GetList();
        // Stops here on a wrong count, since Last() below needs a row to return.
        ASSERT_EQ(rows.Count(), count);
        EXPECT_EQ(rows.Last()->Target(), pop->ItemObjs().Last()->GetTransform());
        EXPECT_TRUE(rows.Last()->IsEnabled());  // the build took the rows' activity
        pop->Abort();
    }
}

TEST_F(ChoicePopupsTest, ASwitchPopupReportsTheLastButtonPressedAlsoWhenClosedOtherwise) {
    Start();
    const auto params = MakeRef<SwitchPopup::Params>();
    // Two entries fill the buttons 0 and 1, which is why button 2 is expected to be hidden.
    params->buttonDatas = {SwitchPopup::ButtonData("하나"), SwitchPopup::ButtonData("둘")};
    Handle<SwitchPopup> pop = OpenKind<SwitchPopup>("legacy/switch_popup", params);
    EXPECT_FALSE(pop->GetBtnVisible(2));
    game.Tap("switch1");
    // No switch button is pressed in this second opening; it is closed by btnX alone.
    pop = OpenKind<SwitchPopup>("legacy/switch_popup", params);
    game.Tap("btnX");
    ASSERT_EQ(results.Count(), 2);
    // The second result still carries 1 from the first opening, so only isOk tells a choice from a
    // plain close.
    for (const Ref<Popup::Result>& result : results) EXPECT_EQ(result.Cast<SwitchPopup::Result>()->selectButton, 1);
    EXPECT_FALSE(results[1]->isOk);
    // The base result's text comes first, inside an outer pair of braces, and selectButton is
    // appended after it.
    EXPECT_EQ(results[1]->ToString(), "{{\n  \"pop\": \"legacy/switch_popup\",\n  \"isOk\": false\n}, selectButton:1}");
}

TEST_F(ChoicePopupsTest, AGaugeFollowsItsCallbackUntilFullAndThenOffersOk) {
    Start();
    const auto params = MakeRef<GaugePopup::Params>();
    params->btnOkText = "확인";
    params->btnCancelText = "취소";
    float progress = 0.5f;
    int completes = 0;
    // Captured by reference, so changing the local variable moves the gauge on the next frame.
    params->progressCallback = [&progress](Handle<GaugePopup>) { return progress; };
    params->completeCallback = [&completes](Handle<GaugePopup>) { ++completes; };
    const Handle<GaugePopup> pop = OpenKind<GaugePopup>("legacy/gauge_popup", params);
    EXPECT_FLOAT_EQ(pop->Progress(), 0.5f);
    EXPECT_FALSE(pop->BtnOkVisible());
    EXPECT_TRUE(pop->BtnCancelVisible());
    // A value above 1 is cut to 1 and counts as full. That one frame also calls completeCallback
    // once and swaps the cancel button for OK.
    progress = 1.2f;
    Step();
    EXPECT_FLOAT_EQ(pop->Progress(), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(pop->BtnOkVisible());
    EXPECT_FALSE(pop->BtnCancelVisible());
}

TEST_F(ChoicePopupsTest, AnInputPopupLocksOkWhileAFieldIsEmptyAndMayRefuseToClose) {
    Start();
    const auto params = MakeRef<InputPopup::Params>();
    params->btnOkText = "확인";
    params->isAutoDisableIfEmpty = true;
    // The second field starts empty, and one empty field is enough to lock OK although the first
    // holds "a".
    params->defaultInputValues = {{.text = "a"}, {.text = ""}};
    bool accepts = false;
    params->tryConfirmCallback = [&accepts](Handle<InputPopup>) { return accepts; };
    const Handle<InputPopup> pop = OpenKind<InputPopup>("legacy/input_popup", params);
    EXPECT_FALSE(pop->BtnOkEnable());
    pop->SetInputString(1, "b");
    EXPECT_TRUE(pop->BtnOkEnable());
    // The callback refuses this tap, so the popup stays open and no result is delivered; the count
    // of 1 below depends on that.
    game.Tap("btnOk");
    EXPECT_TRUE(pop->IsOpened());
    accepts = true;
    game.Tap("btnOk");
    EXPECT_FALSE(pop->IsOpened());
    // The field held "a" while the popup was open; once closed, its text reads as empty.
    EXPECT_EQ(pop->GetInputString(0), "");
    ASSERT_EQ(results.Count(), 1);
    EXPECT_TRUE(results[0]->isOk);
}

TEST_F(ChoicePopupsTest, APricedPopupShowsTheAmountInGroupsOfThree) {
    Start();
    const auto params = MakeRef<PricedPopup::Params>();
    params->price = 1000000;
    // With this value the cash icon of the basic button layout is expected to be active, while the
    // iap layout stays hidden.
    params->iconType = 1;
    const Handle<PricedPopup> pop = OpenKind<PricedPopup>("legacy/priced_popup", params);
    EXPECT_EQ(pop->PriceLabel()->GetText(), "1,000,000");
    EXPECT_TRUE(pop->GetNode()->Find("contentsBase/btnOk/types/basic/priceIcon/cash")->IsActiveSelf());
    EXPECT_FALSE(pop->GetNode()->Find("contentsBase/btnOk/types/iap")->IsActiveSelf());
}

}
}
