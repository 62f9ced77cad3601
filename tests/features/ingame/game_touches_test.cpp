/*
 * Checks that keys and fingers end up in the right lane. Posted events reach GameTouches when a
 * frame begins; InputDatas, opened on a Source over those touches, sorts them into four lane
 * results when Collect runs. A posted event therefore needs Step and then Collect before Lanes()
 * can show it, and the lane area has to be set first.
 */
#include "features/ingame/screens/game_touches.h"

#include "foundation/screen/screen_area.h"
#include "tests/support/touch_test.h"

namespace Program::View {
namespace {

using Engine::InputEvent;
using Engine::Key;
using Engine::Vector2;
using Kind = InputEvent::Kind;

/// The play's fingers as the play's rules sort them into lanes.
class GameTouchesTest : public TouchTest {
protected:
    // The scene must exist before the component can be looked up, and the component before the
    // rules are opened on it.
    GameTouchesTest() {
        Show(R"(<Node name="input"><GameTouches/></Node>)");
        touches = On<GameTouches>("input");
        inputs->Open(MakeRef<GameTouches::Source>(touches));
    }
    // Closes the rules while the touches they read from still exist; the base class is torn down
    // after this.
    ~GameTouchesTest() override { inputs->Close(); }

    // Reads the area back from the touches and passes it on, so that the touches and the rules
    // divide the same rectangle into lanes.
    void Area(Vector2 lowerLeft, Vector2 upperRight) {
        touches->SetLaneArea(lowerLeft, upperRight);
        const Vector2 min = touches->LaneAreaMin(), max = touches->LaneAreaMax();
        inputs->OnResize({min.x, min.y}, {max.x, max.y});
    }
    /// The rules' pass over the frame that has just begun.
    void Collect() { inputs->OnUpdate(elapsed += FrameSeconds); }
    /// The lanes in which something began in this frame, and those in which something ended.
    std::pair<std::string, std::string> Lanes() const {
        // Lanes are listed by digit in rising order, so starts in lanes 1 and 3 read "13" and a
        // quiet frame gives two empty strings.
        std::string started, ended;
        for (int lane = 0; lane < 4; ++lane) {
            if (inputs->CurrentFrameInputResult()[lane].start) started += char('0' + lane);
            if (inputs->CurrentFrameInputResult()[lane].end) ended += char('0' + lane);
        }
        return {started, ended};
    }
    static std::string Digit(int lane) { return std::string(1, char('0' + lane)); }

    Handle<GameTouches> touches;
    Ref<InGame::InputDatas> inputs = MakeRef<InGame::InputDatas>();
    // The running time given to the rules, which grows by one frame with each Collect.
    double elapsed = 0;
};

TEST_F(GameTouchesTest, EachLaneKeyLandsInItsOwnLaneWhereverTheLanesAre) {
    const Vector2 screen = Extension::Lumo3D::LumoExtension::ScreenSize();
    struct Case {
        Vector2 lowerLeft, upperRight;
    };
    // The whole screen, its middle half, a narrow strip at its right edge, a sliver.
    const Case cases[] = {{{0, 0}, screen},
                          {screen * 0.25f, screen * 0.75f},
                          {{screen.x * 0.9f, 0}, screen},
                          {{3, 7}, {11, 9}}};
    for (const Case& area : cases) {
        Area(area.lowerLeft, area.upperRight);
        for (int lane = 0; lane < 4; ++lane) {
            SCOPED_TRACE(testing::Message() << "area from x " << area.lowerLeft.x << ", lane " << lane);
            Engine::Input::Post({.kind = Kind::KeyDown, .key = GameTouches::VirtualChannelKey[lane]});
            // The release is posted in the same frame as the press, yet the tap must not be lost:
            // the first frame shows the start, the second the end and the third nothing.
            Engine::Input::Post({.kind = Kind::KeyUp, .key = GameTouches::VirtualChannelKey[lane]});
            Step();
            Collect();
            EXPECT_EQ(Lanes(), std::make_pair(Digit(lane), std::string()));
            Step();
            Collect();
            EXPECT_EQ(Lanes(), std::make_pair(std::string(), Digit(lane)));
            Step();
            Collect();
            EXPECT_EQ(Lanes(), std::make_pair(std::string(), std::string()));
        }
    }
}

TEST_F(GameTouchesTest, HeldKeysHoldTheirLanesAndPlayChords) {
    Area({0, 0}, Extension::Lumo3D::LumoExtension::ScreenSize());
    Engine::Input::Post({.kind = Kind::KeyDown, .key = Key::F});
    Engine::Input::Post({.kind = Kind::KeyDown, .key = Key::K});
    Step();
    Collect();
    EXPECT_EQ(Lanes().first, "13");
    // Ten frames pass without a new event, to show that a held key stays pressed and need not be
    // sent again.
    for (int i = 0; i < 10; ++i) {
        Step();
        Collect();
    }
    EXPECT_TRUE(inputs->CurrentFrameInputResult()[1].press);
    EXPECT_TRUE(inputs->CurrentFrameInputResult()[3].press);
    Engine::Input::Post({.kind = Kind::KeyUp, .key = Key::F});
    Step();
    Collect();
    // Releasing F ends lane 1 alone; K goes on holding lane 3.
    EXPECT_EQ(Lanes(), std::make_pair(std::string(), std::string("1")));
    EXPECT_TRUE(inputs->CurrentFrameInputResult()[3].press);
    // Any other key plays nothing.
    Engine::Input::Post({.kind = Kind::KeyDown, .key = Key::A});
    Step();
    Collect();
    EXPECT_EQ(Lanes().first, "");
}

TEST_F(GameTouchesTest, AFingerKeepsTheLaneItBeganInAndEndsWhenLifted) {
    // The screen's middle, where the finger lands, is in the middle of lane 1.
    const Vector2 middle = Extension::Lumo3D::LumoExtension::ScreenSize() * 0.5f;
    // The area is 400 wide, so a lane is 100. Measured from the middle, lane 0 spans -150 to -50
    // and lane 1 spans -50 to 50, which puts the finger at 0 in the middle of lane 1.
    Area({middle.x - 150, middle.y - 500}, {middle.x + 250, middle.y + 500});
    Down({0, 0});
    Collect();
    EXPECT_EQ(Lanes().first, "1");
    // Its graphics position counts from the play area's middle, where it is.
    ASSERT_EQ(touches->PlayTouches().Count(), 1);
    // The lane area's own centre lies 50 to the right of the finger, so a value near 0 shows that
    // graphics positions do not count from the lane area.
    EXPECT_NEAR(touches->PlayTouches()[0]->graphicsPosition.x, 0, 1);
    EXPECT_NEAR(touches->PlayTouches()[0]->graphicsPosition.y, 0, 1);
    // At 300 the finger is beyond the area's right edge at 250, having crossed lanes 2 and 3, but
    // it still counts for lane 1.
    MoveTo({300, 0});
    Collect();
    EXPECT_TRUE(inputs->CurrentFrameInputResult()[1].press);
    EXPECT_FALSE(inputs->CurrentFrameInputResult()[2].exist);
    EXPECT_FALSE(inputs->CurrentFrameInputResult()[3].exist);
    Up();
    Collect();
    EXPECT_EQ(Lanes().second, "1");
    Step();
    Collect();
    // The lifted finger is reported for the frame of its end and is gone from the list in the
    // next.
    EXPECT_TRUE(touches->PlayTouches().IsEmpty());
}

}
}
