/*
 * Writes small SVG drawings into a temporary project, runs the picture steps over them and decodes
 * the PNG files that come out. Draw writes a source, Build makes one whole pass with a new
 * builder, and Picture reads a result back. The folders last for one test, so a later Build sees
 * what the earlier ones left there, and the number of steps it runs shows what was taken as up to
 * date.
 */
#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "pack/builder.h"
#include "pack/pictures/picture_steps.h"
#include "pack/source_error.h"
#include "runtime/system/file.h"
#include "runtime/system/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace Pack;

/// A drawing of one colour, of the given size.
std::string Drawing(const std::string& colour, int width = 6, int height = 4) {
    const std::string size = "width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + "><rect " + size + " fill=\"" + colour + "\"/></svg>";
}

class PictureStageTest : public testing::Test {
protected:
    void Draw(const std::string& name, const std::string& svg) { File::WriteAtomic(drawings / name, svg); }

    /// How many steps ran; the errors are kept.
    int Build() {
        Builder builder(folders.content, 2);
        // Leftovers are cleared only after a run that succeeded, so a refused drawing does not
        // cost the project its earlier pictures.
        if (builder.Run(Pictures::PlanSteps(folders))) builder.RemoveLeftovers();
        errors = builder.Errors();
        return builder.RunCount();
    }

    Ref<Engine::Texture> Picture(const std::string& name) const {
        // A file that cannot be read gives null, so a caller must be sure of the picture before it
        // asks for size or pixels.
        const auto bytes = File::TryReadAll(folders.content / name);
        return bytes ? Engine::Texture::Decode(*bytes) : nullptr;
    }

    // Members are initialised in the order of declaration, and each path is built from the member
    // above it, so this order has to stay.
    TemporaryFolder folder;
    Folders folders{folder.Path() / "project", folder.Path() / "content"};
    fs::path drawings = folders.project / "sample/pictures";
    std::vector<std::string> errors;
};

TEST_F(PictureStageTest, ADrawingBecomesAPictureOfItsSizeWhereTheGameFetchesItAndIsDrawnAgainOnlyWhenItChanges) {
    Draw("image/sky.svg", Drawing("#2EC4B6"));
    Draw("uii/banner.svg", Drawing("#FF5C8A", 12, 3));
    EXPECT_EQ(Build(), 2);
    ASSERT_THAT(errors, testing::IsEmpty());
    const Ref<Engine::Texture> sky = Picture("image/sky.png");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->Width(), 6);
    EXPECT_EQ(sky->Height(), 4);
    EXPECT_EQ(sky->GetPixel(3, 2), Engine::Color32(0x2E, 0xC4, 0xB6, 0xFF));
    ASSERT_TRUE(Picture("uii/banner.png"));
    EXPECT_EQ(Picture("uii/banner.png")->Width(), 12);

    // Nothing changed, so no step runs; after that, one new colour costs one step and not two.
    EXPECT_EQ(Build(), 0);
    Draw("image/sky.svg", Drawing("#FFC23C"));
    EXPECT_EQ(Build(), 1);
    EXPECT_EQ(Picture("image/sky.png")->GetPixel(3, 2), Engine::Color32(0xFF, 0xC2, 0x3C, 0xFF));

    // A removed source runs no step; it is RemoveLeftovers in Build that takes its picture away.
    fs::remove(drawings / "uii/banner.svg");
    EXPECT_EQ(Build(), 0);
    EXPECT_FALSE(File::Exists(folders.content / "uii/banner.png"));
}

TEST_F(PictureStageTest, ABrokenDrawingIsRefusedWithItsFileAndLine) {
    const struct {
        std::string name, svg, message;
    } cases[] = {
        {"a.svg", "<svg width=\"4\" height=\"4\">\n<rect>\n</svg>", "a.svg:3: error: "},
        {"b.svg", "", "b.svg:1: error: "},
        {"c.svg", "<html width=\"4\" height=\"4\"/>", "c.svg:1: error: a drawing has <svg> as its outer element"},
        {"d.svg", "\n<svg height=\"4\"/>", "d.svg:2: error: a drawing declares its width and height in pixels"},
        {"e.svg", "<svg width=\"4mm\" height=\"4\"/>", "e.svg:1: error: a drawing declares its width and height"},
        {"f.svg", "<svg width=\"0\" height=\"4\"/>", "f.svg:1: error: a drawing declares its width and height"},
        {"g.svg", "<svg width=\"9000\" height=\"4\"/>", "g.svg:1: error: a drawing declares its width and height"},
        {"Big.svg", Drawing("#000"), "Big.svg:1: error: the game asks for pictures by lower-case names"},
        {"h.png", "", "h.png:1: error: a picture's source is an SVG drawing"},
    };
    for (const auto& source : cases) Draw(source.name, source.svg);
    Build();
    std::vector<testing::Matcher<std::string>> expected;
    for (const auto& source : cases) expected.push_back(testing::HasSubstr("pictures/" + source.message));
    // Each case must give one error and no others may appear, but their order is free.
    EXPECT_THAT(errors, testing::UnorderedElementsAreArray(expected));
    // A refused drawing does not count as done: the second build runs all nine steps again.
    EXPECT_EQ(Build(), std::size(cases));
}

}
