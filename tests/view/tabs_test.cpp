/*
 * Drives a tab bar in which the chosen tab is long and the others share a shorter base length. The
 * fixture builds the bar from a list of tab lengths, and the tests read the lengths back while a
 * change runs and after it. A click just reports the tab and a direction to a listener; the
 * selection moves when ToTween is called, which the listener may do itself.
 */
#include "engine/ui/controls/button.h"
#include "runtime/format.h"
#include "tests/support/touch_test.h"
#include "view/tabs/base_menu_navigator.h"

namespace {

using namespace Program::View::Common;
using namespace Engine;

class CountingNavigator : public BaseMenuNavigator {
    COMPONENT(CountingNavigator, BaseMenuNavigator);

public:
    int goneBack = 0;
    List<int> changes;

protected:
    // Counts the call and does nothing else, so choosing the current tab again can be seen without
    // any movement.
    void GoBackTween() override { ++goneBack; }
    void OnChangedMenuOverride(int index, int) override { changes.Add(index); }
};

REGISTER_COMPONENT(CountingNavigator);

class TabsTest : public TouchTest {
protected:
    // Makes one button for each length, named t0, t1 and so on, and lists the same names for the
    // holder, so index and name agree.
    void ShowTabs(const List<int>& lengths, const std::string& attributes = "") {
        std::string tabs;
        std::string names;
        for (int index = 0; index < lengths.Count(); ++index) {
            tabs += Format("<Button name='t{0}' dock='right' size='{1} 100'><BaseContentsElement button='.'/></Button>",
                           index, lengths[index]);
            names += Format("{0}t{1}", index ? ", " : "", index);
        }
        Show("<Node name='bar' size='600 100'><CountingNavigator holder='tabs' " + attributes +
             "/><Node name='tabs' stretch='all'><RectBox alignBase='base' elems='base/*'/><BaseMenuHolder "
             "rectBox='.' menuElements='" +
             names + "'/><Node name='base' dock='right' size='0 100'>" + tabs + "</Node></Node></Node>");
        bar = On<CountingNavigator>("bar");
    }

    // Asks the bar for each size, so the value is the length along the bar's own direction.
    List<float> Lengths() const {
        List<float> lengths;
        bar->ForLoopAction<BaseContentsElement>(
            [&](int, const Handle<BaseContentsElement>& tab) { lengths.Add(bar->GetSize(tab->Placement())); });
        return lengths;
    }

    Handle<CountingNavigator> bar;
};

}

TEST_F(TabsTest, TheNewTabGrowsAsTheOldOneShrinksAndTheBarKeepsItsLength) {
    ShowTabs({212, 106, 150, 90});
    bar->ToTween(2, 1);
    EXPECT_EQ(bar->SelectedIndex(), 2);
    EXPECT_TRUE(bar->IsTweening());
    // At the start tabs 1 and 3 go straight to the base length of 106, whatever they had before.
    // Tab 0 is still long and tab 2 begins at the base.
    EXPECT_EQ(Lengths(), (List<float>{212, 106, 106, 106}));
    StepSeconds(0.1f);
    const List<float> midway = Lengths();
    EXPECT_GT(midway[2], 120);
    EXPECT_LT(midway[2], 200);
    // What one tab loses the other gains, so their sum stays 212 + 106 = 318 at any moment.
    EXPECT_FLOAT_EQ(midway[0] + midway[2], 318);
    StepSeconds(0.15f);
    EXPECT_FALSE(bar->IsTweening());
    EXPECT_EQ(Lengths(), (List<float>{106, 106, 212, 106}));
    EXPECT_EQ(bar->changes, (List<int>{2}));

    // Tab 2 is already chosen, so this goes back instead of starting a change.
    bar->ToTween(2, 0);
    EXPECT_EQ(bar->goneBack, 1);
    bar->SetUseAnimation(false);
    bar->ToTween(0, -1);
    EXPECT_FALSE(bar->IsTweening());
    EXPECT_EQ(Lengths(), (List<float>{212, 106, 106, 106}));
}

TEST_F(TabsTest, AClickOnlyReportsTheTabAndTheDirectionOfTheMove) {
    ShowTabs({212, 106, 106, 106, 106, 106});
    bar->SetUseAnimation(false);
    bar->ToTween(2, 1);
    List<std::pair<int, int>> clicks;
    bar->SetOnClickMenuListener([&](int index, int dir) { clicks.Add({index, dir}); });
    for (const int index : {5, 0, 2}) bar->OnClickMenu(index);
    // The direction is the side on which the clicked tab lies from the chosen tab 2: 5 is after
    // it, 0 before it, and 2 itself gives 0.
    EXPECT_EQ(clicks, (List<std::pair<int, int>>{{5, 1}, {0, -1}, {2, 0}}));
    EXPECT_EQ(bar->SelectedIndex(), 2);

    bar->SetOnClickMenuListener([&](int index, int dir) { bar->ToTween(index, dir); });
    // Fires the button's own event, to show that the tabs are wired to the bar's click handling.
    On<Button>("t4")->OnClick()();
    EXPECT_EQ(bar->SelectedIndex(), 4);
}

TEST_F(TabsTest, TheUnchosenLengthIsTheFirstShorterThanTheFirstTab) {
    // In the second case no tab is shorter than the first, so the first length itself, 106, is the
    // base. In the third 220 is passed over and 90 taken.
    for (const auto& [lengths, base] : {std::pair{List<int>{212, 106, 106}, 106}, {List<int>{106, 106, 212}, 106},
                                        {List<int>{200, 220, 90}, 90}}) {
        ShowTabs(lengths);
        bar->ResetBaseSize();
        EXPECT_EQ(bar->BaseSize(), base);
        // Removed at once, so the next round finds its own bar under the same name.
        Named("bar")->DestroyNow();
    }
}
