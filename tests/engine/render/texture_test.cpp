#include "engine/render/texture.h"

#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_packer.h"
#include "tests/support/engine_test.h"

using namespace Engine;

namespace {

constexpr Color32 Red(255, 0, 0), Faint(10, 20, 30, 40);

using SpriteTest = EngineTest;

}

TEST(Texture, SurvivesPngAndRefusesOtherBytes) {
    Texture texture(3, 2);
    texture.SetPixel(2, 0, Faint);
    const std::string png = texture.EncodeToPng();
    EXPECT_EQ(Texture::Decode(png)->GetPixels({0, 0, 3, 2}), texture.GetPixels({0, 0, 3, 2}));

    EXPECT_FALSE(Texture::Decode(""));
    EXPECT_FALSE(Texture::Decode(png.substr(0, 40)));
    EXPECT_FALSE(Texture::Decode(R"(<svg width="4" height="4"/>)"));
    EXPECT_THROW(texture.GetPixels({2, 0, 2, 1}), ArgumentOutOfRangeException);
    EXPECT_THROW(texture.SetPixel(0, -1, Red), ArgumentOutOfRangeException);
}

TEST(Texture, PacksPicturesInTheirOrderOrNotAtAll) {
    const List<Ref<Texture>> pictures{MakeRef<Texture>(40, 10), nullptr, MakeRef<Texture>(40, 40)};
    pictures[0]->SetPixel(0, 0, Red);
    pictures[2]->SetPixel(0, 0, Faint);
    const auto packed = PackTextures(pictures, 2, 4096).value();
    ASSERT_EQ(packed.texture->Width(), 64);
    const auto corner = [&](int i) { return packed.texture->GetPixel(packed.rects[i].x * 64, packed.rects[i].y * 64); };
    EXPECT_EQ(corner(0), Red);
    EXPECT_TRUE(packed.rects[1].IsEmpty());
    EXPECT_EQ(corner(2), Faint);
    EXPECT_FALSE(PackTextures(pictures, 2, 48));
}

TEST(Texture, KeepsItsPaintedBlockOnTheGridWithAClearStepAround) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> painted;
        PixelRect block;
    };
    const Case cases[] = {
        {600, 1000, {{301, 402}}, {296, 396, 12, 12}},
        {600, 1000, {{40, 500}, {207, 811}}, {36, 496, 176, 320}},
        // At the texture's edge nothing is left around it; an axis off the grid stays whole.
        {600, 1000, {{0, 999}}, {0, 992, 8, 8}},
        {601, 1000, {{301, 402}}, {0, 396, 601, 12}},
        {600, 1000, {}, {0, 0, 8, 8}},
    };
    for (const Case& test : cases) {
        Texture texture(test.width, test.height);
        for (const auto& [x, y] : test.painted) texture.SetPixel(x, y, Faint);
        const PixelRect block = texture.PaintedBlock(4);
        EXPECT_EQ(std::tuple(block.x, block.y, block.width, block.height),
                  std::tuple(test.block.x, test.block.y, test.block.width, test.block.height))
            << test.width << " wide, " << test.painted.size() << " painted";
    }

    Texture texture(600, 1000);
    texture.SetPixel(301, 402, Red);
    const auto [trimmed, block] = texture.Trimmed(4);
    ASSERT_TRUE(trimmed);
    EXPECT_TRUE(trimmed->IsClearOutside());
    EXPECT_EQ(trimmed->GetPixels({0, 0, block.width, block.height}), texture.GetPixels(block));
    texture.SetPixel(0, 0, Red);
    texture.SetPixel(599, 999, Red);
    EXPECT_FALSE(texture.Trimmed(4).first);
}

TEST_F(SpriteTest, SmallDrawingsShareTheAtlasAndKeepTheirPlaceWhenReloaded) {
    AddResource("art/half.svg", R"(<svg width="40" height="20" data-density="0.5" data-border="2 4 6 8">
                                     <rect width="40" height="10" fill="red"/></svg>)");
    AddResource("art/large.svg", R"(<svg width="600" height="600"/>)");
    Ref<Sprite> sprite = Resources::Require<Sprite>("Half");
    const Rect place = sprite->TextureRect();
    EXPECT_EQ(sprite->NativeSize(), Vector2(40, 20));
    EXPECT_EQ(sprite->GetBorder(), (Border{1, 2, 3, 4}));
    EXPECT_EQ(sprite->GetTexture()->GetPixel(place.x, place.YMax() - 1), Red);
    EXPECT_EQ(sprite->GetTexture()->GetPixel(place.x, place.y).a, 0);
    EXPECT_EQ(sprite->GetTexture(), Sprite::White()->GetTexture());
    EXPECT_NE(Resources::Require<Sprite>("large")->GetTexture(), sprite->GetTexture());

    sprite->Destroy();
    EXPECT_EQ(Resources::Require<Sprite>("half")->TextureRect(), place);
}

TEST_F(SpriteTest, BrokenFilesAreNamed) {
    AddResource("art/torn.svg", "<svg width='4' height='4'>\n<rect</svg>");
    AddResource("art/odd.svg", "<svg width='4' height='4' data-border='wide'/>");
    AddResource("materials/odd.material", "<Material shader='none'/>");
    try {
        Resources::Load<Sprite>("torn");
        ADD_FAILURE();
    } catch (const LoadException& exception) {
        EXPECT_NE(exception.Message().find("torn.svg:2"), std::string::npos) << exception.Message();
    }
    EXPECT_THROW(Resources::Load<Sprite>("odd"), LoadException);
    EXPECT_THROW(Resources::Load<Material>("odd"), LoadException);
}

TEST_F(SpriteTest, EveryShippedDrawingLoads) {
    for (const std::string& file : Resources::ListFiles("art", ".svg")) {
        EXPECT_TRUE(Resources::Load<Sprite>(file.substr(0, file.size() - 4))) << file;
    }
}

TEST(Screen, IsLetterboxedIntoTheWindow) {
    const Vector2 before = Screen::WindowSize();
    Screen::SetWindowSize({1000, 960});
    EXPECT_EQ(Screen::Letterbox(Screen::WindowSize()), Rect(230, 0, 540, 960));
    EXPECT_EQ(Screen::FromWindow({230, 0}), Vector2(0, 1920));
    Screen::SetResolution(540, 960);
    EXPECT_EQ(Screen::RenderScale(), 0.5f);
    EXPECT_EQ(Screen::ToWindow({540, 0}), Vector2(770, 960));
    Screen::Reset();
    Screen::SetWindowSize(before);
}
