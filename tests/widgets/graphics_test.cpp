/*
 * Covers four separate helpers: a colour shared by a group of graphics, an animated move between
 * two nodes, canvases that get their camera from a manager, and the splitting of a matrix. The
 * scene tests load markup, let frames pass and then compare component state. The matrix test needs
 * no scene and compares numbers alone.
 */
#include "engine/ui/image.h"
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/graphics/group_color.h"
#include "widgets/toolkit/graphics/managed_canvas.h"
#include "widgets/toolkit/graphics/matrix_extension.h"
#include "widgets/toolkit/graphics/move_animator.h"

namespace Extension::Lumo3D::UI {
namespace {

using GraphicsTest = WidgetTest;

TEST_F(GraphicsTest, AGroupColourReachesItsTargetsInTheLateFrame) {
    const auto group = Load<GroupColor>(R"(
        <Node name="group">
          <GroupColor targets="a, b" color="pink"/>
          <Image name="a"/><Image name="b" color="teal"/>
        </Node>)");
    const auto b = group->GetNode()->Find("b")->GetComponent<Image>();
    // The group's colour arrives during the frame, so one has to pass before the teal of b is
    // replaced.
    Step();
    EXPECT_EQ(b->GetColor(), Color::Parse("pink").value());

    // White marks the target, so a repaint would show. Setting the colour the group already has
    // doesn't repaint it.
    b->SetColor(Color::White());
    group->SetColor(Color::Parse("pink").value());
    EXPECT_EQ(b->GetColor(), Color::White());
    // ApplyColor pushes the colour out even when it hasn't changed.
    group->ApplyColor(Color::Parse("pink").value());
    EXPECT_EQ(b->GetColor(), Color::Parse("pink").value());

    group->SetAlphaOnly(true);
    b->SetColor(Color(0, 0, 1, 1));
    // This colour is new, so it reaches the target without a frame. With alpha only, the blue
    // stays and just 0.5 is taken over.
    group->SetColor(Color(1, 1, 1, 0.5f));
    EXPECT_EQ(b->GetColor(), Color(0, 0, 1, 0.5f));
}

TEST_F(GraphicsTest, AMoveWaitsForItsDelayAndEndsOnce) {
    const auto mover = Load<MoveAnimator>(R"(
        <Node name="stage">
          <Node name="obj"><MoveAnimator source="../from" destination="../to" duration="1" delay="0.5"/></Node>
          <Node name="from" at="0 0"/><Node name="to" at="100 -50"/>
        </Node>)");
    int ends = 0;
    mover->SetPlayEndHandler([&ends] { ++ends; });
    // Half a second goes to the delay and half to the move, so a move of one second is half way,
    // at x = 50.
    StepSeconds(1);
    EXPECT_NEAR(mover->Placement().AnchoredPosition().x, 50, 2);
    // Two seconds have passed and the move ended at 1.5, so the position must be exact and the
    // handler must not have run again.
    StepSeconds(1);
    EXPECT_EQ(mover->Placement().AnchoredPosition(), Vector2(100, -50));
    EXPECT_FALSE(mover->IsPlaying());
    EXPECT_EQ(ends, 1);

    mover->ResetPositions();
    EXPECT_EQ(mover->Placement().AnchoredPosition(), Vector2(0, 0));
    mover->SetDestination(nullptr);
    // With no destination there is nothing to play, so the request doesn't take hold.
    mover->SetIsPlaying(true);
    EXPECT_FALSE(mover->IsPlaying());
}

TEST_F(GraphicsTest, CanvasesTakeTheManagersCameras) {
    const auto root = Load(R"(
        <Node name="root">
          <ManagedCanvasManager mainCamera="main" foremostCamera="front"/>
          <Camera name="main"/><Camera name="front" depth="5"/>
          <Node name="ui"><Canvas renderMode="Overlay"/><ManagedCanvas mode="Foremost"/></Node>
        </Node>)");
    Step();
    const auto canvas = root->Find("ui")->GetComponent<Canvas>();
    // The canvas was written as Overlay; setup turns it to camera rendering and, for the Foremost
    // mode, gives it the manager's foremost camera.
    root->Find("ui")->GetComponent<ManagedCanvas>()->Setup();
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::Camera);
    EXPECT_EQ(canvas->WorldCamera(), root->Find("front")->GetComponent<Camera>());

    const auto manager = ManagedCanvasManager::Instance();
    // Stops the test here, since the next lines use the manager directly.
    ASSERT_TRUE(manager);
    manager->SetEnableForemostCamera(false);
    EXPECT_FALSE(manager->EnableForemostCamera());
    // The manager sits on the root, so it goes too, and Instance() must then be empty rather than
    // keep the old one.
    root->DestroyNow();
    EXPECT_FALSE(ManagedCanvasManager::Instance());
}

TEST_F(GraphicsTest, AMatrixComesApartIntoItsParts) {
    const Quaternion turn = Quaternion::Euler(0, 0, 30);
    // The uneven scale tells the axes apart, and the turn mixes x and y. The first column is 2 *
    // (cos 30, sin 30), about (1.73, 1), whose length is again 2.
    const Matrix4x4 m = Matrix4x4::Compose({1, 2, 3}, turn, {2, 3, 4});
    const Vector3 scale = MatrixExtension::GetScale(m);
    EXPECT_FLOAT_EQ(scale.x, 2);
    EXPECT_FLOAT_EQ(scale.y, 3);
    EXPECT_FLOAT_EQ(scale.z, 4);
    EXPECT_EQ(MatrixExtension::GetPosition(m), Vector3(1, 2, 3));
    // Returns a changed copy; m keeps its old position and serves as the reference below.
    const Matrix4x4 moved = MatrixExtension::SetPosition(m, {7, 8, 9});
    EXPECT_EQ(MatrixExtension::GetPosition(moved), Vector3(7, 8, 9));
    // The position is the fourth column, so the first three must stay bit for bit the same.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) EXPECT_EQ(moved(row, column), m(row, column));
    }
    EXPECT_EQ(moved(3, 3), m(3, 3));
    const Quaternion rotation = MatrixExtension::GetRotation(m);
    // Compares the effect on an axis, because a quaternion and its negative are the same rotation
    // and comparing components could fail for no reason.
    const Vector3 right = rotation * Vector3(1, 0, 0), expected = turn * Vector3(1, 0, 0);
    EXPECT_NEAR(right.x, expected.x, 1e-5);
    EXPECT_NEAR(right.y, expected.y, 1e-5);
}

}
}
