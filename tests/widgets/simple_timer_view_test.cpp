/*
 * Checks when a countdown view shows, hides and raises Expired, for deadlines set relative to the
 * network-synchronised clock. The fixture syncs that clock before loading the view, and frames
 * move it on while a test waits.
 */
#include "widgets/common/content/simple_timer_view.h"

#include "net/net_time.h"
#include "tests/server/client_fixture.h"
#include "view/text/ui_locale.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::View::Content::Common {
namespace {

/// A timer against the game clock, which the stand-in sets and the virtual frames move on.
class SimpleTimerViewTest : public Server::ClientTest {
protected:
    SimpleTimerViewTest() {
        Core::NetTime::Open();
        Core::NetTime::Resync({});
        EXPECT_TRUE(FramesUntil([] { return Core::NetTime::IsSynced(); }));
        view = Load<SimpleTimerView>(R"(
            <Node name="timer"><SimpleTimerView locale="label"/><Text name="label" size="300 50"><UILocale/></Text></Node>)");
        // The count runs on through the whole test and is not reset, so later waits ask for a
        // total of 2.
        view->BindEvent(SimpleTimerView::Event::Expired, [this] { ++expired; });
    }
    ~SimpleTimerViewTest() override { Core::NetTime::Close(); }

    /// The game moves its clock on at the start of each frame.
    bool ExpiredWithin(int times, float seconds) {
        // Gives false when the time runs out first, which the test uses to show that no event
        // came.
        return FramesUntil([this, times] {
            Core::NetTime::Update();
            return expired >= times;
        }, seconds);
    }
    static DateTime In(double seconds) { return Core::NetTime::Time().AddSeconds(seconds); }
    std::string Label() const {
        return UILocale::Data(view->GetNode()->Find("label")->GetComponent<UILocale>()->Datas()).GetString();
    }

    Handle<SimpleTimerView> view;
    int expired = 0;
};

TEST_F(SimpleTimerViewTest, ACountingTimerRaisesExpiredOnceAndHidesAndCountsAgainForANewDeadline) {
    view->SetView(In(-5), SimpleTimerView::Type::Community, true); // already past: hidden, no event
    EXPECT_FALSE(view->GetNode()->IsActiveSelf());
    EXPECT_FALSE(view->IsCounting());

    view->SetView(In(1.5), SimpleTimerView::Type::Community, true);
    EXPECT_TRUE(view->GetNode()->IsActiveSelf());
    EXPECT_TRUE(view->IsCounting());
    // Compared with the same utility's text for the view's own deadline, so the check holds in
    // whatever wording the locale has.
    EXPECT_EQ(Label(), UILocale::Data(View::Extensions::ViewUtility::LocaleTimeRemainCommunity(view->ExpiredAt()).ToData())
                           .GetString());
    EXPECT_TRUE(ExpiredWithin(1, 3));
    EXPECT_FALSE(view->GetNode()->IsActiveSelf());
    EXPECT_FALSE(ExpiredWithin(2, 1));

    view->SetView(In(60), SimpleTimerView::Type::Ranking, true);
    EXPECT_TRUE(view->GetNode()->IsActiveSelf());
    // The new deadline is 60 seconds away, so the total must still be 1.
    EXPECT_FALSE(ExpiredWithin(2, 1));
    EXPECT_TRUE(view->IsCounting());

    // A deadline shown without counting keeps its text and never expires by itself.
    view->SetView(In(0.5), SimpleTimerView::Type::Shop, false);
    // Waits 1.5 seconds, well past the deadline at 0.5.
    EXPECT_FALSE(ExpiredWithin(2, 1.5f));
    EXPECT_TRUE(view->GetNode()->IsActiveSelf());
}

}
}
