/*
 * These tests open the settings popups in the running app, tap or set their controls by path, and
 * read back what the screen shows. Each starts the app through SetUp and closes the popups again
 * in TearDown. StepSeconds lets animations and layout catch up between an action and its check.
 * The community plug-in is replaced by a probe that writes its calls down as text, so that both
 * their order and their arguments can be compared.
 */
#include <gtest/gtest.h>

#include "content/domain/asset/config_data.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/player/model/account.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "features/settings/screens/app_setting_pop.h"
#include "features/settings/screens/staff_roll_pop.h"
#include "features/settings/screens/sync_setting_pop.h"
#include "platform/community/portal_community.h"
#include "runtime/format.h"
#include "tests/driver/sight.h"
#include "tests/support/app_test.h"

namespace {

using namespace Program::Presents::PopupController;
using Platform::PortalCommunity;

/// Notes each call in the plug-in's place.
class CommunityProbe final : public PortalCommunity {
public:
    void SetWidgetStartPosition(float x, float y) override { calls.Add(Format("at {0} {1}", x, y)); }
    void SetWidgetStartPosition(Side side, float heightRatio) override {
        calls.Add(Format("{0} {1}", side == Side::Right ? "right" : "left", heightRatio));
    }
    bool OpenHome() override {
        calls.Add("home");
        return true;
    }
    bool OpenArticle(int64_t articleId) override {
        calls.Add(Format("article {0}", articleId));
        return true;
    }

    // One list for all kinds of call, so that a comparison also checks the order in which they
    // came.
    List<std::string> calls;
};

class SettingsPopups : public AppTest {
protected:
    void SetUp() override {
        Start();
        using ConfigRows = MVC::Model<int64_t, Program::Model::Domain::Asset::GameConfigData>;
        // The models and services are static and can already be open from an earlier test, so each
        // is opened only if it is not. No rows are passed here, so the configuration starts empty.
        if (!ConfigRows::IsOpened()) ConfigRows::Open([](const Ref<Program::Model::Domain::Asset::GameConfigData>& row) { return row->code; });
        if (!Program::Model::Service::Content::Config::IsOpened()) Program::Model::Service::Content::Config::Open();
    }
    void TearDown() override {
        // Takes the probe out again and closes the popups, which are static as well and would
        // otherwise still be there for the next test.
        PortalCommunity::Replace(nullptr);
        SyncSettingPop::Close();
        StaffRollPop::Close();
        AppSettingPop::Close();
    }
};

TEST_F(SettingsPopups, TheCommunityButtonPutsTheWidgetOnTheRightAndOpensTheHome) {
    // The test keeps its own share of the probe, so that it can read the calls after handing it
    // over.
    const auto probe = std::make_shared<CommunityProbe>();
    PortalCommunity::Replace(probe);
    if (!Program::Model::Service::Content::Account::IsOpened()) Program::Model::Service::Content::Account::Open();
    AppSettingPop::Open(false, false, false);
    AppSettingPop::Current()->Show();
    StepSeconds(0.5f);
    game.Tap("panel/tabs/center");
    StepSeconds(0.3f);
    game.Tap("panel/center/community");
    // The widget is placed before the home opens, and the ratio of 0.6 is its height on the right
    // side.
    EXPECT_EQ(probe->calls, (List<std::string>{"right 0.6", "home"}));
}

TEST_F(SettingsPopups, ADesktopHasNoCommunityAndSaysSo) {
    const Regex told("PORTAL_COMMUNITY:NONE");
    Platform::PortalCommunityDesktop desktop;
    // The first call writes the notice, which the Claim below takes out of the log. The three
    // calls after it write no second one, so the last Claim finds nothing.
    desktop.SetWidgetStartPosition(0, 60);
    EXPECT_TRUE(game.Logged().Claim(told));
    EXPECT_FALSE(desktop.OpenHome());
    desktop.SetWidgetStartPosition(PortalCommunity::Side::Right, 0.6f);
    EXPECT_FALSE(desktop.OpenHome());
    // Once is enough.
    EXPECT_FALSE(game.Logged().Claim(told));
}

TEST_F(SettingsPopups, ATapOnTheBarStepsTheValueATenthTowardTheFinger) {
    SyncSettingPop::Show();
    StepSeconds(0.5f);
    // The music runs from -1 to 1, so at 0 its handle stands in the middle of the bar; the touch runs from -0.5 to 0,
    // so its handle stands at the right end. Offsets are in design units from the bar's middle.
    const float scale = Engine::Screen::Size().x / Engine::Screen::DesignWidth;
    const struct {
        const char* slider;
        float offset;
        const char* shown;
    } taps[] = {{"music", 200, "+0.100s"}, {"music", 200, "+0.200s"},
                {"music", -250, "+0.100s"}, {"touch", -200, "-0.100s"}};
    // A tap moves the value by 0.1 toward the finger and does not jump to it: two taps at +200
    // give 0.1 and then 0.2, and one at -250 goes back to 0.1. The touch slider starts at 0 and
    // steps to -0.1. The taps build on each other, so their order matters.
    for (const auto& tap : taps) {
        const std::string bar = std::string("panel/") + tap.slider + "/track/track/bar";
        // The middle itself is under the knob, which drags.
        const Engine::Vector2 at = Driver::Sight::VisibleRect(*game.Find(bar))->Center();
        game.TapAt({at.x + tap.offset * scale, at.y});
        StepSeconds(0.2f);
        EXPECT_EQ(game.TextOf(std::string("panel/") + tap.slider + "/value"), tap.shown) << tap.slider << tap.offset;
    }
}

// At either end of its range a knob still sits on its track: the touch offset starts at its maximum, 0.
TEST_F(SettingsPopups, AKnobAtTheEndOfItsRangeStaysOnItsTrack) {
    SyncSettingPop::Show();
    StepSeconds(0.5f);
    for (const char* slider : {"touch", "music"}) {
        const std::string root = std::string("panel/") + slider + "/track";
        const Engine::Rect track = *Driver::Sight::VisibleRect(*game.Find(root + "/track"));
        for (const bool atMax : {true, false}) {
            // The value 1000 lies far outside either range, so the slider has to limit it to its
            // own end before it places the knob.
            game.Find(root)->GetComponent<Engine::Slider>()->SetValue(atMax ? 1000.0f : -1000.0f);
            StepSeconds(0.1f);
            const Engine::Rect knob = *Driver::Sight::VisibleRect(*game.Find(root + "/range/handle/knob"));
            // Half a unit of tolerance allows for rounding in the layout. Both edges are checked
            // at each end of the range.
            EXPECT_GE(knob.x, track.x - 0.5f) << slider << " at its minimum";
            EXPECT_LE(knob.x + knob.width, track.x + track.width + 0.5f) << slider << " at its maximum";
        }
    }
}

TEST_F(SettingsPopups, ACreditsCellShowsTheNamesItHasSlotsForAndIsMeasuredByAllOfThem) {
    const Handle<StaffRollCellView> cell = Engine::Resources::Require<Engine::Template>("settings/popup/staff_roll_cell")
                                               ->Instantiate<StaffRollCellView>(PageRoot());
    const int slots = cell->GetNamesCount();
    // The cell must have a third slot, because the reuse check below looks at index 2 after
    // showing only two names.
    ASSERT_GT(slots, 2);
    StaffRollViewData many{.title = "함께한 도구"};
    // The loop includes slots + 1, so it adds two names more than the cell can show.
    for (int index = 0; index <= slots + 1; ++index) many.names.Add(Format("이름 {0}", index));
    cell->Show(many);
    EXPECT_EQ(cell->Title(), "함께한 도구");
    EXPECT_EQ(cell->GetNameAt(slots - 1), Format("이름 {0}", slots - 1));
    EXPECT_EQ(cell->GetNameAt(slots), "");
    // The same cell is shown again with fewer names, as a list does when it reuses cells. The
    // slots past the second must be emptied, or names of the earlier row would remain.
    cell->Show({.title = "글꼴", .names = {"하나", "둘"}});
    EXPECT_EQ(cell->GetNameAt(1), "둘");
    EXPECT_EQ(cell->GetNameAt(2), "");
    // The cell keeps the length of its slots; the list measures a row by all of its names.
    EXPECT_FLOAT_EQ(cell->GetTransform()->Height(), StaffRollCellView::GetHeight(*cell, slots));
    const float name = cell->NameHeight() + cell->NameSpacing();
    // Two more names add two name heights and two spacings, even though the cell has no slots for
    // them.
    EXPECT_FLOAT_EQ(StaffRollCellView::GetHeight(*cell, slots + 2) - StaffRollCellView::GetHeight(*cell, slots), 2 * name);
    // Spacing lies only between names, so a single name adds its height and no spacing after it.
    EXPECT_FLOAT_EQ(StaffRollCellView::GetHeight(*cell, 1),
                    cell->TitleHeight() + cell->TitleSpacing() + cell->NameHeight());
}

TEST_F(SettingsPopups, WithoutCreditsTheRollHoldsOnlyThePlayerAndRollsUp) {
    StaffRollPop::ShowOnce();
    StepSeconds(0.5f);
    const Ref<StaffRollPopInstance>& roll = StaffRollPop::Current();
    ASSERT_TRUE(roll);
    const List<StaffRollViewData> rows = StaffRollPopInstance::MakeRows();
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows[0].title, "And");
    const Handle<Engine::ScrollView> area = game.Find("panel/window/roll")->GetComponent<Engine::ScrollView>();
    ASSERT_TRUE(area);
    // Read before the wait, so that the roll is seen to move by itself, with no touch, as the
    // content's y grows.
    const float before = area->Content()->AnchoredPosition().y;
    StepSeconds(1);
    EXPECT_GT(area->Content()->AnchoredPosition().y, before);
    StaffRollPop::Hide();
    // Hiding takes a moment, so the popup counts as closed only after the wait.
    StepSeconds(0.5f);
    EXPECT_FALSE(StaffRollPop::IsOpened());
}

}
