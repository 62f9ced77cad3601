/*
 * Spins the song roulette of a match briefing and checks where it stops and what can be seen while
 * it turns. Place builds a view with numbered songs; SetPick then names the song to stop on, and
 * PlayRoulette starts the spin. Two helpers read the result from the nodes' positions: Centred
 * tells which song stands in the middle row, RowsInSight which numbers the window shows. The
 * contents' height has to be noted before the spin, since Centred measures against it.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/text.h"
#include "features/ranking/screens/briefing/music_view.h"
#include "tests/support/app_test.h"

namespace Program::View::Content::Ranking::Briefing {
namespace {

class MusicViewTest : public AppTest {
protected:
    Handle<MusicView> Place(int songs = 7) {
        const Handle<MusicView> view = Load<MusicView>(R"(<Use template="ranking/briefing/music_view"/>)", PageRoot());
        List<std::optional<MusicSlotView::ViewData>> datas;
        // Song numbers start at 1 while picks and slot indexes start at 0, so pick 3 is the song
        // numbered 4.
        for (int number = 1; number <= songs; ++number) datas.Add(MusicSlotView::ViewData{.Number = number});
        view->SetView(datas);
        return view;
    }
    /// The numbers of the rows that can be seen in the window, top first, and "?" for a row that shows no song.
    static std::string RowsInSight(const Handle<MusicView>& view) {
        const Handle<Engine::Node> window = view->GetNode()->Find("window");
        const Engine::Rect seen = Engine::HitTest::ScreenRect(*window->GetTransform());
        List<std::pair<float, std::string>> rows;
        for (int i = 0; i < 10; ++i) {
            const Handle<Engine::Node> slot = window->Find(Format("contents/slot{0}", i));
            if (!slot->IsActiveInHierarchy()) continue;
            const Engine::Rect rect = Engine::HitTest::ScreenRect(*slot->GetTransform());
            // A row that reaches into the window by no more than one unit is left out, so a
            // neighbour merely touching the edge does not count as seen.
            if (rect.YMax() <= seen.YMin() + 1 || rect.YMin() >= seen.YMax() - 1) continue;
            rows.Add({rect.YMin(), slot->Find("number/text")->GetComponent<Engine::Text>()->GetText()});
        }
        // Screen y grows upwards, so sorting from the largest y down puts the top row first.
        rows.Sort([](const auto& a, const auto& b) { return a.first > b.first; });
        std::string numbers;
        for (const auto& [y, number] : rows) numbers += (numbers.empty() ? "" : " ") + number;
        return numbers;
    }
    /// The slot whose row sits where the first slot stood before the spin, which is the window's middle row; -1 when
    /// none does.
    static int Centred(const Handle<MusicView>& view, float startY) {
        const Handle<Engine::Node> contents = view->GetNode()->Find("window/contents");
        const float contentsY = contents->GetTransform()->AnchoredPosition().y;
        for (int i = 0; i < 10; ++i) {
            const Handle<Engine::Node> slot = contents->Find(Format("slot{0}", i));
            if (std::abs(slot->GetTransform()->AnchoredPosition().y + contentsY - startY) < 1) {
                // Returns the index of the song the slot holds, not the slot's own place i,
                // because with a short list several slots hold the same song.
                return slot->GetComponent<MusicSlotView>()->Index();
            }
        }
        return -1;
    }
};

TEST_F(MusicViewTest, TheRouletteStopsOnTheDrawnSongInTheMiddleRowAtAnyFrameRate) {
    Start();
    // The frame lengths go from 1/144 of a second to a third of one. With the long one the strip
    // moves far in a single step and must still come to rest on the pick.
    for (const float frame : {1 / 60.0f, 1 / 24.0f, 1 / 144.0f, 1 / 3.0f}) {
        for (int pick : {0, 3, 4, 6}) {
            const Handle<MusicView> view = Place();
            const float startY = view->ContentsY();
            view->SetPick(pick);
            view->PlayRoulette();
            EXPECT_TRUE(view->IsPlaying());
            float seconds = 0;
            // The 20 second limit turns a spin that never ends into a failed check instead of an
            // endless loop.
            while (view->IsPlaying() && seconds < 20) {
                Engine::World::Step(frame, false);
                seconds += frame;
            }
            EXPECT_FALSE(view->IsPlaying()) << pick;
            EXPECT_EQ(Centred(view, startY), pick) << "pick " << pick << " at " << 1 / frame << " frames a second";
            view->GetNode()->Destroy();
        }
    }
}

// The reel holds the period's songs and nothing else: wherever it stops, the rows around the drawn song are songs too,
// the last one followed by the first, and a list too short to fill the window goes round in whole rounds.
TEST_F(MusicViewTest, EveryRowInTheWindowIsASongOfTheListWhereverTheRouletteStops) {
    Start();
    struct Case {
        int songs;
        int pick;
        const char* rows;
    };
    // Rows are listed from the top, with the following song above the drawn one and the preceding
    // song below. Pick 6 of 7 songs is number 7, with 1 above it, as the list starts over, and 6
    // below: "1 7 6". With two songs the same neighbour stands on both sides, and a single song
    // fills all three rows.
    for (const Case& c : {Case{7, 6, "1 7 6"}, Case{7, 0, "2 1 7"}, Case{7, 3, "5 4 3"}, Case{10, 9, "1 10 9"},
                          Case{2, 1, "1 2 1"}, Case{1, 0, "1 1 1"}, Case{3, 2, "1 3 2"}}) {
        const Handle<MusicView> view = Place(c.songs);
        const float startY = view->ContentsY();
        view->SetPick(c.pick);
        view->PlayRoulette();
        for (int step = 0; step < 600 && view->IsPlaying(); ++step) {
            Engine::World::Step(1 / 60.0f, false);
            // Looked at after each frame, so a row without a song is caught during the spin and
            // not just at rest.
            EXPECT_EQ(RowsInSight(view).find('?'), std::string::npos) << c.songs << " songs: " << RowsInSight(view);
        }
        EXPECT_FALSE(view->IsPlaying());
        EXPECT_EQ(Centred(view, startY), c.pick) << c.songs << " songs";
        EXPECT_EQ(RowsInSight(view), c.rows) << c.songs << " songs, pick " << c.pick;
        view->GetNode()->Destroy();
    }
}

TEST_F(MusicViewTest, APickThatNoSlotHoldsSpinsOnUntilStoppedAndTheStripMakesNothingNew) {
    Start();
    const Handle<MusicView> view = Place();
    // The seven songs have indexes 0 to 6, so no slot can match 42 and the reel has nowhere to
    // stop.
    view->SetPick(42);
    view->PlayRoulette();
    const int children = view->GetNode()->Find("window/contents")->ChildCount();
    StepSeconds(8);
    EXPECT_TRUE(view->IsPlaying());
    // The strip still has the children counted at the start of the spin, so after eight seconds of
    // turning no rows have been added.
    EXPECT_EQ(view->GetNode()->Find("window/contents")->ChildCount(), children);
    // Starting again during a spin must leave the roulette playing.
    view->PlayRoulette();
    EXPECT_TRUE(view->IsPlaying());
}

}
}
