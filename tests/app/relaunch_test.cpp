#include <gmock/gmock.h>

#include "content/files/cdn_resources.h"
#include "tests/driver/session.h"

using Extension::Lumo3D::Cdn::CdnResources;

namespace {

using Texts = CdnResources<std::string>;

/// Loads a set of no files by that name, and gives whether it has been heard of since.
std::shared_ptr<std::optional<bool>> LoadNothing(const std::string& name) {
    auto heard = std::make_shared<std::optional<bool>>();
    Texts::Load(name, {}, nullptr, nullptr, nullptr, [heard](bool result) { *heard = result; });
    return heard;
}

}

// A game that quits while a set of content files loads leaves nothing that keeps the next game's load of that set
// waiting: the next game hears its load end, as a fresh process would.
TEST(RelaunchTest, ASetThatWasLoadingWhenTheGameQuitLoadsInTheNextGame) {
    Driver::Session game({.firstPage = "Gallery"});
    game.Launch();
    const auto cut = LoadNothing("relaunch.pictures");
    game.Quit();
    EXPECT_FALSE(cut->has_value());

    game.Launch();
    const auto next = LoadNothing("relaunch.pictures");
    game.Step(3);
    EXPECT_EQ(*next, std::optional<bool>(true));
    EXPECT_FALSE(cut->has_value());
}
