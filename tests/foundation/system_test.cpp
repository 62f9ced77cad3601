/*
 * Checks the platform bridge, the build record and the path helpers. The bridge is a static object
 * that lives from Construct to Destruct, so a test can play a restart by calling both again. The
 * path tests compare the writable folders with the built-in one and go over the rules for names
 * inside the asset folder.
 */
#include "foundation/system/asset_paths.h"
#include "foundation/system/build_config.h"
#include "foundation/system/storage_paths.h"
#include "platform/bridge/platform_api_desktop.h"
#include "tests/support/engine_test.h"

namespace Extension {
namespace {

using namespace Lumo3D::LumoExtension;
using PlatformBridgeTest = EngineTest;

TEST_F(PlatformBridgeTest, AnInvitationOutlivesARestartUntilItIsCleared) {
    PlatformApiDesktop::SetLaunchLink("nuvoworld://invite/abc");
    // The link is set once, before the loop. The second round therefore shows that ClearData lasts
    // beyond Destruct and a new Construct.
    for (const char* expected : {"abc", ""}) {
        PlatformApi::Construct();
        EXPECT_EQ(PlatformApi::DeepLink()->Data(), expected);
        PlatformApi::DeepLink()->ClearData();
        PlatformApi::Destruct();
    }
    EXPECT_THROW(PlatformApi::DeepLink(), NullReferenceException);
}

TEST_F(PlatformBridgeTest, TheBridgeIsSilentWithoutAWindowAndCanBeReplaced) {
    PlatformApi::Construct();
    PlatformApi::MessageBox()->ShowWithIgnore("Assert", "nothing to see");
    EXPECT_FALSE(PlatformApi::MobileShare()->Share("hello")) << "nothing waits on a clipboard without a window";

    // Overrides nothing but Open, so MobileShare is answered by the base class, which has none to
    // offer.
    struct Bare : PlatformApi {
        void Open() override {}
    };
    PlatformApi::SetFactory([] { return MakeRef<Bare>(); });
    PlatformApi::Construct();
    EXPECT_FALSE(PlatformApi::MobileShare());
    // The factory is static and would otherwise hand out a Bare to later users of the bridge in
    // the same process.
    PlatformApi::SetFactory(nullptr);
    PlatformApi::Destruct();
}

TEST_F(PlatformBridgeTest, TheBuildRecordKeepsTheDefaultsThatItDoesNotName) {
    AddResource("Data/build.json", R"({"buildNumber": 12})");
    EXPECT_EQ(BuildConfig::Load()->buildNumber, 12);
    EXPECT_EQ(BuildConfig::Load()->channelString, "0");
}

TEST_F(PlatformBridgeTest, WritableFilesMapToTheirBuiltInCopies) {
    const std::string builtIn = GetBuiltInPath() + "/bundle/a.json";
    for (const std::string& folder : {GetPersistentDataPath(), GetTemporaryCachePath(), GetBuiltInPath()}) {
        EXPECT_EQ(ToBuiltInPath(folder + "/bundle/a.json"), builtIn);
    }
    // A path outside the three known folders has no built-in copy. Once the persistent folder is
    // moved there, the same path has one.
    EXPECT_FALSE(ToBuiltInPath("/elsewhere/bundle/a.json"));
    SetPersistentDataPath("/elsewhere");
    EXPECT_EQ(ToBuiltInUri("/elsewhere/bundle/a.json"), "file://" + builtIn);
}

TEST_F(PlatformBridgeTest, AssetPathsAreCheckedUpToTheirRoot) {
    // Parts before "Assets" are not checked, backslashes separate like slashes, and the ending
    // .tmp is allowed on a folder.
    EXPECT_TRUE(CheckValidAssetPath(".home\\Assets\\x.tmp/a.png", false, true));
    // With the last flag false a hidden folder passes; the loop below refuses the same path with
    // the flag set.
    EXPECT_TRUE(CheckValidAssetPath("Assets/.git/a.png", false, false));
    for (const char* path : {"Assets/.git/a.png", "Assets/a.tmp", "Assets/old~/", ""}) {
        EXPECT_FALSE(CheckValidAssetPath(path, false, true)) << path;
    }
    EXPECT_EQ(ToAssetPath(ToIoPath("Assets/art/a.svg")), "Assets/art/a.svg");
}

}
}
