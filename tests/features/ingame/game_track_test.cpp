/*
 * Runs a real play with a track on top and checks where the note objects stand as song time
 * passes. Open, from the fixture, sets up the chart and OpenTrack hangs a track on that play's
 * data, so they are called in this order. TrackTo then runs frame after frame, and the tests read
 * the pools' used lists. A note falls 1000 units in one second, which makes the expected heights
 * easy to work out.
 */
#include "features/ingame/screens/track/game_track.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/scene/world.h"
#include "play/chart/note_datas.h"
#include "play/session/time_controller.h"
#include "tests/play/play_fixture.h"

namespace Program::View::Content::InGame {
namespace {

using namespace ::Program::InGame;
using ::Program::InGame::Testing::PlayFixture;

/// A track 800 wide and 1000 tall, the play's own height, on a play whose notes fall in a second.
class GameTrackTest : public PlayFixture {
protected:
    // The track is closed before the world that holds its nodes, and both go before the base class
    // lets go of the play. A test may end without a track, hence the check.
    ~GameTrackTest() override {
        if (track) track->Close();
        Engine::World::Close();
    }
    void OpenTrack() {
        track = Engine::Template::Parse(R"(<Node size="800 1000"><GameTrack isNormalizedBeat="true"/>
              <Node name="poolNote" stretch="all"><GameObjectPool size="8"/>
                <Use template="prefab/Ingame/Note" name="itemTemplate" active="false"/></Node>
              <Node name="poolEffectBeat" stretch="all"><GameObjectPool size="8"/>
                <Use template="prefab/Ingame/Beat" name="itemTemplate" active="false"/></Node>
              <Node name="poolEffectBreak" stretch="all"><GameObjectPool size="2"/>
                <Use template="prefab/Ingame/Break" name="itemTemplate" active="false"/></Node>
              <Node name="poolEffectPressLongNote" stretch="all"><GameObjectPool size="2"/>
                <Use template="prefab/Ingame/PressLong" name="itemTemplate" active="false"/></Node>
            </Node>)", "track.xml")->Instantiate()->GetComponent<GameTrack>();
        // Runs the new nodes through one frame of the world before the track is opened on the
        // play's data.
        Engine::World::Step(1 / 60.0f, false);
        track->Open(player->DataManager());
    }
    /// One frame of the play with the track's late part.
    void TrackFrame() {
        // The order within a frame matters: the clock moves, the play updates, the track draws
        // from that result, and only then are the frame's data and touches reset for the next one.
        clock->Advance(TimeSpan(std::llround(FrameSeconds * TimeSpan::TicksPerSecond)));
        player->OnUpdate();
        track->OnUpdate(static_cast<float>(Data().Time()->Elapsed()));
        Data().InitFrame();
        touches->Forget();
    }
    // Adding half a frame stops at the frame nearest to the wanted second, so small rounding
    // errors in the elapsed time do not cost an extra frame.
    void TrackTo(double second) {
        while (Data().Time()->Elapsed() + FrameSeconds / 2 < second) TrackFrame();
    }
    /// The shown note objects of a lane, bottom first: their heights and positions.
    std::vector<Vector2> Shown(int lane) const {
        std::vector<Vector2> found;
        for (const auto& item : track->GetNode()->Find("poolNote")->GetComponent<Pool::GameObjectPool>()->UsedList()) {
            const Vector2 at = item->Position();
            if (std::abs(at.x - track->ChannelPosX(lane)) < 1) found.push_back(at);
        }
        // The used list is not in order of height, so the positions are sorted to let index 0 be
        // the lowest note.
        std::sort(found.begin(), found.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
        return found;
    }
    int UsedNotes() const {
        return track->GetNode()->Find("poolNote")->GetComponent<Pool::GameObjectPool>()->UsedList().Count();
    }
    Handle<GameTrack> track;
};

TEST_F(GameTrackTest, NotesFallFromTheTopToTheLineInTheirDropTime) {
    // Each note is given as its second and its lane; a third number, used in the tests below, is
    // its length in seconds.
    Open({{2.0, 1}, {2.5, 1}});
    OpenTrack();
    // Four lanes share the width of 800, 200 each, which puts their middles at -300, -100, 100 and
    // 300.
    EXPECT_EQ(track->ChannelPosX(0), -300);
    EXPECT_EQ(track->ChannelPosX(3), 300);
    TrackTo(1.5);
    // Half way down; the later note has just come in at the top.
    auto shown = Shown(1);
    ASSERT_EQ(shown.size(), 2u);
    // Half a second before its time the first note is 0.5 * 1000 = 500 above the line; the second
    // has a full second left and stands at 1000. The tolerance of 20 is 0.02 s of fall.
    EXPECT_NEAR(shown[0].y, 500, 20);
    EXPECT_NEAR(shown[1].y, 1000, 20);
    TrackTo(2.0);
    shown = Shown(1);
    ASSERT_FALSE(shown.empty());
    EXPECT_NEAR(shown[0].y, 0, 20);
}

TEST_F(GameTrackTest, AHeldLongNoteKeepsItsHeadOnTheLineAndShrinksToItsEnd) {
    Open({{2.0, 2, 1.0}});
    OpenTrack();
    TrackTo(1.5);
    // Keeps the note object itself, so that its height can be read again after the hold has begun.
    const auto note = track->GetNode()->Find("poolNote")->GetComponent<Pool::GameObjectPool>()->UsedList()[0].As<Pool::PoolItemNote>();
    EXPECT_EQ(note->Height(), 1000); // a second long at a second a track
    TrackTo(2.0);
    touches->Press(2);
    TrackTo(2.5);
    ASSERT_EQ(Shown(2).size(), 1u);
    EXPECT_EQ(Shown(2)[0].y, 0);
    // The note ends at 3.0, so at 2.5 half a second is left, which is 500 units.
    EXPECT_NEAR(note->Height(), 500, 20);
    const auto press = track->GetNode()->Find("poolEffectPressLongNote")->GetComponent<Pool::GameObjectPool>();
    ASSERT_EQ(press->UsedList().Count(), 1);
    EXPECT_EQ(press->UsedList()[0]->Position(), Vector2(track->ChannelPosX(2), 0));
    touches->Release(2);
    TrackTo(3.2);
    EXPECT_EQ(UsedNotes(), 0); // judged: every object is back in its pool
    EXPECT_EQ(press->UsedList().Count(), 0);
    EXPECT_TRUE(NoteAt(0)->IsHide());
}

TEST_F(GameTrackTest, ALongNoteMissedAtItsStartFallsOnBelowTheLineAtFullLength) {
    Open({{2.0, 0, 1.0}});
    OpenTrack();
    // Nobody presses, so 0.05 s after its time the head is about 50 below the line instead of
    // resting on it.
    TrackTo(2.05);
    const auto shown = Shown(0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LT(shown[0].y, 0);
    // A second after the note's end at 3.0 its object must have gone back to the pool without any
    // touch.
    TrackTo(4.0);
    EXPECT_EQ(UsedNotes(), 0);
}

}
}
