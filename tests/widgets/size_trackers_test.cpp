/*
 * Checks two widgets that place themselves in their parent by a progress value: one sets its own
 * width, the other its anchor. Both tests count change events in a local variable and compare the
 * placement with shares of the parent's width.
 */
#include "widgets/toolkit/layout/size_trackers.h"

#include "tests/widgets/widget_test.h"

namespace Extension::Lumo3D::UI {
namespace {

using SizeTrackersTest = WidgetTest;

TEST_F(SizeTrackersTest, ASizeTrackerTakesItsShareOfTheParentWhateverItsAnchors) {
    const auto tracker = Load<UISizeTracker>(R"(
        <Node name="gauge" size="400 100">
          <Node name="bar" anchor="0.4 0 0.6 1"><UISizeTracker><axisOption useHorizontal="true"/></UISizeTracker></Node>
        </Node>)");
    int changes = 0;
    tracker->OnSizeChanged().Add([count = &changes](const Handle<UISizeTracker>&) { ++*count; });
    tracker->SetProgressX(0.5f);
    // Half of 400 is 200. The anchors already span 0.2 of the parent, which is 80, so the size
    // delta makes up the other 120.
    EXPECT_FLOAT_EQ(tracker->Placement().SizeDelta().x, 120);
    EXPECT_FLOAT_EQ(tracker->Placement().Width(), 200);
    EXPECT_EQ(changes, 1);

    // Its own change of size does not come back to it; a change by others does.
    tracker->Placement().SetSizeDelta({10, 0});
    // A delta of 10 would leave a width of 90; the tracker puts 200 back before the call returns,
    // and that counts as one more event.
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(tracker->Placement().Width(), 200);

    tracker->GetNode()->SetParent({});
    // Without a parent there is nothing to take a share of, so no event is raised.
    tracker->SetProgressX(0.25f);
    EXPECT_EQ(changes, 2);
}

TEST_F(SizeTrackersTest, AStretchTrackerMovesItsAnchorAcrossTheWidenedParent) {
    const auto tracker = Load<UIStretchTracker>(R"(
        <Node name="track" size="500 100">
          <Node name="marker" size="20" at="7 7"><UIStretchTracker><axisOption useVertical="false"/></UIStretchTracker></Node>
        </Node>)");
    int changes = 0;
    tracker->OnAnchorsChanged().Add([count = &changes](const Handle<UIStretchTracker>&) { ++*count; });
    struct Case {
        bool startLeft;
        float progress, left, anchor;
    };
    // A left margin of 50 widens the area by 50 / 500 = 0.1, so it runs from -0.1 to 1. Progress 0
    // then gives -0.1 from the left and 1 from the right; without the margin, 0.25 gives 0.25 and
    // 0.75.
    const Case cases[] = {{false, 0.25f, 0, 0.75f}, {true, 0.25f, 0, 0.25f}, {false, 0, 50, 1}, {true, 0, 50, -0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        tracker->SetMargin({.left = c.left});
        tracker->SetIsStartLeft(c.startLeft);
        tracker->SetProgressX(c.progress);
        EXPECT_FLOAT_EQ(tracker->Area().left, -c.left / 500);
        EXPECT_FLOAT_EQ(tracker->Placement().AnchorMin().x, c.anchor);
        EXPECT_FLOAT_EQ(tracker->Placement().AnchorMax().x, c.anchor);
        // x is cleared so that the anchor alone places the marker, while y keeps its 7 because the
        // vertical axis is off.
        EXPECT_EQ(tracker->Placement().AnchoredPosition(), Vector2(0, 7));
        EXPECT_EQ(tracker->AnchorsRate().x, c.anchor);
    }
    // The anchor differs from case to case, so at least four events are due; the setters called
    // before SetProgressX() may raise more.
    EXPECT_GE(changes, 4);
}

}
}
