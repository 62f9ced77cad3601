#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/render/gl/texture_cache.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/painter.h"
#include "engine/ui/raw_image.h"
#include "tests/support/engine_test.h"
#include "tests/support/failing_allocation.h"

using namespace Engine;

namespace {

/// Draws with real GL, and reads places that are given in canvas units from the centre.
class PixelsTest : public EngineTest {
protected:
    Handle<Node> Draw(const std::string& content) {
        if (canvas) canvas->DestroyNow();
        canvas = Load("<Canvas name='canvas' size='1080 1920'>" + content + "</Canvas>");
        Redraw();
        return canvas->Child(0);
    }
    void Redraw() { picture = Painter::Capture(540, 960); }

    /// "RRGGBB", with each channel rounded to 00, 80 or FF.
    std::string At(float x, float y) const {
        const Color32 pixel = picture->GetPixel(270 + x / 2, 480 + y / 2);
        std::string hex;
        for (int channel : {pixel.r, pixel.g, pixel.b}) hex += channel < 24 ? "00" : channel > 231 ? "FF" : "80";
        return hex;
    }

    Handle<Node> canvas;
    Ref<Texture> picture;
};

}

TEST_F(PixelsTest, LaterGraphicsCoverEarlierOnesWhateverTheirTexture) {
    const auto raw = Draw(R"(<RawImage name="raw" size="400"/>
        <Image name="a" size="200" color="red"/>
        <RawImage name="again" size="100"/>
        <CanvasGroup name="group" alpha="0.5"><Image name="b" size="100" at="400 400" color="#00FF00"/></CanvasGroup>)");
    auto texture = MakeRef<Texture>(1, 1);
    texture->SetPixel(0, 0, Color::Blue());
    for (const auto& image : canvas->GetComponentsInChildren<RawImage>()) image->SetTexture(texture);
    Redraw();
    EXPECT_EQ(At(150, 0) + At(75, 0) + At(0, 0), "0000FFFF00000000FF");
    EXPECT_EQ(At(400, 400) + At(400, -400), "008000000000");

    texture->SetPixel(0, 0, Color::Green());
    Redraw();
    EXPECT_EQ(At(0, 0), "00FF00");
    texture->Destroy();
    Redraw();
    EXPECT_EQ(At(0, 0), "FFFFFF");
}

TEST_F(PixelsTest, ImagesAreSlicedTiledAndFilled) {
    AddResource("art/box.svg",
                R"(<svg width="60" height="60" data-border="20"><rect width="60" height="60" fill="#F00"/>
        <rect x="20" y="20" width="20" height="20" fill="#00F"/></svg>)");
    Draw("<Image name='i' sprite='box' size='600'/>");
    EXPECT_EQ(At(290, 0) + At(250, 250), "FF00000000FF");
    Draw("<Image name='i' sprite='box' size='600' type='Tiled'/>");
    EXPECT_EQ(At(-270, -270) + At(-240, -270) + At(270, 270), "0000FFFF00000000FF");

    // Which of the quarters are lit: upper right, lower right, lower left, upper left.
    const std::pair<const char*, const char*> fills[] = {
        {"fillAmount='0.5'", "0011"},
        {"fillAmount='0.5' fillMethod='Vertical' fillOrigin='1'", "1001"},
        {"fillAmount='0.25' fillMethod='Radial360' fillOrigin='2'", "1000"},
        {"fillAmount='0.75' fillMethod='Radial360' fillOrigin='2' fillClockwise='false'", "0111"},
        {"fillAmount='0.5' fillMethod='Radial180'", "0011"},
        {"fillAmount='1' fillMethod='Radial90'", "1111"},
        {"fillAmount='0' fillMethod='Radial360'", "0000"},
    };
    for (const auto& [fill, expected] : fills) {
        Draw(std::string("<Image name='i' size='400' type='Filled' ") + fill + "/>");
        std::string lit;
        for (Vector2 at : {Vector2(190, 180), {190, -180}, {-190, -180}, {-190, 180}})
            lit += At(at.x, at.y) == "FFFFFF" ? '1' : '0';
        EXPECT_EQ(lit, expected) << fill;
    }
}

TEST_F(PixelsTest, ALargeDrawingKeepsOnlyItsPaintButLooksTheSameAtAnySize) {
    // The same figure, once alone and once with specks in the canvas's corners that keep it whole.
    const std::string figure = R"(<circle cx="211" cy="347" r="61" fill="#FF5C8A" opacity="0.7"/>
        <path d="M150 600q90-70 190 10" fill="none" stroke="#2EC4B6" stroke-width="9"/>)";
    const std::string specks = R"(<rect width="2" height="2" fill="#FFC23C"/>
        <rect x="598" y="998" width="2" height="2" fill="#FFC23C"/>)";
    AddResource("art/alone.svg", R"(<svg width="600" height="1000">)" + figure + "</svg>");
    AddResource("art/whole.svg", R"(<svg width="600" height="1000">)" + figure + specks + "</svg>");
    const Ref<Sprite> alone = Resources::Require<Sprite>("alone");
    EXPECT_EQ(alone->NativeSize(), Vector2(600, 1000));
    EXPECT_LT(alone->GetTexture()->Width() * alone->GetTexture()->Height(), 600 * 1000 / 6);
    EXPECT_EQ(Resources::Require<Sprite>("whole")->GetTexture()->Width(), 600);

    // Of each capture, the block around the figure, away from the specks: a sixth to two thirds across the picture,
    // and 35% to 75% up. The texture's coordinates are rounded apart, so a channel may differ by one step.
    for (const Vector2 size : {Vector2(600, 1000), Vector2(1080, 1800), Vector2(317, 528)}) {
        const Vector2 corner = Vector2(270 - 6.5f, 480 + 3.5f) - size / 4;
        const PixelRect figureBlock{Math::RoundToInt(corner.x + size.x / 12), Math::RoundToInt(corner.y + size.y * 0.175f),
                                    Math::RoundToInt(size.x / 4), Math::RoundToInt(size.y / 5)};
        const std::string at = fmt::format("at='-13 7' size='{} {}'", size.x, size.y);
        Draw("<Image name='i' sprite='whole' " + at + "/>");
        const std::vector<Color32> whole = picture->GetPixels(figureBlock);
        Draw("<Image name='i' sprite='alone' " + at + "/>");
        const std::vector<Color32> alone = picture->GetPixels(figureBlock);
        int painted = 0, apart = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            painted += whole[i] != whole[0];
            const Color32 a = whole[i], b = alone[i];
            apart += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) > 1;
        }
        EXPECT_GT(painted, static_cast<int>(whole.size() / 20)) << at;
        EXPECT_EQ(apart, 0) << at;
    }
}

TEST_F(PixelsTest, MasksNestAndLeaveNoTrace) {
    Draw(R"(<Image name="left" sprite="kit/circle" size="400" color="blue"><Mask/>
              <Image name="right" sprite="kit/circle" size="400" at="200 0"><Mask showMaskGraphic="false"/>
                <Image name="lens" size="1000" color="red"/>
              </Image>
              <Image name="stripe" size="1000 20" at="0 100" color="#00FF00"/>
            </Image>
            <RectMask name="window" size="100" at="0 -100"><Image name="seen" size="1000"/></RectMask>)");
    EXPECT_EQ(At(100, 0) + At(-100, 0) + At(300, 0) + At(190, 190), "FF00000000FF000000000000");
    EXPECT_EQ(At(100, 100) + At(-100, 100) + At(-190, 100), "00FF0000FF00000000");
    EXPECT_EQ(At(0, -100) + At(-60, -100), "FFFFFF0000FF");
}

TEST_F(PixelsTest, LargeTextHasASharpEdgeAnOutlineAndAShadow) {
    Draw(R"(<Text name="t" fontSize="600" text="&lt;color=red>ㅣ&lt;/color>">
              <Outline color="blue" distance="30"/><Shadow color="#00FF00" distance="200 0"/></Text>)");
    std::vector<std::string> bands;
    int blurred = 0;
    for (int x = -300; x < 500; x += 2) {
        const std::string color = At(x, 0);
        if (color.find("80") != color.npos) {
            ++blurred;
        } else if (color != "000000" && (bands.empty() || bands.back() != color)) {
            bands.push_back(color);
        }
    }
    EXPECT_EQ(bands, (std::vector<std::string>{"0000FF", "FF0000", "0000FF", "00FF00"}));
    EXPECT_LE(blurred, 6);
}

TEST_F(PixelsTest, MaterialsReadTheirVectorsAndSecondTexture) {
    AddResource("materials/window.material",
                "<Material shader='soft_mask' _ClipRange='0.01 0.01 -1 0' _ClipSharpness='1 0 0 0'/>");
    const auto image = Draw(R"(<Image name="i" size="800" material="window"/>
        <Image name="unclipped" size="100" at="0 600" material="soft_mask"/>)")
                           ->GetComponent<Image>();
    EXPECT_EQ(At(100, 90) + At(50, 0) + At(-10, 0) + At(100, 110), "FFFFFF808080000000000000");
    EXPECT_EQ(At(0, 600), "FFFFFF");

    auto level = MakeRef<Texture>(1, 8);
    for (int y = 0; y < 4; ++y) level->SetPixel(0, y, Color::Red());
    image->SetMaterial(Resources::Require<Material>("second_texture")->Clone());
    image->GetMaterial()->SetSecondTexture(level);
    Redraw();
    EXPECT_EQ(At(0, -200) + At(0, 100), "FF0000000000");
    image->GetMaterial()->SetSecondTextureOffset({0, -0.3f});
    Redraw();
    EXPECT_EQ(At(0, 100), "FF0000");
}

TEST_F(PixelsTest, ShippedShadersCompileAndABrokenOneIsReportedOnce) {
    for (const std::string& file : Resources::ListFiles("shaders", ".glsl")) {
        const std::string material = " material='" + std::filesystem::path(file).stem().string() + "'/>";
        Draw("<Image name='i' size='100'" + material + "<Text name='t' text='a'" + material);
    }
    AddResource("shaders/broken.glsl", "vec4 Shade() { return nothing; }");
    Draw("<Image name='i' size='100' material='broken'/>");
    Redraw();
    EXPECT_EQ(At(0, 0), "FFFFFF");
    EXPECT_EQ(TakeLog("does not compile"), 1);
}

TEST_F(PixelsTest, ADisabledCameraCanStillTakeAPictureOfItsOwn) {
    const auto camera = Load<Camera>(R"(<Node name="studio"><Camera name="eye" enabled="false" backgroundColor="clear"/>
        <Canvas name="c" renderMode="Camera" worldCamera="eye"><Image name="i" size="100" color="red 0.5"/></Canvas></Node>)");
    Redraw();
    EXPECT_EQ(At(0, 0), "000000");
    picture = Painter::Capture(540, 960, camera);
    EXPECT_EQ(At(0, 0), "FF0000");
    EXPECT_NEAR(picture->GetPixel(270, 480).a, 128, 1);
    EXPECT_EQ(picture->GetPixel(0, 0).a, 0);
}

TEST_F(PixelsTest, APictureDrawnFromASharedPageLooksAsItDoesFromItsOwnTexture) {
    // Every texel differs from its neighbours, so a slot that is off by one, or a level that mixes in the next slot,
    // shows.
    auto painting = MakeRef<Texture>(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            painting->SetPixel(x, y, Color32(x, y, (x * 7 + y * 13) % 256, 128 + (x ^ y) % 128));
        }
    }
    auto neighbour = MakeRef<Texture>(8, 8);
    neighbour->SetPixels({0, 0, 8, 8}, std::vector<Color32>(64, Color32(0, 255, 0, 255)));
    const auto ownTexture =
        MakeRef<Material>(MakeRef<Shader>("#define OWN_UV0\nvec4 Shade() { return Sample(uv0) * color; }"));
    // Whole, 256 pixels wide and half a pixel off the grid, so that the edges are filtered with what lies past them;
    // and at a quarter of that, on the grid, where a smaller level is read. (Off the grid there, the page's edge reads
    // the edge column alone where the picture's own smaller level reads it mixed with the next.)
    for (const auto [size, offset] : {std::pair(512, 1), std::pair(128, 0)}) {
        Draw(
            fmt::format("<RawImage name='neighbour' size='16' at='0 800'/><RawImage name='shared' size='{0}' "
                        "at='{1} {2}'/><RawImage name='own' size='{0}' at='{3} {2}'/>",
                        size, -270 + offset, offset, 270 + offset));
        const auto images = canvas->GetComponentsInChildren<RawImage>();
        images[0]->SetTexture(neighbour);
        images[1]->SetTexture(painting);
        images[2]->SetTexture(painting);
        images[2]->SetMaterial(ownTexture);
        Redraw();
        const auto& batches = Painter::Paint().Batches();
        ASSERT_EQ(batches.size(), 2);
        EXPECT_NE(batches[0].texture, painting);
        EXPECT_EQ(batches[1].texture, painting);

        // Each pixel of the picture and the one around it.
        const int pixels = size / 2, left = 135 - pixels / 2, bottom = 480 - pixels / 2;
        int differing = 0;
        for (int y = bottom - 1; y <= bottom + pixels; ++y) {
            for (int x = left - 1; x <= left + pixels; ++x) {
                const Color32 shared = picture->GetPixel(x, y), own = picture->GetPixel(x + 270, y);
                const int apart = std::max({std::abs(shared.r - own.r), std::abs(shared.g - own.g),
                                            std::abs(shared.b - own.b), std::abs(shared.a - own.a)});
                differing += apart > 1;
            }
        }
        EXPECT_EQ(differing, 0) << size;
    }
}

TEST_F(PixelsTest, KeepsTheGlCopiesOfWhatIsNotDrawnWithinTheirBudget) {
    // Each as large as a downloaded picture may be, some 11 MB with its smaller levels: twenty are more than twice the
    // budget. Only the last one drawn must stay.
    const Handle<Image> image = Draw("<Image name='i' size='1080 1920'/>")->GetComponent<Image>();
    constexpr size_t OnePicture = size_t{2048} * 1024 * 4 * 4 / 3 + (1 << 20);
    List<Ref<Texture>> pictures;
    for (int index = 0; index < 20; ++index) {
        auto picture = MakeRef<Texture>(2048, 1024);
        const Color32 color(index % 2 ? 255 : 0, index % 3 ? 255 : 0, 128);
        picture->SetPixels({0, 0, 2048, 1024}, std::vector<Color32>(size_t{2048} * 1024, color));
        pictures.Add(picture);
        image->SetSprite(MakeRef<Sprite>(picture));
        Redraw();
        EXPECT_LE(Window::TextureBytes(), TextureCache::Budget + OnePicture) << index;
        EXPECT_EQ(At(0, 0), index % 2 ? (index % 3 ? "FFFF80" : "FF0080") : (index % 3 ? "00FF80" : "000080")) << index;
    }
    // The first one's copy has gone; drawn again, it is uploaded again as it was.
    image->SetSprite(MakeRef<Sprite>(pictures[0]));
    Redraw();
    EXPECT_EQ(At(0, 0), "000080");
    EXPECT_LE(Window::TextureBytes(), TextureCache::Budget + OnePicture);
}

TEST_F(PixelsTest, APictureThatMemoryCannotHoldOnItsWayToGlDrawsNothingAndIsHeardOfOnce) {
    const auto raw = Draw("<RawImage name='raw' size='400'/>")->GetComponent<RawImage>();
    // What shows behind a picture that draws nothing.
    const std::string background = "000000";
    const auto unheld = MakeRef<Texture>(64, 64);
    unheld->SetPixels({0, 0, 64, 64}, std::vector<Color32>(64 * 64, Color::Blue()));
    raw->SetTexture(unheld);
    const auto heard = std::make_shared<int>(0);
    TextureCache::SetOnUnheld([heard](const Texture&) { ++*heard; });
    World::Run(Phase::Layout);
    const DrawList& list = Painter::Paint();
    // The drawing's third allocation is the band of rows that takes the texture to GL.
    FailingAllocation::FailOnThisThread(3);
    picture = Window::Render(list, 540, 960);
    EXPECT_TRUE(FailingAllocation::HasFailed());
    FailingAllocation::FailOnThisThread(0);
    EXPECT_EQ(At(0, 0), background);
    EXPECT_EQ(*heard, 1);
    // Never tried again, nor heard of again.
    Redraw();
    EXPECT_EQ(At(0, 0), background);
    EXPECT_EQ(*heard, 1);
    // The game goes on: the image draws a picture that is held.
    auto again = MakeRef<Texture>(1, 1);
    again->SetPixel(0, 0, Color::Blue());
    raw->SetTexture(again);
    Redraw();
    EXPECT_EQ(At(0, 0), "0000FF");
    TextureCache::SetOnUnheld(nullptr);
}

// A screen that asks to hold its pictures before it is shown has one that could not be held tried again, since memory
// may have come back, where a drawing leaves it failed until its pixels change.
TEST_F(PixelsTest, AskedToHoldAPictureThatCouldNotBeHeldGlTriesItAgain) {
    Painter::Capture(8, 8);
    TextureCache textures;
    const auto picture = MakeRef<Texture>(64, 64);
    const Handle<Texture> observed(picture);
    // Past the two allocations of the cache's entry, the third is the band of rows that takes it to GL.
    FailingAllocation::FailOnThisThread(3);
    EXPECT_FALSE(textures.Bind(picture, 0));
    ASSERT_TRUE(FailingAllocation::HasFailed());
    FailingAllocation::FailOnThisThread(0);
    EXPECT_FALSE(textures.Bind(picture, 0));
    // The band is the first allocation of a second try.
    FailingAllocation::FailOnThisThread(1);
    EXPECT_FALSE(textures.Hold(picture));
    EXPECT_TRUE(FailingAllocation::HasFailed());
    FailingAllocation::FailOnThisThread(0);
    EXPECT_TRUE(textures.Hold(picture));
    EXPECT_TRUE(textures.Bind(picture, 0));
    EXPECT_GT(textures.Bytes(), 0U);
}
