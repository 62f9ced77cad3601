/*
 * Checks how a filled bar turns its fill amount into a cut quad, and where it puts the tail that
 * follows the edge. Each case sets the properties, asks for the mesh and then reads the vertices,
 * the computed fill or the tail's node. The bars share one helper, so the expected numbers derive
 * from a 200 by 20 rectangle and a UV range of 0 to 0.5, except where a test sets its own size.
 */
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/images/optimized_filled_image.h"

namespace Extension::Lumo3D::UI {
namespace {

using GaugeTest = WidgetTest;

/// A horizontal bar 200 by 20 on a sprite that fills the lower left quarter of its texture.
Handle<Gauge> MakeBar(const Ref<Sprite>& sprite) {
    auto gauge = Node::Create("bar")->AddComponent<Gauge>();
    gauge->Placement().SetSizeDelta({200, 20});
    gauge->SetType(ImageType::Filled);
    gauge->SetSprite(sprite);
    return gauge;
}

// The vertices run left top, right top, left bottom, right bottom, so 2 and 1 are the minimum and
// maximum corners. The mesh must not be empty.
Rect PositionsOf(const Mesh& mesh) { return Rect::FromMinMax(mesh.vertices[2].position, mesh.vertices[1].position); }
Rect UvsOf(const Mesh& mesh) { return Rect::FromMinMax(mesh.vertices[2].uv0, mesh.vertices[1].uv0); }

TEST_F(GaugeTest, TheBarIsCutWithItsTexture) {
    const auto gauge = MakeBar(MakeSprite({40, 40}));
    struct Case {
        float fill;
        int origin;
        Rect position, uv;
    };
    // Position and UV are cut by the same share. A quarter of 200 is 50 and a quarter of 0.5 is
    // 0.125. Origin 1 fills from the right, so the bar starts at 100 - 50 = 50 and its UV at 0.5 -
    // 0.125 = 0.375.
    const Case cases[] = {
        {1, 0, {-100, -10, 200, 20}, {0, 0, 0.5f, 0.5f}},
        {0.25f, 0, {-100, -10, 50, 20}, {0, 0, 0.125f, 0.5f}},
        {0.25f, 1, {50, -10, 50, 20}, {0.375f, 0, 0.125f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        gauge->SetFillAmount(c.fill);
        gauge->SetFillOrigin(c.origin);
        const Mesh& mesh = gauge->CurrentMesh();
        ASSERT_EQ(mesh.VertexCount(), 4);
        EXPECT_EQ(PositionsOf(mesh), c.position);
        EXPECT_EQ(UvsOf(mesh), c.uv);
        EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    }
    // An empty bar yields no vertices at all, not a quad of zero width.
    gauge->SetFillAmount(0);
    EXPECT_TRUE(gauge->CurrentMesh().IsEmpty());
}

TEST_F(GaugeTest, TheFillRunsBetweenTheBordersAndSnaps) {
    const auto gauge = MakeBar(MakeSprite({40, 40}));
    gauge->SetBorderMin({20, 0});
    gauge->SetBorderMax({30, 0});
    // The borders leave 200 - 20 - 30 = 150 units. Half of that is 75, plus the 20 in front makes
    // 95, and 95 / 200 = 0.475.
    gauge->SetFillAmount(0.5f);
    // The mesh itself is dropped here; it is requested so that Fill() is read after the new
    // settings were worked through.
    gauge->CurrentMesh();
    EXPECT_FLOAT_EQ(gauge->Fill().Ratio(), 0.475f);
    EXPECT_EQ(gauge->Fill().Range(), 200);

    gauge->SetBorderMin({});
    gauge->SetBorderMax({});
    gauge->SetFillAmount(0.4567f);
    // Snapping goes to whole units: 0.4567 * 200 = 91.34 becomes 91, and 91 / 200 = 0.455.
    gauge->SetPixelPerfect(true);
    gauge->CurrentMesh();
    EXPECT_FLOAT_EQ(gauge->Fill().Ratio(), 0.455f);

    // A fill of 1 draws the whole bar, whatever the borders.
    gauge->SetBorderMin({50, 0});
    gauge->SetFillAmount(1);
    EXPECT_EQ(PositionsOf(gauge->CurrentMesh()).width, 200);
}

TEST_F(GaugeTest, TheTailRidesOnTheEdgeWhileTheBarIsPartlyFull) {
    const auto gauge = MakeBar(MakeSprite({40, 40}));
    gauge->Placement().SetSizeDelta({100, 20});
    const auto tail = Node::Create("tail", gauge->GetNode())->GetTransform();
    gauge->SetTail(tail);
    gauge->SetTailOffsetMin(5);
    gauge->SetTailOffsetMax(10);
    struct Case {
        float fill;
        bool always, alwaysAtEnd, shown;
        float x;
    };
    // On a bar 100 wide the offsets keep the tail between 5 and 100 - 10 = 90, so 0.02 gives 5
    // instead of 2, and 0.99 gives 90 instead of 99. At exactly 0 or 1 the tail hides unless the
    // matching flag holds it.
    const Case cases[] = {
        {0, false, false, false, 0},    {0, true, false, true, 5},       {0.02f, false, false, true, 5},
        {0.5f, false, false, true, 50}, {0.99f, false, false, true, 90}, {1, false, false, false, 90},
        {1, false, true, true, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        gauge->SetFillAmount(c.fill);
        gauge->SetAlwaysShowTail(c.always);
        gauge->SetAlwaysShowTailEnd(c.alwaysAtEnd);
        gauge->CurrentMesh();
        Step();
        EXPECT_EQ(tail->GetNode()->IsActiveSelf(), c.shown);
        // The x of a hidden row is only a filler and isn't compared.
        if (c.shown) EXPECT_FLOAT_EQ(tail->AnchoredPosition().x, c.x);
    }
}

TEST_F(GaugeTest, ARadialFillIsThePlainImages) {
    const auto gauge = MakeBar(MakeSprite({40, 40}));
    gauge->SetFillMethod(FillMethod::Radial360);
    gauge->SetFillAmount(0.5f);
    // The cut bar has four vertices, so more than four shows that a radial fill takes another
    // path.
    EXPECT_GT(gauge->CurrentMesh().VertexCount(), 4);
}

TEST_F(GaugeTest, AFileGivesTheImagesFill) {
    const auto gauge = Load<OptimizedFilledImage>(
        R"(<OptimizedFilledImage name="bar" size="100 10" sprite="kit/round_8" type="Filled" fillAmount="0.3"/>)");
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.3f);
}

}
}
