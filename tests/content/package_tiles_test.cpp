#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"

namespace {

using Engine::Color32;

/// The night of the sky behind the pages, which a good's card must not wear: on the shop's night ground it reads as
/// a hole in the row.
bool IsNight(Color32 pixel) { return pixel.r < 90 && pixel.g < 70 && pixel.b > 95 && pixel.b < 160; }

/// What the goods are drawn in: the ink of their outlines, and pink, teal, gold and violet, each well away from grey.
bool IsGoods(Color32 pixel) {
    const int high = std::max({pixel.r, pixel.g, pixel.b}), low = std::min({pixel.r, pixel.g, pixel.b});
    return (high > 150 && high - low > 90) || pixel.r + pixel.g + pixel.b < 3 * 110;
}

/// The pictures of the shop's packages, on the package tab and in a package's popup.
const char* const Packages[] = {"package_cell",     "package_chapter2",   "package_currency",
                                "package_draw",     "package_festival",   "package_outfit",
                                "package_second_day", "package_week",     "package_welcome"};

TEST(PackageTilesTest, APackageIsALightCardWithItsBoxAndWhatItHoldsDrawnLarge) {
    for (const char* name : Packages) {
        SCOPED_TRACE(name);
        const auto bytes = File::TryReadAll(ProgramFolder() / "content/store" / (std::string(name) + ".png"));
        ASSERT_TRUE(bytes);
        const Ref<Engine::Texture> picture = Engine::Texture::Decode(*bytes);
        ASSERT_TRUE(picture);
        int opaque = 0, light = 0, night = 0, goods = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            for (int x = 0; x < picture->Width(); ++x) {
                const Color32 pixel = picture->GetPixel(x, y);
                if (pixel.a < 200) continue;
                ++opaque;
                if (pixel.r + pixel.g + pixel.b > 3 * 200) ++light;
                if (IsNight(pixel)) ++night;
                if (IsGoods(pixel)) ++goods;
            }
        }
        ASSERT_GT(opaque, picture->Width() * picture->Height() / 2);
        // A night square with a box in its middle fails the first two.
        EXPECT_GT(light * 4, opaque) << "the card is dark";
        EXPECT_LT(night * 20, opaque) << "the card wears the night";
        EXPECT_GT(goods * 3, opaque) << "the goods are small";
    }
}

}
