/*
 * Covers the shared button widgets: a common button and an icon label with no parts attached, a
 * row of categories of which one is chosen, a cache that looks up a button and its label, and an
 * effect that can be restarted. Clicks enter through the engine button and come back out as
 * selection, activation and listener calls. A category's lock state decides whether it can be
 * activated, so tests set the state before the choice.
 */
#include "widgets/common/buttons/common_button.h"

#include "engine/input/pointer_event.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "foundation/components/indexable_component.h"
#include "tests/widgets/widget_test.h"
#include "widgets/common/buttons/button_cache.h"

namespace Program::View::Common {
namespace {

using ::Extension::Lumo3D::UI::WidgetTest;

class CommonButtonTest : public WidgetTest {
protected:
    // Enters at the pointer handler with a default event, instead of invoking the OnClick
    // listeners directly.
    static void Click(const Handle<Engine::Button>& button) {
        Engine::PointerEvent event;
        button->OnPointerClick(event);
    }
};

// With no button or text to act on, setters change nothing and getters answer with fixed values.
// The two types differ for a missing text: the button gives nullopt, the label an empty string and
// icon 0.
TEST_F(CommonButtonTest, AButtonWithoutItsPartsDoesNothing) {
    const auto bare = Load<CommonButton>(R"(<CommonButton name="bare"/>)");
    EXPECT_FALSE(bare->Interactable());
    bare->SetInteractable(true);
    bare->BindClickListener([] {});
    bare->SetText("보상");
    EXPECT_FALSE(bare->Interactable());
    EXPECT_EQ(bare->Text(), std::nullopt);

    const auto label = Load<IconLabel>(R"(<IconLabel name="label"/>)");
    label->SetIcon(3);
    label->SetText("x");
    label->UpdateAlignment();
    EXPECT_EQ(label->Icon(), 0);
    EXPECT_EQ(label->Text(), "");
    EXPECT_FALSE(label->IconVisible());
    EXPECT_FALSE(label->TextVisible());
}

TEST_F(CommonButtonTest, ChoosingACategoryLeavesLockedOnesAloneAndTellsTheListener) {
    const auto holder = Load<PlayCategoryHolder>(R"(
        <Node name="row">
          <PlayCategoryHolder categories="a, b, c"/>
          <PlayCategoryButton name="a" button="."><Button/></PlayCategoryButton>
          <PlayCategoryButton name="b" button="."><Button/></PlayCategoryButton>
          <PlayCategoryButton name="c" button="."><Button/></PlayCategoryButton>
        </Node>)");
    // Unlocks all three first, so that the one locked below is the only exception in the row.
    for (int i = 0; i < 3; ++i) holder->Categories()[i]->SetState(PlayCategoryButton::State::Unlocked);
    const Handle<PlayCategoryButton> locked = (*holder)[1];
    locked->SetState(PlayCategoryButton::State::Locked);
    // An index outside the row gives an empty handle, on either side.
    EXPECT_FALSE((*holder)[-1]);
    EXPECT_FALSE((*holder)[3]);

    // The holder remembers index 1 although that button is locked and refuses to light up. The
    // selected index therefore does not prove that a button is active.
    holder->SetSelectedCategory(1);
    EXPECT_EQ(holder->SelectedCategory(), 1);
    EXPECT_EQ((*holder)[0]->GetActivate(), PlayCategoryButton::Activate::Off);
    EXPECT_EQ(locked->GetActivate(), PlayCategoryButton::Activate::Off);
    EXPECT_FALSE(locked->Interactable());

    List<int> heard;
    holder->SetOnClickCategoryListener([&heard](int index) { heard.Add(index); });
    // A click selects and reports in one go. The chosen button can then no longer be clicked,
    // while the others that are unlocked can.
    Click((*holder)[2]->GetButton());
    EXPECT_EQ(heard, List<int>{2});
    EXPECT_EQ(holder->SelectedCategory(), 2);
    EXPECT_FALSE((*holder)[2]->Interactable());
    EXPECT_TRUE((*holder)[0]->Interactable());
    EXPECT_EQ((*holder)[2]->GetActivate(), PlayCategoryButton::Activate::On);
}

TEST_F(CommonButtonTest, ACategoryShowsItsStateAndChoiceThroughItsIndexedParts) {
    // Each indexed part has two groups. State switches "lock", where group 0 is closed and 1 is
    // open; activation switches "glow", where 0 is dim and 1 is lit.
    const auto category = Load<PlayCategoryButton>(R"(
        <PlayCategoryButton name="mode" button="." indexableStates="lock" indexableActivates="glow">
          <Button/>
          <IndexedVisible name="lock"><group list="closed"/><group list="open"/></IndexedVisible>
          <IndexedVisible name="glow"><group list="dim"/><group list="lit"/></IndexedVisible>
          <Node name="closed"/><Node name="open"/><Node name="dim"/><Node name="lit"/>
        </PlayCategoryButton>)");
    const auto active = [&](const char* name) { return category->GetNode()->Find(name)->IsActiveSelf(); };
    // Not unlocked yet, so On is refused and the button stays Off. The same call is accepted
    // below, after SetState.
    category->SetActivate(PlayCategoryButton::Activate::On);
    EXPECT_EQ(category->GetActivate(), PlayCategoryButton::Activate::Off);
    category->SetState(PlayCategoryButton::State::Unlocked);
    EXPECT_TRUE(active("open"));
    EXPECT_FALSE(active("closed"));
    EXPECT_TRUE(category->Interactable());
    category->SetActivate(PlayCategoryButton::Activate::On);
    EXPECT_TRUE(active("lit"));
    EXPECT_FALSE(category->Interactable());
}

TEST_F(CommonButtonTest, AButtonCacheFindsItsLabelBelowAndSaysWhatItHolds) {
    const auto root = Load(R"(
        <Node name="root">
          <Button name="ok"><Node name="face"><Text name="caption" text="확인"/></Node></Button>
          <Node name="plain"/>
        </Node>)");
    // The text lies two levels under the button, so the search has to go deeper than the direct
    // children.
    const auto cache = MakeRef<ButtonCache>(root->Find("ok"));
    ASSERT_TRUE(cache->GetButton());
    ASSERT_TRUE(cache->Text());
    EXPECT_EQ(cache->Text()->GetText(), "확인");
    // Only the start is compared, as the part after BASE is of no interest here. A button without
    // listeners prints Empty, one with a listener prints their number, and a missing button prints
    // null.
    EXPECT_TRUE(cache->ToString().starts_with("{BUTTON:Empty, TEXT:확인, BASE:"));
    cache->GetButton()->OnClick().Add([] {});
    EXPECT_TRUE(cache->ToString().starts_with("{BUTTON:OnClick:1, TEXT:확인, BASE:"));

    const auto plain = MakeRef<ButtonCache>(root->Find("plain"));
    EXPECT_TRUE(plain->ToString().starts_with("{BUTTON:null, TEXT:null, BASE:"));
    // A node without button or text is still usable; an empty node handle is not.
    EXPECT_TRUE(ButtonCache::IsUsable(plain));
    EXPECT_FALSE(ButtonCache::IsUsable(MakeRef<ButtonCache>(Handle<Node>())));
}

TEST_F(CommonButtonTest, TheNextButtonsEffectRestartsEachTimeItIsSwitchedOn) {
    const auto next = Load<NextButton>(R"(
        <Node name="next">
          <NextButton/>
          <Node name="fx" active="false">
            <ClipPlayer default="Glow"><clip name="Glow" wrap="loop" length="2"><track alpha="0: 0; 2: 1"/></clip></ClipPlayer>
            <CanvasGroup/>
          </Node>
        </Node>)");
    // The effect node starts inactive in the markup, and Fx reports that.
    EXPECT_FALSE(next->Fx());
    next->SetFx(true);
    EXPECT_TRUE(next->Fx());
    const auto player = next->GetNode()->Find("fx")->GetComponent<Engine::ClipPlayer>();
    Step(30);
    EXPECT_GT(player->DefaultState()->Time(), 0.2f);
    // Switching on an effect that already runs must rewind it: the clip time falls from above 0.2
    // to below 0.05 instead of running on.
    next->SetFx(true);
    EXPECT_LT(player->DefaultState()->Time(), 0.05f);
    next->SetFx(false);
    EXPECT_FALSE(next->Fx());
}

}
}
