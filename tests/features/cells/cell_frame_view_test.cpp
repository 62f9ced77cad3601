/*
 * Fills five cell frames, four plain and one inside a button, and lays them in a row for a
 * screenshot. The plain ones take their data directly, the last through the button component on
 * its parent node. The checks then read the level label, tap the button and clear a frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_frame_view.h"
#include "tests/support/app_test.h"

namespace Program::View::Content::Common {
namespace {

using Model::Domain::Type::CellGradeType;
using Model::Domain::Type::FamilyType;

class CellFrameViewTest : public AppTest {};

TEST_F(CellFrameViewTest, AFrameShowsItsGradeFamilyAndLevelClearsToNothingAndCanBeTouched) {
    Start();
    List<Handle<CellFrameView>> frames;
    const std::array<FamilyType, 5> families{FamilyType::Health, FamilyType::Score, FamilyType::Convert,
                                             FamilyType::Lucky, FamilyType::Bonus};
    for (int grade = 0; grade < 5; ++grade) {
        // The last one is the frame that can be touched, around the same frame.
        const Handle<CellFrameView> frame =
            grade < 4 ? Load<CellFrameView>(R"(<Use template="cells/cell_frame"/>)", PageRoot())
                      : Load<CellFrameView>(R"(<Use template="cells/cell_frame_button"/>)", PageRoot());
        // Load hands back the frame inside the button, so its parent is the node to move and to
        // ask for the button component.
        const Handle<Engine::Node> root = grade < 4 ? frame->GetNode() : frame->GetNode()->Parent();
        root->GetTransform()->SetAnchoredPosition({-400.0f + 200 * grade, 0});
        // The levels come out as 1, 4, 7 and 10 for the plain frames and -1 for the button.
        const CellFrameView::ViewData data{.GradeType = static_cast<CellGradeType>(grade),
                                           .FamilyType = families[grade],
                                           .Level = grade == 4 ? -1 : 3 * grade + 1};
        if (grade < 4) {
            frame->SetView(&data);
        } else {
            root->GetComponent<CellFrameButtonView>()->SetView(&data);
        }
        frames.Add(frame);
    }
    Step();
    const auto level = [](const Handle<CellFrameView>& frame) {
        return frame->GetNode()->Find("level/text")->GetComponent<Engine::Text>();
    };
    EXPECT_EQ(level(frames[2])->GetText(), "Lv 7");
    // A level of -1 is none to show.
    EXPECT_FALSE(level(frames[4])->GetNode()->IsActiveInHierarchy());
    game.Shot("cell_frames");
    // The handler holds its own share of the counter, so the count stays valid for as long as the
    // handler is bound.
    const auto touches = std::make_shared<int>(0);
    frames[4]->GetNode()->Parent()->GetComponent<CellFrameButtonView>()->BindEvent(CellFrameButtonView::Event::Touch,
                                                                                 [touches] { ++*touches; });
    game.Tap("cellFrameButton");
    Step();
    EXPECT_EQ(*touches, 1);
    // This frame was given level 1; null data must hide its label at once, as no Step follows.
    frames[0]->SetView(nullptr);
    EXPECT_FALSE(level(frames[0])->GetNode()->IsActiveInHierarchy());
}

}
}
