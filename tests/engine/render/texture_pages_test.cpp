#include "engine/render/texture_pages.h"

#include "engine/render/draw_list.h"
#include "tests/support/engine_test.h"

using namespace Engine;

namespace {

using TexturePagesTest = EngineTest;

/// A picture with a colour of its own in each corner.
Ref<Texture> Picture(int width, int height, uint8_t shade) {
    auto picture = MakeRef<Texture>(width, height);
    picture->SetPixel(0, 0, {shade, 0, 0, 255});
    picture->SetPixel(width - 1, 0, {shade, 1, 0, 255});
    picture->SetPixel(0, height - 1, {shade, 2, 0, 255});
    picture->SetPixel(width - 1, height - 1, {shade, 3, 0, 255});
    return picture;
}

/// Quads of whole pictures, each in its own place on the screen.
class Cards {
public:
    Cards() { list.Begin({1080, 1920}, Color::Black()); }

    void Add(const Ref<Texture>& texture, const Ref<Material>& material = Material::Default(), Rect uv = {0, 0, 1, 1}) {
        Mesh mesh;
        const Rect where(static_cast<float>(count++) * 200, 0, 180, 180);
        mesh.AddQuad(where, Color32(255, 255, 255), uv);
        list.Add(mesh, Affine(), where, Color::White(), texture, material, {Rect(0, 0, 1080, 1920)});
    }
    /// The texel of the batch's texture under the `corner`th vertex of the `card`th quad, pulled half a texel inward.
    Color32 TexelAt(int card, int corner) const {
        const Texture& drawn = *list.Batches().at(0).texture;
        const Vector2 uv = list.Vertices().at(card * 4 + corner).uv0;
        const Vector2 inward(uv.x < 0.5f ? 0.5f : -0.5f, uv.y < 0.5f ? 0.5f : -0.5f);
        return drawn.GetPixel(FloorToInt(uv.x * drawn.Width() + inward.x),
                              FloorToInt(uv.y * drawn.Height() + inward.y));
    }

    DrawList list;
    int count = 0;
};

}

TEST_F(TexturePagesTest, SmallPicturesSideBySideDrawFromOnePageInOneBatch) {
    const auto first = Picture(256, 256, 100), second = Picture(40, 24, 200);
    Cards cards;
    cards.Add(first);
    cards.Add(second);
    ASSERT_EQ(cards.list.Batches().size(), 1);
    const Ref<Texture>& page = cards.list.Batches()[0].texture;
    EXPECT_NE(page, first);
    EXPECT_NE(page, second);
    // Each corner of each quad reads the same colour from the page as from its own picture.
    for (int card = 0; card < 2; ++card) {
        const Texture& own = *(card == 0 ? first : second);
        const std::pair<int, int> corners[] = {
            {0, 0}, {0, own.Height() - 1}, {own.Width() - 1, own.Height() - 1}, {own.Width() - 1, 0}};
        for (int corner = 0; corner < 4; ++corner) {
            const auto [x, y] = corners[corner];
            EXPECT_EQ(cards.TexelAt(card, corner), own.GetPixel(x, y)) << card << " " << corner;
        }
    }
    // The edge goes on past the picture, so that filtering reads no neighbour.
    const Vector2 corner = cards.list.Vertices()[0].uv0 * page->Size();
    EXPECT_EQ(page->GetPixel(RoundToInt(corner.x) - 4, RoundToInt(corner.y) - 4), first->GetPixel(0, 0));
}

TEST_F(TexturePagesTest, PicturesThatAPageWouldChangeKeepTheirOwnTextures) {
    const auto repeating = Picture(16, 16, 1);
    repeating->SetWrapMode(TextureWrapMode::Repeat);
    const auto trimmed = Picture(64, 64, 2);
    trimmed->SetPixels({0, 0, 64, 64}, std::vector<Color32>(64 * 64));
    trimmed->SetPixel(30, 30, {1, 2, 3, 255});
    const struct {
        const char* what;
        Ref<Texture> texture;
        Ref<Material> material = Material::Default();
        Rect uv = {0, 0, 1, 1};
    } cases[] = {
        {"the projective shader divides uv0", Picture(16, 16, 3), Resources::Require<Material>("projective")},
        {"a repeating picture", repeating},
        {"one too large for a slot", Picture(257, 16, 4)},
        {"a trimmed copy, which its sprites overhang", trimmed->Trimmed(4).first},
        {"glyphs", MakeRef<Texture>(16, 16, TextureFormat::DistanceField)},
        {"a mesh that reads past the picture's edge", Picture(16, 16, 5), Material::Default(), {-0.5f, 0, 2, 1}},
    };
    for (const auto& kept : cases) {
        ASSERT_TRUE(kept.texture) << kept.what;
        Cards cards;
        cards.Add(Picture(16, 16, 9));
        cards.Add(kept.texture, kept.material, kept.uv);
        ASSERT_EQ(cards.list.Batches().size(), 2) << kept.what;
        EXPECT_EQ(cards.list.Batches()[1].texture, kept.texture) << kept.what;
        EXPECT_EQ(cards.list.Vertices()[4].uv0, kept.uv.Min()) << kept.what;
    }
    // The second texture of a material is read by uv1, and stays where it is.
    auto shining = Resources::Require<Material>("second_texture")->Clone();
    shining->SetSecondTexture(Picture(8, 8, 6));
    Cards cards;
    cards.Add(Picture(16, 16, 7), shining);
    EXPECT_NE(cards.list.Batches()[0].texture, shining->SecondTexture());
    EXPECT_EQ(cards.list.Vertices()[2].uv1, Vector2(1, 1));
}

TEST_F(TexturePagesTest, AGonePictureGivesItsSlotBackAndAnEmptyPageGoes) {
    TexturePages pages;
    std::vector<Ref<Texture>> pictures;
    for (int i = 0; i < 17; ++i) pictures.push_back(Picture(256, 256, static_cast<uint8_t>(i)));
    for (const auto& picture : pictures) ASSERT_TRUE(pages.Find(picture));
    ASSERT_EQ(pages.PageCount(), 2);
    const Handle<Texture> secondPage = pages.Find(pictures[16])->page;
    const Vector2 freed = pages.Find(pictures[3])->offset;

    // The slot of a destroyed picture takes the next one, on the page it was on.
    pictures[3]->Destroy();
    pages.Sweep();
    auto newcomer = Picture(256, 256, 99);
    EXPECT_EQ(pages.Find(newcomer)->offset, freed);
    EXPECT_NE(pages.Find(newcomer)->page, secondPage);

    // A page whose pictures are all gone is dropped, and its memory with it.
    pictures[16] = nullptr;
    pages.Sweep();
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_FALSE(secondPage);
    pictures.clear();
    newcomer = nullptr;
    pages.Sweep();
    EXPECT_EQ(pages.PageCount(), 0);
}

TEST_F(TexturePagesTest, APictureChangedAfterItWasPlacedIsDrawnChanged) {
    const auto picture = Picture(32, 32, 10);
    const Color32 changed(7, 8, 9, 255);
    Cards cards;
    cards.Add(picture);
    cards.list.End();
    picture->SetPixel(0, 0, changed);

    cards.list.Begin({1080, 1920}, Color::Black());
    cards.count = 0;
    cards.Add(picture);
    EXPECT_EQ(cards.TexelAt(0, 0), changed);
    EXPECT_NE(cards.list.Batches()[0].texture, picture);
    // The page leaves the changes to the renderer, whose own copy of the picture, for a shader that keeps it, must
    // learn of them too.
    EXPECT_EQ(picture->TakeChanges().width, 32);
}
