#include "engine/render/pictures_ahead.h"

#include "engine/assets/tree_builder.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "runtime/system/busy.h"
#include "tests/support/engine_test.h"

using namespace Engine;

namespace {

// Large enough for a texture of its own, 480 pixels wide so that its sides are cut off it, with curves and a gradient
// that any difference in drawing would show.
constexpr std::string_view Moon = R"svg(<svg width="500" height="420" data-density="0.96">
  <defs><radialGradient id="g"><stop offset="0" stop-color="#FFC23C"/><stop offset="1" stop-color="#7B5CFF"/></radialGradient></defs>
  <circle cx="250" cy="210" r="190" fill="url(#g)"/><path d="M40 400 Q250 0 460 400" stroke="#2EC4B6" stroke-width="9" fill="none"/>
</svg>)svg";
constexpr std::string_view Star = R"(<svg width="24" height="24"><path d="M12 1 L15 9 L23 9 L17 14 L19 23 L12 18 L5 23 L7 14 L1 9 L9 9 Z" fill="#FF5C8A"/></svg>)";

class PicturesAheadTest : public EngineTest {
protected:
    /// Starts what a template of these lines names, and waits until it is drawn.
    Ref<Waitable> DrawAheadOf(std::string_view lines) {
        const NodePlan plan = PlanTree(Markup::Parse("<Node name='root'>" + std::string(lines) + "</Node>", "t.xml"),
                                       TreeKind::Template);
        Ref<Waitable> started = LoadAhead::Start(plan);
        EXPECT_TRUE(started && StepUntil([&] { return started->IsDone(); }));
        return started;
    }

    static ResourceFile Svg(std::string_view name, std::string_view text) { return {std::string(name), ".svg", std::string(text)}; }
};

}

TEST_F(PicturesAheadTest, GivesEveryPictureThatATreeNamesOnceAndToThePixel) {
    AddResource("art/sky/moon.svg", Moon);
    AddResource("art/sky/star.svg", Star);
    // Pictures may stand in lists, and a list or a path may be an override in a template's use.
    const Ref<Waitable> started = DrawAheadOf(R"(<Node name="a"><Image sprite="#12, sky/star , sky/moon"/></Node>)");

    const ResourceFile moon = Svg("moon", Moon), star = Svg("star", Star);
    const PixelBuffer whole = Texture::DrawSvg(Moon, Atlas::Width(moon));
    const PixelBuffer ahead = PicturesAhead::Take(moon.bytes, Atlas::Width(moon));
    ASSERT_FALSE(ahead.IsEmpty());
    // Too large for the atlas, it comes cut to the painted block that its own texture keeps, on the atlas's grid.
    const PixelBuffer onTheSpot = Texture::CutPainted(whole, 4);
    EXPECT_EQ(std::tie(ahead.wholeWidth, ahead.wholeHeight), std::tie(whole.width, whole.height));
    EXPECT_LT(ahead.width, whole.width);
    EXPECT_EQ(std::tie(ahead.width, ahead.height), std::tie(onTheSpot.width, onTheSpot.height));
    EXPECT_TRUE(ahead.bytes == onTheSpot.bytes);
    // Taken once: a second ask draws afresh, as does one at another width.
    EXPECT_TRUE(PicturesAhead::Take(moon.bytes, Atlas::Width(moon)).IsEmpty());
    EXPECT_TRUE(PicturesAhead::Take(star.bytes, 48).IsEmpty());
    EXPECT_TRUE(PicturesAhead::Take("<svg/>", 4).IsEmpty());
}

TEST_F(PicturesAheadTest, SpritesMadeFromPicturesDrawnAheadMatchThoseDrawnOnTheSpot) {
    AddResource("art/sky/moon.svg", Moon);
    AddResource("art/sky/star.svg", Star);
    const Ref<Sprite> spotMoon = Atlas::Draw(Svg("moon", Moon));
    const Texture& spot = *spotMoon->GetTexture();
    const std::vector<Color32> spotPixels = spot.GetPixels({0, 0, spot.Width(), spot.Height()});
    const Ref<Waitable> started = DrawAheadOf(R"(<Image sprite="sky/moon"/><Image sprite="sky/star"/>)");

    const Ref<Sprite> moon = Resources::Require<Sprite>("sky/moon");
    const Texture& drawn = *moon->GetTexture();
    EXPECT_EQ(drawn.GetPixels({0, 0, drawn.Width(), drawn.Height()}), spotPixels);
    EXPECT_EQ(moon->TextureRect(), spotMoon->TextureRect());
    // The small one lands in the atlas as one drawn on the spot would (on whichever page has room: earlier drawings of
    // the process may have filled the first).
    const Ref<Sprite> star = Resources::Require<Sprite>("sky/star");
    EXPECT_TRUE(Atlas::Holds(std::string(Star)));
    EXPECT_NE(star->GetTexture()->Width(), 24) << "drawn into a texture of its own";
    EXPECT_EQ(star->GetTexture()->GetPixel(star->TextureRect().x + 12, star->TextureRect().y + 12).r, 0xFF);
    // What is loaded already is not drawn again.
    const Ref<Waitable> again = DrawAheadOf(R"(<Image sprite="sky/moon"/><Image sprite="sky/star"/>)");
    EXPECT_TRUE(PicturesAhead::Take(std::string(Star), Atlas::Width(Svg("star", Star))).IsEmpty());
    EXPECT_TRUE(PicturesAhead::Take(std::string(Moon), Atlas::Width(Svg("moon", Moon))).IsEmpty());
}

TEST_F(PicturesAheadTest, ABrokenPictureIsStillReportedWhereItIsLoaded) {
    AddResource("art/torn.svg", "<svg width='4' height='4'>\n<rect</svg>");
    AddResource("art/huge.svg", "<svg width='9000' height='10'/>");
    const Ref<Waitable> started = DrawAheadOf(R"(<Image sprite="torn"/><Image sprite="huge"/>)");
    try {
        Resources::Load<Sprite>("torn");
        ADD_FAILURE();
    } catch (const LoadException& exception) {
        EXPECT_NE(exception.Message().find("torn.svg:2"), std::string::npos) << exception.Message();
    }
    EXPECT_THROW(Resources::Load<Sprite>("huge"), LoadException);
}

TEST_F(PicturesAheadTest, TheWorldsCloseLeavesNoDrawingQueuedAndNoBatchWaiting) {
    // More than the workers draw at once: each moon differs by its last line, so each is drawn.
    List<ResourceFile> moons;
    for (int i = 0; i < 40; ++i) moons.Add(Svg("moon", std::string(Moon) + "<!-- " + std::to_string(i) + " -->"));
    const Ref<Waitable> started = PicturesAhead::Start(moons);
    World::Close();
    EXPECT_TRUE(Busy::WaitUntilIdle(std::chrono::milliseconds(0))) << "no worker is left drawing";
    EXPECT_TRUE(started->IsDone()) << "whoever still holds the batch must not wait for ever";
    EXPECT_TRUE(PicturesAhead::Take(moons.Last().bytes, Atlas::Width(moons.Last())).IsEmpty());
}
