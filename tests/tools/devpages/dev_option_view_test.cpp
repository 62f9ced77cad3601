/*
 * Checks the developer options in two layers: the stored settings with their defaults and range
 * rule, then the page that shows them. The page tests load its template on a canvas and gather
 * what it raises in `events`, as key and argument. Clicks call a button's OnClick directly, with
 * no finger and no frame in between, so the events and the look of the controls can be compared
 * right after.
 */
#include "engine/preferences.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/touch_test.h"
#include "tools/devpages/dev_option.h"
#include "tools/devpages/dev_option_view.h"
#include "tools/devpages/on_off_button_view.h"

namespace Program::View::Test {
namespace {

using Engine::Color;
using Presents::Helper::DevOption;

using DevOptionTest = EngineTest;

TEST_F(DevOptionTest, ADeviceStartsWithTheDefaultsAndAMixFilterOutsideTheRangeIsStoredAsTwo) {
    EXPECT_EQ(DevOption::MixFilterType(), 4);
    EXPECT_FALSE(DevOption::IsAutoPlay());
    EXPECT_FALSE(DevOption::IsGuideView());
    EXPECT_FLOAT_EQ(DevOption::MultiplyValue(), 1.0f);

    // Both -1 and 5 are stored as 2, not as the nearest end of the range; 0, 3 and 4 are kept as
    // given.
    for (const auto [given, stored] : {std::pair{0, 0}, {4, 4}, {5, 2}, {-1, 2}, {3, 3}}) {
        DevOption::SetMixFilterType(given);
        EXPECT_EQ(DevOption::MixFilterType(), stored) << given;
    }
    DevOption::SetIsAutoPlay(true);
    DevOption::SetIsGuideView(true);
    DevOption::SetMultiplyValue(2.25f);
    EXPECT_TRUE(DevOption::IsAutoPlay());
    EXPECT_TRUE(DevOption::IsGuideView());
    EXPECT_FLOAT_EQ(DevOption::MultiplyValue(), 2.25f);
    // Auto play is stored as the integer 1 under this key. Another key or type would lose the
    // choice a device already holds.
    EXPECT_EQ(Engine::Preferences::GetInt("com.vantor.nuvo.devop.ap", 0), 1);
}

class DevOptionViewTest : public TouchTest {
protected:
    void SetUp() override {
        Show("<Use template='tools/dev_option_view' name='options'/>");
        view = On<DevOptionView>("options");
        // Key 0 comes from the close button, 1 from the mix filter, 2 from auto play, 3 from the
        // guide and 4 from the multiply slider.
        for (const int key : {0, 1, 2, 3, 4}) {
            view->BindEvent(key, [this](int32_t raised, Any argument) { events.emplace_back(raised, argument); });
        }
    }
    Handle<OnOffButtonGroupView> Group(std::string_view name) const { return On<OnOffButtonGroupView>(name); }
    bool IsOn(std::string_view name) const { return On<OnOffButtonView>(name)->IsOn(); }
    void Click(std::string_view name) { Named(name)->GetComponent<Engine::Button>()->OnClick()(); }
    Handle<Engine::Scrollbar> Slider() const { return On<Engine::Scrollbar>("multiplyValueScroll"); }
    std::string ValueText() const { return On<Engine::Text>("multiplyValueText")->GetText(); }

    Handle<DevOptionView> view;
    std::vector<std::pair<int32_t, Any>> events;
};

TEST_F(DevOptionViewTest, InitShowsTheValuesWithoutEventsAndTheMultiplySliderAnswersOnlyWithFilterFour) {
    const Color ink = *Color::Parse("ink"), grey = *Color::Parse("#B7AEDA");
    // The arguments are the filter, auto play, the guide, then the lowest, highest and current
    // multiply value. The slider runs from 0 to 1, so 1.0 between 0.5 and 2.5 stands at (1.0 -
    // 0.5) / 2.0 = 0.25.
    view->Init(4, true, false, 0.5f, 2.5f, 1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(IsOn("mix4"));
    EXPECT_TRUE(IsOn("autoPlayOn"));
    EXPECT_FALSE(IsOn("autoPlayOff"));
    EXPECT_TRUE(IsOn("guideOff"));
    EXPECT_FLOAT_EQ(Slider()->Value(), 0.25f);
    EXPECT_EQ(ValueText(), "1");
    EXPECT_TRUE(Slider()->Interactable());
    EXPECT_EQ(On<Engine::Text>("multiplyCaptionText")->GetColor(), ink);

    Click("mix2");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, 1);
    EXPECT_EQ(events[0].second.As<int>(), 2);
    EXPECT_TRUE(IsOn("mix2"));
    EXPECT_FALSE(IsOn("mix4"));
    EXPECT_FALSE(Slider()->Interactable());
    EXPECT_EQ(On<Engine::Text>("multiplyValueText")->GetColor(), grey);
    EXPECT_EQ(On<Engine::Text>("multiplyCaptionText")->GetColor(), grey);
    // The slider's own image is drawn at alpha 0.4 in either state, while the handle takes the
    // full colour.
    EXPECT_EQ(Slider()->GetComponent<Engine::Image>()->GetColor(), grey.WithAlpha(0.4f));
    EXPECT_EQ(On<Engine::Image>("handle")->GetColor(), grey);

    Click("mix4");
    EXPECT_TRUE(Slider()->Interactable());
    EXPECT_EQ(Slider()->GetComponent<Engine::Image>()->GetColor(), ink.WithAlpha(0.4f));

    // The two filter clicks have left their events here; without this the count below would
    // include them.
    events.clear();
    Slider()->SetValue(0.5f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, 4);
    // The event carries the value and not the slider's position: 0.5 + 0.5 * 2.0 = 1.5.
    EXPECT_FLOAT_EQ(events[0].second.As<float>(), 1.5f);
    EXPECT_EQ(ValueText(), "1.5");
}

TEST_F(DevOptionViewTest, TheSwitchesReportOnForTheirFirstButtonAndAClickOnTheChosenOneStillReports) {
    view->Init(0, true, true, 0.5f, 2.5f, 1.0f);
    // Filter 0 is given to Init itself, so the slider must be off from the start and not only
    // after a click.
    EXPECT_FALSE(Slider()->Interactable());
    Click("autoPlayOff");
    Click("guideOn");
    // The click flipped the chosen button's flag, but the group leaves its face as it was.
    EXPECT_TRUE(Named("guideOn")->FindDescendant("on")->IsActiveSelf());
    // The flag and the face now disagree: the flag is off, the "on" face still shows. A test of
    // what the user sees must look at the face.
    EXPECT_FALSE(IsOn("guideOn"));
    Click("guideOff");
    Click("closeButton");
    // Four clicks give four events: auto play false, guide true although it was already on, guide
    // false, and close. The guide's argument follows the button's place in its pair, not its
    // flipped flag.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].first, 2);
    EXPECT_FALSE(events[0].second.As<bool>());
    EXPECT_EQ(events[1].first, 3);
    EXPECT_TRUE(events[1].second.As<bool>());
    EXPECT_EQ(events[2].first, 3);
    EXPECT_FALSE(events[2].second.As<bool>());
    EXPECT_EQ(events[3].first, 0);
    EXPECT_TRUE(IsOn("guideOff"));
    EXPECT_FALSE(Named("guideOn")->FindDescendant("on")->IsActiveSelf());
}

TEST_F(DevOptionViewTest, SelectingOutsideTheRowOrTheChosenButtonChangesNothing) {
    const auto group = Group("mixFilter");
    group->SelectButton(1);
    // Here -1 and 5 lie outside the row, and 1 is the button already chosen, whose flag must not
    // flip when it is selected again.
    for (const int index : {-1, 5, 1}) {
        group->SelectButton(index);
        EXPECT_TRUE(IsOn("mix1")) << index;
        EXPECT_EQ(group->SelectedButton(), On<OnOffButtonView>("mix1")) << index;
    }
    // A bare button flips its flag and reports it; showing the faces is for its group.
    events.clear();
    const auto button = On<OnOffButtonView>("mix3");
    button->BindEvent(OnOffButtonView::Event::OnClicked,
                      [this](int32_t raised, Any argument) { events.emplace_back(raised, argument); });
    Click("mix3");
    // The view's events land in the same list, so a size of one shows that the click reached only
    // the button's new handler. The flag was off before, hence true.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].second.As<bool>());
    EXPECT_TRUE(button->IsOn());
}

}
}
