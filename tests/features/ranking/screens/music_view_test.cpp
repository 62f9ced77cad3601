#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "features/ranking/screens/briefing/music_view.h"
#include "tests/support/app_test.h"

namespace Program::View::Content::Ranking::Briefing {
namespace {

class MusicViewTest : public AppTest {
protected:
    Handle<MusicView> Place() {
        const Handle<MusicView> view = Load<MusicView>(R"(<Use template="ranking/briefing/music_view"/>)", PageRoot());
        List<std::optional<MusicSlotView::ViewData>> datas;
        for (int number = 1; number <= 7; ++number) datas.Add(MusicSlotView::ViewData{.Number = number});
        view->SetView(datas);
        return view;
    }
    /// The slot whose row sits where the first slot stood before the spin, which is the window's middle row; -1 when
    /// none does.
    static int Centred(const Handle<MusicView>& view, float startY) {
        const Handle<Engine::Node> contents = view->GetNode()->Find("window/contents");
        const float contentsY = contents->GetTransform()->AnchoredPosition().y;
        for (int i = 0; i < 10; ++i) {
            const Handle<Engine::Node> slot = contents->Find(Format("slot{0}", i));
            if (std::abs(slot->GetTransform()->AnchoredPosition().y + contentsY - startY) < 1) {
                return slot->GetComponent<MusicSlotView>()->Index();
            }
        }
        return -1;
    }
};

TEST_F(MusicViewTest, TheRouletteStopsOnTheDrawnSongInTheMiddleRowAtAnyFrameRate) {
    Start();
    for (const float frame : {1 / 60.0f, 1 / 24.0f, 1 / 144.0f, 1 / 3.0f}) {
        for (int pick : {0, 3, 4, 6}) {
            const Handle<MusicView> view = Place();
            const float startY = view->ContentsY();
            view->SetPick(pick);
            view->PlayRoulette();
            EXPECT_TRUE(view->IsPlaying());
            float seconds = 0;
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

TEST_F(MusicViewTest, APickThatNoSlotHoldsSpinsOnUntilStoppedAndTheStripMakesNothingNew) {
    Start();
    const Handle<MusicView> view = Place();
    view->SetPick(42);
    view->PlayRoulette();
    const int children = view->GetNode()->Find("window/contents")->ChildCount();
    StepSeconds(8);
    EXPECT_TRUE(view->IsPlaying());
    EXPECT_EQ(view->GetNode()->Find("window/contents")->ChildCount(), children);
    view->PlayRoulette();
    EXPECT_TRUE(view->IsPlaying());
}

}
}
