/*
 * Checks the meshes that several image components produce: a sprite outline stretched over a
 * rectangle, a window into a sprite, and a free quad with perspective weights. The tests create an
 * image in code, change its properties and compare the positions, UVs and indices of the mesh.
 * Sprites come from a helper that places them in the lower left quarter of a texture, so full
 * coverage means UVs from 0 to 0.5. A matcher that copies one quad to others is covered last.
 */
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/images/optimized_quad_poly_image.h"
#include "widgets/toolkit/images/optimized_rect_image.h"

namespace Extension::Lumo3D::UI {
namespace {

using OptimizedImagesTest = WidgetTest;

template <class T>
Handle<T> MakeImage(Vector2 size, const Ref<Sprite>& sprite) {
    auto image = Node::Create("image")->AddComponent<T>();
    image->Placement().SetSizeDelta(size);
    image->SetSprite(sprite);
    return image;
}

std::vector<Vector2> Positions(const Mesh& mesh) {
    std::vector<Vector2> positions;
    for (const auto& vertex : mesh.vertices) positions.push_back(vertex.position);
    return positions;
}

TEST_F(OptimizedImagesTest, TheOutlineIsStretchedOverTheRectangle) {
    const auto image = MakeImage<OptimizedImage>({300, 100}, MakeSprite({40, 20}));
    const Mesh& mesh = image->CurrentMesh();
    // The sprite's own 40 by 20 doesn't matter here: with a centred pivot the corners lie at half
    // of 300 and 100.
    EXPECT_EQ(Positions(mesh), (std::vector<Vector2>{{-150, 50}, {150, 50}, {-150, -50}, {150, -50}}));
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));

    // A pivot off the centre moves the rectangle, and the translator pins what lies beyond it.
    OptimizedImage::Translator translator;
    RectTransform& rect = image->Placement();
    rect.SetPivot({0, 0});
    // Works without a sprite, since the bounds come from the rectangle and its pivot alone.
    translator.Update(rect, nullptr);
    EXPECT_EQ(translator.min, Vector2(0, 0));
    EXPECT_EQ(translator.max, Vector2(300, 100));
    // The point lies beyond the outline on both axes, so x is held at the maximum of 300 and y at
    // the minimum of 0.
    EXPECT_EQ(translator.Translate({5, -5}), Vector2(300, 0));
}

TEST_F(OptimizedImagesTest, WithoutOverridingItDrawsLikeAPlainImage) {
    const auto sprite = MakeSprite({40, 20});
    const auto image = MakeImage<OptimizedImage>({300, 100}, sprite);
    // Kept for comparison: with the override off, a new sprite must not replace this data.
    const auto mesh = image->RuntimeData();
    image->SetOverrideRendering(false);
    image->SetSprite(MakeSprite({10, 10}));
    EXPECT_EQ(image->RuntimeData(), mesh);
    EXPECT_EQ(image->CurrentMesh().VertexCount(), 4);
    // The plain image walks round the quad, unlike the 0, 1, 2, 2, 1, 3 of the optimized one, so
    // the order tells which path drew it.
    EXPECT_EQ(image->CurrentMesh().indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST_F(OptimizedImagesTest, AnImageResizesItselfToANewSprite) {
    auto image = Node::Create("image")->AddComponent<OptimizedImage>();
    image->SetResizeAutomatically(true);
    // Stretched anchors would make the size depend on the parent. The resize draws the maximum
    // back to the minimum, so the size is the sprite's own.
    image->Placement().SetAnchors({0, 0}, {1, 1});
    image->SetSprite(MakeSprite({40, 20}));
    EXPECT_EQ(image->Placement().AnchorMax(), Vector2(0, 0));
    EXPECT_EQ(image->Placement().Size(), Vector2(40, 20));
}

TEST_F(OptimizedImagesTest, ARectImageShowsAWindowOfItsSprite) {
    // The sprite fills the lower left quarter of its texture: UV 0..0.5 on both axes.
    const auto image = MakeImage<OptimizedRectImage>({100, 100}, MakeSprite({40, 40}));
    EXPECT_EQ(image->CurrentUvRect(), Rect(0, 0, 0.5f, 0.5f));
    image->SetUvScale({2, 2});
    // Doubling the range about its centre of 0.25 gives a width of 1 that starts at 0.25 - 0.5 =
    // -0.25. The window may reach beyond the sprite.
    EXPECT_EQ(image->CurrentUvRect(), Rect(-0.25f, -0.25f, 1, 1));
    image->SetUvPivot({0, 0});
    // Offset and size are shares of the sprite's range: 0.5 * 0.5 = 0.25 for both. This size takes
    // the place of the earlier scale of 2.
    image->SetUv({0.5f, 0}, {0.5f, 0.5f});
    EXPECT_EQ(image->CurrentUvRect(), Rect(0.25f, 0, 0.25f, 0.25f));

    const Mesh& mesh = image->CurrentMesh();
    // The window changes the UVs alone; the quad still covers the whole rectangle.
    EXPECT_EQ(Positions(mesh), (std::vector<Vector2>{{-50, 50}, {50, 50}, {-50, -50}, {50, -50}}));
    EXPECT_EQ(mesh.vertices[1].uv0, Vector2(0.5f, 0.25f));
}

TEST_F(OptimizedImagesTest, AQuadCarriesProjectiveWeightsWhereItsDiagonalsCross) {
    struct Case {
        const char* name;
        Vector2 lt, rt, rb, lb;
        float top, bottom;
    };
    // A corner's weight is the whole diagonal divided by the part beyond the crossing. In the
    // trapezoid the diagonals cross a third of the way down, so the top gets 1 / (2/3) = 1.5 and
    // the bottom 1 / (1/3) = 3. In a rectangle they halve each other, which gives 2. Corners on
    // one line have no crossing, and the weight stays 1.
    const Case cases[] = {
        {"rectangle", {-1, 1}, {1, 1}, {1, -1}, {-1, -1}, 2, 2},
        {"trapezoid", {-1, 1}, {1, 1}, {2, -1}, {-2, -1}, 1.5f, 3},
        {"degenerate", {0, 0}, {1, 0}, {2, 0}, {3, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MakeImage<OptimizedQuadPolyImage>({10, 10}, MakeSprite({10, 10}));
        auto& quad = image->GetQuad();
        quad.LT.position = c.lt, quad.RT.position = c.rt, quad.RB.position = c.rb, quad.LB.position = c.lb;
        image->SetFixToAffineUV(true);
        const Mesh& mesh = image->CurrentMesh();
        ASSERT_EQ(mesh.VertexCount(), 4);
        // Mesh vertices 0 and 1 are the top corners, 2 and 3 the bottom ones.
        EXPECT_FLOAT_EQ(mesh.vertices[0].uv1.x, c.top);
        EXPECT_FLOAT_EQ(mesh.vertices[1].uv1.x, c.top);
        EXPECT_FLOAT_EQ(mesh.vertices[2].uv1.x, c.bottom);
        EXPECT_FLOAT_EQ(mesh.vertices[3].uv1.x, c.bottom);
        // The weight multiplies the plain coordinate: the right-top corner's is (0.5, 0.5).
        EXPECT_FLOAT_EQ(mesh.vertices[1].uv0.x, 0.5f * c.top);
    }
}

TEST_F(OptimizedImagesTest, QuadCornersAreNumberedAndCopied) {
    auto from = MakeImage<OptimizedQuadPolyImage>({10, 10}, nullptr);
    auto to = MakeImage<OptimizedQuadPolyImage>({10, 10}, nullptr);
    // Index 2 is the right bottom corner, as the check on RB below shows; the mesh numbers its
    // vertices differently.
    from->GetQuad()[2].position = {3, 4};
    from->GetQuad().SetColorAll(Color(1, 0, 0));
    to->SetUVOffset({0.5f, 0});
    // There are four corners, so 4 is the first index that must be refused.
    EXPECT_THROW(from->GetQuad()[4], Exception);

    auto matcher = Node::Create("matcher")->AddComponent<OptimizedQuadPolyMatcher>();
    matcher->SetFrom(from);
    // The empty entry is deliberate: Apply has to pass over it and still serve the other target.
    matcher->To() = {to, nullptr};
    matcher->Apply();
    EXPECT_EQ(to->GetQuad().RB.position, Vector2(3, 4));
    EXPECT_EQ(to->GetQuad().LT.color, Color32(255, 0, 0, 255));
    // Only the corners are copied; the target keeps the offset it had.
    EXPECT_EQ(to->UVOffset(), Vector2(0.5f, 0));
    EXPECT_TRUE(matcher->Contains(to));
    // False even though the list holds an empty entry.
    EXPECT_FALSE(matcher->Contains(nullptr));
}

}
}
