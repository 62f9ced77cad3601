#include <gmock/gmock.h>

#include "engine/render/texture.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"

namespace {

using Engine::Color32;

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

TEST(StoreTilesTest, ACurrencyTileIsALightCardWithAGenerousPileOfTheBarsOwnIcon) {
    for (const Tile& tile : Tiles) {
        SCOPED_TRACE(tile.name);
        const auto bytes = File::TryReadAll(ProgramFolder() / "content/store" / (std::string(tile.name) + ".png"));
        ASSERT_TRUE(bytes);
        const Ref<Engine::Texture> picture = Engine::Texture::Decode(*bytes);
        ASSERT_TRUE(picture);
        int opaque = 0, light = 0, pile = 0, teal = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            for (int x = 0; x < picture->Width(); ++x) {
                const Color32 pixel = picture->GetPixel(x, y);
                if (pixel.a < 200) continue;
                ++opaque;
                if (pixel.r + pixel.g + pixel.b > 3 * 200) ++light;
                if (IsOf(tile.pile, pixel)) ++pile;
                if (IsTeal(pixel)) ++teal;
            }
        }
        ASSERT_GT(opaque, picture->Width() * picture->Height() / 2);
        // A dark square with a few small pieces at its foot fails all three.
        EXPECT_GT(light * 4, opaque) << "the card is dark";
        EXPECT_GT(pile * 6, opaque) << "the pile is small";
        if (tile.pile == Pile::Ticket) EXPECT_LT(teal * 50, opaque) << "the ticket wears the coupon's teal";
    }
}

}
