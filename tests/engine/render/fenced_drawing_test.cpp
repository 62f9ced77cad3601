#include "engine/render/fenced_drawing.h"

#include <chrono>
#include <thread>

#include "engine/render/atlas.h"
#include "engine/render/pictures_ahead.h"
#include "engine/scene/world.h"
#include "runtime/format.h"
#include "tests/support/engine_test.h"

using namespace Engine;

namespace {

constexpr std::string_view Moon = R"svg(<svg width="500" height="420">
  <defs><radialGradient id="g"><stop offset="0" stop-color="#FFC23C"/><stop offset="1" stop-color="#7B5CFF"/></radialGradient></defs>
  <circle cx="250" cy="210" r="190" fill="url(#g)"/><path d="M40 400 Q250 0 460 400" stroke="#2EC4B6" stroke-width="9" fill="none"/>
</svg>)svg";

/// 170 bytes that keep the drawing library busy for hours: ten billion dashes.
std::string Dashes(std::string_view mark = "") {
    return Format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024"><!--{0}--><path d="M0 0 L1000000 )"
                  R"(1000000" stroke="#000" stroke-width="2" stroke-dasharray="0.0001 0.0001"/></svg>)",
                  mark);
}

/// 300 KB of wide strokes, each of them drawn over the whole picture.
std::string WideCircles() {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024">)";
    for (int i = 0; i < 3000; ++i) {
        svg += Format(R"(<circle cx="{0}" cy="{1}" r="700" fill="none" stroke="#FF5C8A" stroke-width="1400"/>)",
                      i % 1024, i * 7 % 1024);
    }
    return svg + "</svg>";
}

/// A child ended by the game uses little of its processor time; one left to run uses all of it. Processor time, unlike
/// the clock's, does not grow with the machine's load.
constexpr std::chrono::microseconds HalfTheBound{FencedDrawing::CpuSeconds * 500000};

}

TEST(FencedDrawing, DrawsAnHonestDrawingAsTheLibraryDoesHere) {
    const int64_t started = FencedDrawing::ChildrenStarted();
    const PixelBuffer fenced = FencedDrawing::Draw(Moon, 250);
    const PixelBuffer here = Texture::DrawSvg(Moon, 250);
    ASSERT_FALSE(here.IsEmpty());
    EXPECT_EQ(std::tie(fenced.width, fenced.height), std::tie(here.width, here.height));
    EXPECT_TRUE(fenced.bytes == here.bytes);
    EXPECT_EQ(FencedDrawing::ChildrenStarted(), started + 1);
}

TEST(FencedDrawing, RefusesADrawingPastItsBoundsWithinSecondsAndAtOnceWhenAskedAgain) {
    for (const std::string& svg : {Dashes(), WideCircles()}) {
        // Drawn in the game, either would take minutes, and the test its time-out.
        EXPECT_TRUE(FencedDrawing::Draw(svg, 0).IsEmpty()) << svg.substr(0, 120);
        const int64_t started = FencedDrawing::ChildrenStarted();
        EXPECT_TRUE(FencedDrawing::Draw(svg, 0).IsEmpty());
        EXPECT_EQ(FencedDrawing::ChildrenStarted(), started) << "a refused drawing is not drawn again";
    }
}

TEST(FencedDrawing, StopAllEndsADrawingUnderWayWithoutJudgingIt) {
    const std::string svg = Dashes("stopped");
    const int64_t started = FencedDrawing::ChildrenStarted();
    PixelBuffer drawn;
    std::thread worker([&] { drawn = FencedDrawing::Draw(svg, 0); });
    while (FencedDrawing::ChildrenStarted() == started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    FencedDrawing::StopAll();
    worker.join();
    // Ended then, not left to run out its processor time.
    EXPECT_LT(FencedDrawing::LastChildProcessorTime(), HalfTheBound);
    EXPECT_TRUE(drawn.IsEmpty());
    // Refused while stopped, and drawn afresh afterwards: a drawing that was stopped has not been found too costly.
    EXPECT_TRUE(FencedDrawing::Draw(Moon, 100).IsEmpty());
    EXPECT_EQ(FencedDrawing::ChildrenStarted(), started + 1);
    FencedDrawing::Resume();
    EXPECT_FALSE(FencedDrawing::Draw(Moon, 100).IsEmpty());
    EXPECT_EQ(FencedDrawing::ChildrenStarted(), started + 2);
}

class FencedAtlasTest : public EngineTest {};

TEST_F(FencedAtlasTest, ADownloadedDrawingPastItsBoundsIsABrokenFile) {
    const ResourceFile downloaded{"story/room.svg", ".svg", Dashes("atlas"), true};
    EXPECT_THROW(Atlas::Draw(downloaded), LoadException);
    // An honest one of a download is drawn as the game's own are.
    const ResourceFile moon{"story/moon.svg", ".svg", std::string(Moon), true};
    EXPECT_TRUE(Atlas::Draw(moon));
}

TEST_F(FencedAtlasTest, TheWorldClosesAtOnceWhileADownloadedDrawingIsDrawnAhead) {
    const int64_t started = FencedDrawing::ChildrenStarted();
    const Ref<Waitable> drawing = PicturesAhead::Start({ResourceFile{"story/dashes.svg", ".svg", Dashes("ahead"), true}});
    while (FencedDrawing::ChildrenStarted() == started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    World::Close();
    EXPECT_LT(FencedDrawing::LastChildProcessorTime(), HalfTheBound);
    EXPECT_TRUE(drawing->IsDone());
}
