/*
 * Checks the picture helpers from raw pixel arrays up to whole scenes. The first tests work on
 * small arrays and textures whose results can be worked out by hand: merging, padding, scaling,
 * cutting and colour codes. The later ones need engine objects, because they look at what happens
 * to sprites, textures and nodes that are destroyed, unloaded or moved for a while.
 */
#include "foundation/pictures/color_codes.h"
#include "foundation/pictures/image_merger.h"
#include "foundation/pictures/image_resizer.h"
#include "foundation/pictures/photograph.h"
#include "foundation/pictures/sprite_cache.h"
#include "foundation/pictures/sprite_resizer.h"
#include "foundation/pictures/texture_pixels.h"
#include "foundation/scene/object_life.h"
#include "tests/support/engine_test.h"

namespace Extension::Lumo3D {
namespace {

using namespace ImageMerger;
using namespace LumoExtension;
using PicturesTest = EngineTest;

TEST_F(PicturesTest, MergesCombineOnlyTheirRectangle) {
    const struct {
        Merge* merge;
        Color32 over, expected;
    } cases[] = {
        {&SetPixels24_src24, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {&SetPixels32_AlphaBlending_src32_NoDestAlpha, {1, 2, 3, 0}, {200, 100, 0, 0}},
        {&SetPixels32_AlphaBlending_src32, {1, 2, 3, 255}, {1, 2, 3, 255}},
        {&SetPixels32_AlphaBlending_src32, {250, 0, 0, 128}, {255, 49, 0, 255}},
        {&SetPixels32_AlphaClip, {1, 2, 3, 0}, {200, 100, 0, 0}},
    };
    const Color32 under(200, 100, 0);
    for (const auto& [merge, over, expected] : cases) {
        std::vector pixels(4, under);
        const Color32 source[] = {{}, over};
        // Copies one pixel from source column 1 to column 0, row 1 of a picture two pixels wide,
        // which is index 1 * 2 + 0 = 2.
        merge(pixels, 2, 0, 1, 1, 1, source, 1, 0, 2);
        // Two pixels from column 1 would pass the right edge. The comparison below also shows that
        // the refused call wrote nothing.
        EXPECT_THROW(merge(pixels, 2, 1, 0, 2, 1, source, 0, 0, 2), ArgumentOutOfRangeException);
        EXPECT_EQ(pixels, (std::vector{under, under, expected, under}));
    }
}

TEST_F(PicturesTest, PaddingClearsTheGivenSides) {
    std::vector pixels(9, Color32(9, 9, 9));
    // The rectangle covers columns 1 and 2 of all three rows. Cleared are its right column and its
    // last row; column 0 lies outside and stays opaque.
    SetPixels32_Padding(pixels, 3, 1, 0, 2, 3, 0, 1, 1, 0);
    std::string opaque;
    for (const Color32 pixel : pixels) opaque += pixel.a ? '#' : '.';
    EXPECT_EQ(opaque, "##.##.#..");
}

TEST_F(PicturesTest, TexturesAreScaledAndCut) {
    const auto texture = MakeRef<Texture>(2, 2);
    texture->SetPixel(1, 0, {200, 0, 0, 200});
    // Pixel 1 of 4 falls at 1 * 2/4 = 0.5 on both axes, half way between the four texels, of which
    // one is set: 200 / 4 = 50.
    EXPECT_EQ(ImageResizer::ScaleTexture(texture, 4, 4)->GetPixel(1, 1), Color32(50, 0, 0, 50));
    // The numbers are two corners, both included: row 1 is empty, while row 0 holds the pixel set
    // above.
    EXPECT_TRUE(IsTransparency(texture, texture->Format(), 0, 1, 1, 1));
    EXPECT_FALSE(IsTransparency(texture, texture->Format(), 0, 0, 1, 0));
    const auto sprite = MakeRef<Sprite>(texture, Rect(1, 0, 1, 1));
    EXPECT_EQ(ToTexture2D(sprite)->GetPixel(0, 0).r, 200);
    EXPECT_THROW(ToTexture2D(sprite, {0, 0, 5, 0}), Exception);
}

TEST_F(PicturesTest, ColourCodesAreChecked) {
    EXPECT_EQ(ToColor32Safe("#FF800040"), Color32(255, 128, 0, 64));
    // Of eight digits the last six count, so the leading 12 is dropped.
    EXPECT_EQ(ToColor24Safe("12FF8000"), Color32(255, 128, 0));
    // 0.5 * 255 = 127.5 is cut down to 127, hence 7F and not 80.
    EXPECT_EQ(ToHexString({1, 0.5f, 0}), "FF7F00FF");
    EXPECT_THROW(ToColor24Safe(""), FormatException);
    EXPECT_THROW(ToColor32("123456789"), OverflowException);
}

TEST_F(PicturesTest, ASpriteCacheAppliesItsInsetsAndForgetsADestroyedSprite) {
    const auto sprite = MakeRef<Sprite>(MakeRef<Texture>(64, 32), Rect(8, 16, 16, 16));
    const auto cache = MakeRef<SpriteCache>(sprite, Rect(8, 0, 4, 8), Vector2(2, 0));
    // The inset starts at 8 + 8 = 16 of 64 and 16 + 0 = 16 of 32, and its 4 by 8 pixels are 0.0625
    // and 0.25 of the texture.
    EXPECT_EQ(cache->UVRect(), Rect(0.25f, 0.5f, 0.0625f, 0.25f));
    // The second inset is taken off the sprite's own size: 16 - 2 and 16 - 0.
    EXPECT_EQ(cache->Size(), Vector2(14, 16));
    Destroy(sprite);
    EXPECT_FALSE(SpriteCache::IsValid(cache));
    EXPECT_EQ(cache->Size(), Vector2());
}

TEST_F(PicturesTest, AResizedSpriteFillsItsRectangle) {
    const auto resizer = Load<SpriteResizer>(R"(
        <Node name="area" size="400 100"><Image name="picture"><SpriteResizer rectTransform=".."/></Image></Node>)");
    resizer->SpriteRenderer()->SetSprite(MakeRef<Sprite>(MakeRef<Texture>(200, 100)));
    resizer->UpdateResize();
    // Compares size times scale, so it does not matter how the resizer divides the stretch between
    // the two.
    EXPECT_EQ(resizer->Placement().Size() * resizer->Placement().LocalScale().XY(), Vector2(400, 100));
}

TEST_F(PicturesTest, ForcedUnloadingTakesOnlyTheNamedTextures) {
    for (const char* file : {"a.png", "b.png"}) AddResource(file, Texture(1, 1).EncodeToPng());
    const auto a = Resources::Require<Texture>("a"), b = Resources::Require<Texture>("b");
    TexturesForcedUnloading({"a"});
    // The variable still exists, but it tests false once its texture has been unloaded.
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST_F(PicturesTest, APhotographShowsItsSubjectAndPutsItBack) {
    const auto photograph = Load<Photograph>(R"(
        <Photograph name="studio" canvasScaler="site">
          <Camera name="targetCamera"/>
          <Canvas name="site" renderMode="Camera" worldCamera="targetCamera"><CanvasScaler referenceResolution="90 160"/></Canvas>
        </Photograph>)");
    const auto home = Load(R"(
        <Canvas name="ui"><Image name="subject" color="#FF0000" at="300 200" size="100"/><Node name="next"/></Canvas>)");
    const Handle<Node> subject = home->Child(0);
    const Ref<Texture> shot = photograph->Shot(subject, 40, 40);
    EXPECT_EQ(shot->GetPixel(20, 20), Color32(255, 0, 0));
    // The subject must return to its old place among its siblings, before "next", and not just to
    // its old parent.
    EXPECT_EQ(home->Child(0), subject);
    EXPECT_EQ(subject->Placement().LocalPosition(), Vector3(300, 200));
    EXPECT_FALSE(photograph->ShotToSprite(subject, 0, 40));
}

}
}
