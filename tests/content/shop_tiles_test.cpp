#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"

namespace {

using Engine::Color32;

/// How many of a packed shop picture's opaque pixels fall under each test, and how many are opaque at all; the whole
/// picture must be mostly opaque, since a good's picture is a card that fills its frame.
struct Census {
    int opaque = 0;
    std::vector<int> counts;
};

Census Count(const std::string& name, const std::vector<std::function<bool(Color32)>>& tests) {
    Census census{.counts = std::vector<int>(tests.size())};
    const auto bytes = File::TryReadAll(ProgramFolder() / "content/store" / (name + ".png"));
    EXPECT_TRUE(bytes);
    if (!bytes) return census;
    const Ref<Engine::Texture> picture = Engine::Texture::Decode(*bytes);
    EXPECT_TRUE(picture);
    if (!picture) return census;
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            const Color32 pixel = picture->GetPixel(x, y);
            if (pixel.a < 200) continue;
            ++census.opaque;
            for (size_t test = 0; test < tests.size(); ++test) census.counts[test] += tests[test](pixel) ? 1 : 0;
        }
    }
    EXPECT_GT(census.opaque, picture->Width() * picture->Height() / 2);
    return census;
}

bool IsLight(Color32 pixel) { return pixel.r + pixel.g + pixel.b > 3 * 200; }

/// What a currency's pile is drawn in: the bar's gold coin, its cyan diamond, its pink music ticket.
enum class Pile { Gold, Diamond, Ticket };

bool IsOf(Pile pile, Color32 pixel) {
    switch (pile) {
        case Pile::Gold: return pixel.r > 200 && pixel.g > 120 && pixel.b < 100;
        case Pile::Diamond: return pixel.r < 150 && pixel.g > 150 && pixel.b > 190;
        case Pile::Ticket: return pixel.r > 190 && pixel.g < 150 && pixel.b > 90 && pixel.b < 200;
    }
    return false;
}

/// The fashion coupon's teal, which a music ticket must not wear.
bool IsTeal(Color32 pixel) { return pixel.r < 110 && pixel.g > 150 && pixel.b > 140 && pixel.g > pixel.b - 20; }

struct Tile {
    const char* name;
    Pile pile;
};

/// The pictures of the shop's currency goods, which the stage result also shows for its gold.
const Tile Tiles[] = {
    {"gold_1", Pile::Gold},       {"gold_2", Pile::Gold},       {"gold_3", Pile::Gold},       {"gold_4", Pile::Gold},
    {"gold_5", Pile::Gold},       {"gold_6", Pile::Gold},       {"cash_1", Pile::Diamond},    {"cash_2", Pile::Diamond},
    {"cash_3", Pile::Diamond},    {"cash_4", Pile::Diamond},    {"cash_5", Pile::Diamond},    {"cash_6", Pile::Diamond},
    {"ticket_1", Pile::Ticket},   {"ticket_2", Pile::Ticket},   {"ticket_3", Pile::Ticket},
};

TEST(ShopTilesTest, ACurrencyTileIsALightCardWithAGenerousPileOfTheBarsOwnIcon) {
    for (const Tile& tile : Tiles) {
        SCOPED_TRACE(tile.name);
        const Census census = Count(tile.name, {IsLight, [&](Color32 pixel) { return IsOf(tile.pile, pixel); }, IsTeal});
        const int light = census.counts[0], pile = census.counts[1], teal = census.counts[2];
        // A dark square with a few small pieces at its foot fails all three.
        EXPECT_GT(light * 4, census.opaque) << "the card is dark";
        EXPECT_GT(pile * 6, census.opaque) << "the pile is small";
        if (tile.pile == Pile::Ticket) EXPECT_LT(teal * 50, census.opaque) << "the ticket wears the coupon's teal";
    }
}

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

TEST(ShopTilesTest, APackageIsALightCardWithItsBoxAndWhatItHoldsDrawnLarge) {
    for (const char* name : Packages) {
        SCOPED_TRACE(name);
        const Census census = Count(name, {IsLight, IsNight, IsGoods});
        const int light = census.counts[0], night = census.counts[1], goods = census.counts[2];
        // A night square with a box in its middle fails the first two.
        EXPECT_GT(light * 4, census.opaque) << "the card is dark";
        EXPECT_LT(night * 20, census.opaque) << "the card wears the night";
        EXPECT_GT(goods * 3, census.opaque) << "the goods are small";
    }
}

}
