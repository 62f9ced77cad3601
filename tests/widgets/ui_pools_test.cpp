/*
 * Loads pools from inline markup and checks what they hand out: items typed by the pool, an item
 * placed as it is shown, and images fed from a shared sprite list. A `cacheBase` of "." makes the
 * pool's own node the base, and the images below it become items numbered from 0.
 */
#include "widgets/toolkit/pool/ui_pools.h"

#include "tests/widgets/widget_test.h"

namespace Extension::Lumo3D::UI::Pool {
namespace {

using UIPoolsTest = WidgetTest;

TEST_F(UIPoolsTest, ItemsComeAsThePoolsTypeOrEmpty) {
    const auto pool = Load<QuadPolyPool>(R"(
        <Node name="shapes">
          <QuadPolyPool cacheBase="."/>
          <OptimizedQuadPolyImage name="a" size="10"><QuadPolyCache/></OptimizedQuadPolyImage>
          <Image name="b" size="10"><GraphicCache/></Image>
        </Node>)");
    ASSERT_EQ(pool->Count(), 2);
    EXPECT_TRUE(pool->Item(0)->Poly());
    EXPECT_FALSE(pool->Item(1));
    // `b` carries a plain `GraphicCache`, so it counts as an item but comes back empty as a
    // `QuadPolyPool` item. Through the base type the same index does yield it.
    const GraphicPool& graphics = *pool;
    ASSERT_TRUE(graphics.Item(1));
    EXPECT_EQ(graphics.Item(1)->GPool(), pool);
    EXPECT_EQ(graphics.CacheBase(), pool->GetTransform());

    int walked = 0;
    for (const auto& item : pool->Items()) {
        ++walked;
        if (walked == 1) pool->ShowCache(1);  // showing changes nothing of the walk
        EXPECT_EQ(bool(item), walked == 1);
    }
    EXPECT_EQ(walked, 2);
}

TEST_F(UIPoolsTest, AShownItemIsPlacedAndOneOutsideMovesNothing) {
    const auto pool = Load<GraphicPool>(R"(
        <Node name="dots">
          <GraphicPool cacheBase="."/>
          <Image name="a" size="10"><GraphicCache/></Image>
        </Node>)");
    const auto shown = pool->ShowCache(0, {40, -20});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->Use());
    EXPECT_EQ(shown->CachedRectTransform()->AnchoredPosition(), Vector2(40, -20));
    // The pool holds one item, so index 1 is past the end and gives an empty result.
    EXPECT_FALSE(pool->ShowCache(1, {1, 1}));
}

TEST_F(UIPoolsTest, AnImageTakesItsSpriteFromThePoolsList) {
    const auto node = Load(R"(
        <Node name="icons">
          <ImagePool name="shared" cacheBase="." sprites="digits">
            <Image name="a" size="10"><ImageCache/></Image>
          </ImagePool>
          <SpritesComponent name="digits" sprites="glyph/0, glyph/1, glyph/2, glyph/3"/>
          <GraphicPool name="plain" cacheBase=".">
            <Image name="b" size="10"><ImageCache/></Image>
          </GraphicPool>
        </Node>)");
    const auto item = node->FindDescendant("shared")->GetComponent<ImagePool>()->Item(0);
    ASSERT_TRUE(item->SharedSprites());
    item->SetSpriteIndex(3);
    EXPECT_EQ(item->Image()->GetSprite(), (*item->SharedSprites())[3]->GetSprite());
    // Blanking the image by hand makes a repeated write visible: had index 3 been applied again,
    // the sprite would be back.
    item->Image()->SetSprite(nullptr);
    item->SetSpriteIndex(3);  // the same index again changes nothing
    EXPECT_FALSE(item->Image()->GetSprite());
    // The list has four sprites, so 9 is out of range, yet it is still kept and printed as the
    // index.
    item->SetSpriteIndex(9);
    EXPECT_EQ(item->SpriteIndex(), 9);
    EXPECT_TRUE(item->ToString().ends_with("SpriteIndex:9}"));

    // `b` sits in a pool without a sprite list, so its index stays at -1.
    const auto loose = node->FindDescendant("b")->GetComponent<ImageCache>();
    loose->SetSpriteIndex(3);
    EXPECT_EQ(loose->SpriteIndex(), -1);
}

}
}
