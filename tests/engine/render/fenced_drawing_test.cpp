#include "engine/render/fenced_drawing.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/render/atlas.h"
#include "engine/render/pictures_ahead.h"
#include "engine/scene/world.h"
#include "runtime/format.h"
#include "tests/driver/full_screen_drawing.h"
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

/// As the workers that draw a page's pictures ahead take them: six at a time, each going on to the next. Gives the
/// number drawn at the width asked.
int DrawAsAhead(const std::vector<std::string>& drawings, int width, const std::shared_ptr<DrawingBudget>& budget) {
    constexpr int Workers = 6;
    std::atomic<int> next = 0, drawn = 0;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < Workers; ++worker) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < drawings.size(); i = next++) {
                const PixelBuffer pixels = FencedDrawing::Draw(drawings[i], 0, budget);
                if (!pixels.IsEmpty() && (width == 0 || pixels.width == width)) ++drawn;
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    return drawn;
}

std::vector<std::string> FullScreenDrawings(int first, int count) {
    std::vector<std::string> drawings;
    for (int i = first; i < first + count; ++i) drawings.push_back(Driver::FullScreenDrawing(i));
    return drawings;
}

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

TEST(FencedDrawing, ABundleOfManyCostlyDrawingsCostsWhatOneDoes) {
    // As the workers that draw a page's pictures ahead take them: six at a time, each going on to the next. With a
    // bundle's whole budget, each would use its own bound first: a bound of one drawing's keeps the test cheap.
    constexpr int Workers = 6, Each = 5;
    const auto oneDrawing = std::chrono::seconds(FencedDrawing::CpuSeconds);
    const std::shared_ptr<DrawingBudget> bundle = FencedDrawing::NewBudget(oneDrawing);
    const int64_t started = FencedDrawing::ChildrenStarted();
    const auto used = FencedDrawing::ChildrenProcessorTime();
    std::vector<std::thread> workers;
    std::atomic<int> drawn = 0;
    for (int worker = 0; worker < Workers; ++worker) {
        workers.emplace_back([&, worker] {
            for (int i = 0; i < Each; ++i) {
                if (!FencedDrawing::Draw(Dashes(Format("many {0}", worker * Each + i)), 0, bundle).IsEmpty()) ++drawn;
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(FencedDrawing::IsRefused(*bundle));
    // One child a worker at most: the rest of the bundle is refused without one.
    EXPECT_LE(FencedDrawing::ChildrenStarted() - started, Workers);
    EXPECT_LT(FencedDrawing::ChildrenProcessorTime() - used, oneDrawing + HalfTheBound);
    // Ended by what the others cost, none of them has been judged too costly itself: another bundle may hold it.
    const std::shared_ptr<DrawingBudget> other = FencedDrawing::NewBudget();
    const int64_t before = FencedDrawing::ChildrenStarted();
    EXPECT_TRUE(FencedDrawing::Draw(Dashes("many 0"), 0, other).IsEmpty());
    EXPECT_GE(FencedDrawing::ChildrenStarted(), before + 1);
}

TEST(FencedDrawing, ABundleIsRefusedWholeOnceOneOfItsDrawingsIs) {
    const std::shared_ptr<DrawingBudget> bundle = FencedDrawing::NewBudget();
    const int64_t started = FencedDrawing::ChildrenStarted();
    PixelBuffer costly;
    std::thread worker([&] { costly = FencedDrawing::Draw(Dashes("beside a broken one"), 0, bundle); });
    while (FencedDrawing::ChildrenStarted() == started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A drawing with no size is refused before it is drawn, and the one under way is ended with it.
    EXPECT_TRUE(FencedDrawing::Draw("<svg>", 0, bundle).IsEmpty());
    worker.join();
    EXPECT_TRUE(costly.IsEmpty());
    EXPECT_LT(FencedDrawing::LastChildProcessorTime(), HalfTheBound);
    EXPECT_TRUE(FencedDrawing::Draw(Moon, 100, bundle).IsEmpty());
    EXPECT_EQ(FencedDrawing::ChildrenStarted(), started + 1) << "nothing more of a refused bundle is drawn";
}

TEST(FencedDrawing, ABundleOfHonestDrawingsStaysWithinItsBudget) {
    const std::shared_ptr<DrawingBudget> bundle = FencedDrawing::NewBudget();
    const auto used = FencedDrawing::ChildrenProcessorTime();
    for (int i = 0; i < 20; ++i) {
        const std::string moon = std::string(Moon).insert(Moon.find('>') + 1, Format("<!--{0}-->", i));
        EXPECT_FALSE(FencedDrawing::Draw(moon, 540, bundle).IsEmpty()) << i;
    }
    EXPECT_FALSE(FencedDrawing::IsRefused(*bundle));
    EXPECT_LT(FencedDrawing::ChildrenProcessorTime() - used, HalfTheBound);
}

// A story of full-screen backgrounds, each of which costs a tenth of a second here, is drawn whole within the
// bundle's budget, and leaves room for a phone several times slower.
TEST(FencedDrawing, ABundleOfThirtyFullScreenDrawingsIsDrawnWhole) {
    constexpr int Drawings = 30;
    const std::shared_ptr<DrawingBudget> bundle = FencedDrawing::NewBudget();
    const int64_t started = FencedDrawing::ChildrenStarted();
    const auto used = FencedDrawing::ChildrenProcessorTime();
    EXPECT_EQ(DrawAsAhead(FullScreenDrawings(0, Drawings), 1080, bundle), Drawings);
    EXPECT_FALSE(FencedDrawing::IsRefused(*bundle));
    EXPECT_EQ(FencedDrawing::ChildrenStarted() - started, Drawings);
    const auto cost = FencedDrawing::ChildrenProcessorTime() - used;
    // Each does cost something like a tenth of a second, or this says nothing of the budget.
    EXPECT_GT(cost, std::chrono::milliseconds(30 * Drawings));
    // Processor time, not the clock's; it still grows some on a machine busy with other work, so the bound asks for
    // twice the room, and the benchmark gives the quiet figure (about six times).
    EXPECT_LT(cost * 2, std::chrono::seconds(FencedDrawing::BudgetCpuSeconds)) << "no room for a slower phone";
}

// Drawings that each stay within their own bound are cut off by what they cost together: the rest of the bundle is
// refused without a child, and those under way are ended as soon as the budget is spent.
TEST(FencedDrawing, ManyDrawingsWithinTheirOwnBoundsCostTheBundleItsBudgetAndNoMore) {
    constexpr int Drawings = 40;
    const auto budget = std::chrono::milliseconds(1000);
    const std::shared_ptr<DrawingBudget> bundle = FencedDrawing::NewBudget(budget);
    const int64_t started = FencedDrawing::ChildrenStarted();
    const auto used = FencedDrawing::ChildrenProcessorTime();
    const int drawn = DrawAsAhead(FullScreenDrawings(1000, Drawings), 0, bundle);
    EXPECT_TRUE(FencedDrawing::IsRefused(*bundle));
    EXPECT_LT(drawn, Drawings);
    EXPECT_LT(FencedDrawing::ChildrenStarted() - started, Drawings);
    EXPECT_LT(FencedDrawing::ChildrenProcessorTime() - used, budget + HalfTheBound);
    // None of them was too costly itself: in a bundle of its own, it is drawn.
    const std::string last = Driver::FullScreenDrawing(1000 + Drawings - 1);
    EXPECT_FALSE(FencedDrawing::Draw(last, 0, FencedDrawing::NewBudget()).IsEmpty());
}

// Nothing is shown with more pixels than the design screen has, so a downloaded drawing is drawn no larger than that,
// keeping its shape, whatever size it gives itself or it is asked for.
TEST(FencedDrawing, ADrawingLargerThanTheScreenIsDrawnAtTheScreensSizeAtTheMost) {
    const std::string moon = std::string(Moon).insert(Moon.find('>') + 1, "<!--as large as asked-->");
    struct Case {
        const char* what;
        std::string svg;
        int width;
        std::pair<int, int> drawn;
    };
    const Case cases[] = {
        {"a background twice the screen's size", Driver::FullScreenDrawing(1, 150, 2160, 3840), 0, {1080, 1920}},
        {"a wide one", Driver::FullScreenDrawing(2, 150, 4320, 1920), 0, {1080, 480}},
        {"one asked for wider than the screen", moon, 2000, {1080, 908}},
        {"one of the design size", Driver::FullScreenDrawing(3), 0, {1080, 1920}},
        {"a small one", moon, 0, {500, 420}},
    };
    for (const Case& drawing : cases) {
        EXPECT_EQ(FencedDrawing::DrawnSize(drawing.svg, drawing.width), drawing.drawn) << drawing.what;
        const int64_t bytes = FencedDrawing::BytesDrawn();
        const PixelBuffer pixels = FencedDrawing::Draw(drawing.svg, drawing.width, FencedDrawing::NewBudget());
        EXPECT_EQ(std::pair(pixels.width, pixels.height), drawing.drawn) << drawing.what;
        EXPECT_EQ(FencedDrawing::BytesDrawn() - bytes, int64_t{drawing.drawn.first} * drawing.drawn.second * 4)
            << drawing.what;
    }
}

// The drawings of one download share a bound on the pixels they are drawn to, as they share one on their time: once
// the next would pass it, it and the rest are refused without a child, as one too costly would be. None of them is
// held against itself.
TEST(FencedDrawing, ABundlesDrawingsShareABoundOnTheirPixels) {
    constexpr int64_t Screen = int64_t{1080} * 1920 * 4;
    const std::shared_ptr<DrawingBudget> bundle =
        FencedDrawing::NewBudget(std::chrono::seconds(FencedDrawing::BudgetCpuSeconds), 3 * Screen);
    const int64_t started = FencedDrawing::ChildrenStarted();
    const std::vector<std::string> drawings = FullScreenDrawings(2000, 5);
    int drawn = 0;
    for (const std::string& drawing : drawings) {
        if (!FencedDrawing::Draw(drawing, 0, bundle).IsEmpty()) ++drawn;
    }
    EXPECT_EQ(drawn, 3);
    EXPECT_TRUE(FencedDrawing::IsRefused(*bundle));
    EXPECT_EQ(FencedDrawing::ChildrenStarted() - started, 3);
    EXPECT_EQ(FencedDrawing::BytesTaken(*bundle), 3 * Screen);
    EXPECT_FALSE(FencedDrawing::Draw(drawings.back(), 0, FencedDrawing::NewBudget()).IsEmpty());
    // A 4K background costs its share at the screen's size: 64 of them fit the bound of a download, 65 do not.
    const std::shared_ptr<DrawingBudget> sixtyFour = FencedDrawing::NewBudget();
    EXPECT_TRUE(FencedDrawing::Foresee(sixtyFour, 64 * Screen));
    EXPECT_FALSE(FencedDrawing::Foresee(FencedDrawing::NewBudget(), 65 * Screen));
}

TEST(FencedDrawing, ADrawingIsHeldAgainstItselfOnlyForWhatItCosts) {
    const std::string moon = std::string(Moon).insert(Moon.find('>') + 1, "<!--not its fault-->");
    const std::shared_ptr<DrawingBudget> bundle = FencedDrawing::NewBudget();
    struct Case {
        const char* what;
        int failedStarts;
        int64_t machineBytes;
    };
    // A machine out of processes for a moment, for good, or short of the memory that the drawing may use.
    for (const Case& shortOf : {Case{"processes for a moment", 1, 0}, Case{"processes", 1000, 0},
                                Case{"memory", 0, int64_t{4} << 20}}) {
        const int64_t started = FencedDrawing::ChildrenStarted();
        FencedDrawing::FailStartsForTests(shortOf.failedStarts);
        FencedDrawing::SetMachineMemoryForTests(shortOf.machineBytes);
        const PixelBuffer first = FencedDrawing::Draw(moon, 2000, bundle);
        FencedDrawing::FailStartsForTests(0);
        FencedDrawing::SetMachineMemoryForTests(0);
        if (shortOf.failedStarts == 1) {
            EXPECT_FALSE(first.IsEmpty()) << shortOf.what << ": started again, it draws";
        } else {
            EXPECT_TRUE(first.IsEmpty()) << shortOf.what;
        }
        EXPECT_EQ(FencedDrawing::ChildrenStarted(), started + (shortOf.failedStarts == 1000 ? 0 : 1)) << shortOf.what;
        // Drawn in the same run, and its bundle with it.
        EXPECT_FALSE(FencedDrawing::Draw(moon, 2000, bundle).IsEmpty()) << shortOf.what;
        EXPECT_FALSE(FencedDrawing::IsRefused(*bundle)) << shortOf.what;
    }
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

// A drawing that no child could be started for is no broken file, whether the atlas draws it or it is loaded as a
// texture of its bundle: the story that shows it keeps its bundle and draws it when it is asked again.
TEST_F(FencedAtlasTest, ADownloadedDrawingThatTheMachineCouldNotDrawIsNoBrokenFile) {
    const std::string moon = std::string(Moon).insert(Moon.find('>') + 1, "<!--short of processes-->");
    const Ref<Bundle> bundle = Bundle::FromMemory(Bundle::Pack({{"story/moon.svg", moon}}), "story");
    FencedDrawing::FailStartsForTests(1000);
    EXPECT_THROW(Atlas::Draw(ResourceFile{"story/moon.svg", ".svg", moon, true}), MachineShortException);
    EXPECT_THROW(bundle->Load<Texture>("story/moon"), MachineShortException);
    FencedDrawing::FailStartsForTests(0);
    EXPECT_TRUE(Atlas::Draw(ResourceFile{"story/moon.svg", ".svg", moon, true}));
    EXPECT_TRUE(bundle->Load<Texture>("story/moon"));
    bundle->Unload(true);
}

// A bundle of more drawings than its budget can hold is refused before one of them is drawn, on their sizes alone: it
// costs neither memory nor time, and is set aside whether or not the machine could have drawn the first few. One that
// fits is drawn as it is shown.
TEST_F(FencedAtlasTest, ABundleOfMoreDrawingsThanItsBoundHoldsIsRefusedBeforeOneIsDrawn) {
    struct Case {
        int drawings;
        bool isDrawn;
    };
    for (const Case bundleOf : {Case{70, false}, Case{60, true}}) {
        std::map<std::string, std::string> files;
        for (int i = 0; i < bundleOf.drawings; ++i) {
            const int number = 3000 + bundleOf.drawings * 100 + i;
            files[Format("story/room{0}.svg", i)] = Driver::FullScreenDrawing(number, 150, 2160, 3840);
        }
        const Ref<Bundle> bundle = Bundle::FromMemory(Bundle::Pack(files), "story");
        const int64_t started = FencedDrawing::ChildrenStarted();
        if (bundleOf.isDrawn) {
            const Ref<Texture> room = bundle->Load<Texture>("story/room0");
            ASSERT_TRUE(room) << bundleOf.drawings;
            EXPECT_EQ(room->Size(), Vector2(1080, 1920));
            EXPECT_EQ(FencedDrawing::ChildrenStarted(), started + 1) << bundleOf.drawings;
        } else {
            try {
                bundle->Load<Texture>("story/room0");
                ADD_FAILURE() << bundleOf.drawings << " drawings were drawn";
            } catch (const MachineShortException&) {
                ADD_FAILURE() << bundleOf.drawings << " drawings were held back as the machine's shortage";
            } catch (const LoadException&) {
            }
            EXPECT_EQ(FencedDrawing::ChildrenStarted(), started) << bundleOf.drawings;
        }
        bundle->Unload(true);
    }
}

// A sprite of a downloaded drawing larger than the screen is drawn at the screen's size, and shown at the size that the
// drawing gives itself.
TEST_F(FencedAtlasTest, ASpriteOfALargeDownloadedDrawingKeepsItsSizeOnScreen) {
    const std::string large = Driver::FullScreenDrawing(4000, 150, 2160, 3840);
    const Ref<Sprite> own = Atlas::Draw(ResourceFile{"story/own.svg", ".svg", large, false});
    const Ref<Sprite> downloaded = Atlas::Draw(ResourceFile{"story/room.svg", ".svg", large + " ", true});
    ASSERT_TRUE(own && downloaded);
    EXPECT_EQ(downloaded->GetTexture()->Size(), Vector2(1080, 1920));
    EXPECT_EQ(downloaded->NativeSize(), own->NativeSize());
}
