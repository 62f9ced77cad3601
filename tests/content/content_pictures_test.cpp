/*
 * Packs sample drawings and sheets into a folder, serves that folder over local HTTP, and checks
 * what the content update and the picture loads ask for and what colours arrive. Each request is
 * logged by the server's handler, and Forget empties the log, so a test can tell the requests of
 * one step from those of the next. An edit reaches the game only through the sequence of Draw,
 * Pack and Run, after which Load fetches or reuses the picture.
 */
#include <mutex>

#include <gmock/gmock.h>
#include <httplib.h>

#include "content/cdn/cdn_download_controller.h"
#include "content/domain/code/config_code.h"
#include "content/files/www_file.h"
#include "content/images/ui_image.h"
#include "content/pipeline/asset.h"
#include "content/pipeline/sheet_kind.h"
#include "content/services/config.h"
#include "engine/render/sprite.h"
#include "pack/builder.h"
#include "pack/pictures/picture_steps.h"
#include "pack/sheets/sheet_steps.h"
#include "runtime/system/file.h"
#include "tests/support/app_test.h"
#include "tests/support/required_config.h"

namespace {

using namespace Program::Model::Service;
using Content::Config;
using Content::UIImage;
using Content::CdnHelper::CdnDownloadController;
using Content::CdnHelper::CdnObject;
using Extension::Lumo3D::Cdn::WWWFile;
namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;
namespace fs = std::filesystem;

// Each row is a file name and its JSON text. The rows refer to each other by code: image 1 has
// location 4, which FolderData maps to "/uii/", so with its url it is requested as
// "/uii/banner.png".
const std::string Sheets[][2] = {
    {"LocaleData.json", R"([{"code": 900000003, "text": "확인"}])"},
    {"FolderData.json", R"([{"code": 2, "location": "/store/"}, {"code": 4, "location": "/uii/"}])"},
    {"UIImageData.json", R"([{"code": 1, "location": 4, "url": "banner.png"}])"},
    {"GameConfigData.json",
     R"([
        {"code": 2000201, "integerValue": 3600000}, {"code": 19000001, "stringValue": "0.0.0"},
        {"code": 9000001, "integerValue": 20}, {"code": 9000002, "integerValue": 3}, {"code": 1014001, "dobuleValue": 2.0},
        {"code": 1030000, "integerValue": 4}, {"code": 1030001, "integerValue": 5},
        {"code": 70000005, "stringValue": "/store/invite.png?v="})" +
         Program::Testing::RequiredConfigRows({2000201, 19000001, 9000001, 9000002, 1014001, 1030000, 1030001}) + "]"},
};

// One flat colour fills the whole 8 by 4 picture, so a single pixel is enough to recognise it.
std::string Drawing(const std::string& colour) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill=")" +
           colour + R"("/></svg>)";
}

/// The game against a content network on this machine, whose tree nuvo-pack's stages build from drawings and sheets.
class ContentPicturesTest : public AppTest {
protected:
    ContentPicturesTest() {
        server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the server's threads while the test reads the log, so both sides
            // take this lock.
            std::scoped_lock lock(mutex);
            // Logged before the file is looked up, so a request that ends in 404 counts too.
            requests.push_back(request.path);
            // The leading slash has to go: joining an absolute path to a filesystem path would
            // discard the content folder.
            if (const auto bytes = File::TryReadAll(folders.content / request.path.substr(1))) {
                return response.set_content(*bytes, "application/octet-stream");
            }
            response.status = 404;
        });
        // Binding here, before the thread starts, makes the system's choice of port known in time
        // for the address.
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        for (const auto& [name, text] : Sheets) File::WriteAtomic(sample / "sheets" / name, text);
        Draw("uii/banner.svg", "#2EC4B6");
        Draw("store/invite.svg", "#FF5C8A");
        Pack();
        // The content holds a few of the game's sheets, none of which it needs from the lists.
        SheetKind::SetRequired(std::vector<std::string>());
        Start();
        Asset::SetContentBase(address);
    }

    // The two static settings are reset so that they don't carry over into later tests. Stopping
    // the server lets the listening call return, and the join must finish before the members go:
    // destroying a joinable thread terminates the program, and the handler uses the log and its
    // mutex.
    ~ContentPicturesTest() override {
        SheetKind::SetRequired(std::nullopt);
        Asset::SetContentBase({});
        server.stop();
        thread.join();
    }

    void Draw(const std::string& name, const std::string& colour) {
        File::WriteAtomic(sample / "pictures" / name, Drawing(colour));
    }

    // Both plans go through one builder, pictures first, and leftovers are removed only after both
    // have run. A failed assertion leaves just this function, skipping that removal, while the
    // caller carries on.
    void Pack() {
        Pack::Builder builder(folders.content, 2);
        for (auto plan : {Pack::Pictures::PlanSteps, Pack::Sheets::PlanSteps}) {
            ASSERT_TRUE(builder.Run(plan(folders))) << testing::PrintToString(builder.Errors());
        }
        builder.RemoveLeftovers();
    }

    /// Brings the content up to date, and gives the paths that it asked for.
    std::vector<std::string> Run() {
        // Drops what earlier steps requested, so the returned list covers this update alone.
        Forget();
        Asset::Start(true);
        EXPECT_TRUE(StepUntil([] { return Asset::IsDone(); }));
        EXPECT_TRUE(Asset::IsSucceed()) << Asset::GetDetailErrorLog();
        return Forget();
    }

    // Hands over the log and leaves it empty in one locked step, so no request is lost or reported
    // twice.
    std::vector<std::string> Forget() {
        std::scoped_lock lock(mutex);
        return std::exchange(requests, {});
    }

    /// The colour of the middle of a loaded picture, which stays loaded until the test ends.
    static Engine::Color32 Load(const Ref<Content::CdnHelper::CdnSprite>& picture) {
        if (!picture) return {};
        // Empty means still loading, which keeps a load that finished with false apart from one
        // that hasn't finished.
        std::optional<bool> loaded;
        picture->Load(nullptr, [&loaded](bool result) { loaded = result; });
        EXPECT_TRUE(StepUntil([&] {
            WWWFile::Update();
            return loaded.has_value();
        }));
        if (!loaded.value_or(false) || !picture->Sprite()) return {};
        const Ref<Engine::Texture>& texture = picture->Sprite()->GetTexture();
        EXPECT_EQ(texture->Width(), 8);
        return texture->GetPixel(4, 2);
    }

    // Looks the image up afresh on each call, so after another Run it isn't holding an earlier
    // sprite. A missing image gives null, which Load accepts.
    static Ref<Content::CdnHelper::CdnSprite> Banner() {
        const Ref<UIImage> image = UIImage::GetContent(1);
        return image ? image->CdnSprite() : nullptr;
    }

    // An update can request other files as well, so only the paths ending in .png are counted.
    static size_t Pictures(const std::vector<std::string>& paths) {
        return std::ranges::count_if(paths, [](const std::string& path) { return path.ends_with(".png"); });
    }

    // Must stay above the sample path, which is initialised from it in declaration order.
    Pack::Folders folders{fs::path(TempFolder()) / "project", fs::path(TempFolder()) / "content"};
    fs::path sample = folders.project / "sample";
    httplib::Server server;
    std::thread thread;
    std::string address;
    std::mutex mutex;
    std::vector<std::string> requests;
};

// The same values as the hex strings given to Draw: "#2EC4B6" is 0x2E, 0xC4, 0xB6.
constexpr Engine::Color32 Teal(0x2E, 0xC4, 0xB6), Pink(0xFF, 0x5C, 0x8A), Gold(0xFF, 0xC2, 0x3C);

TEST_F(ContentPicturesTest, APackedPictureDownloadsAsASpriteOnceAndAnEditedOneReachesTheDevice) {
    Run();
    EXPECT_EQ(Load(Banner()), Teal);
    EXPECT_EQ(Load(Config::GetCdnSprite(ConfigCode::INVITE_THUMBNAIL_IMG)), Pink);
    // Run has already emptied the log, so these two requests come from the loads alone.
    EXPECT_EQ(Pictures(Forget()), 2);

    // The same content again, with new services and sprites: the device's copies are current.
    EXPECT_EQ(Pictures(Run()), 0);
    EXPECT_EQ(Load(Banner()), Teal);
    EXPECT_EQ(Pictures(Forget()), 0);

    Draw("uii/banner.svg", "#FFC23C");
    Pack();
    Run();
    EXPECT_EQ(Load(Banner()), Gold);
    EXPECT_EQ(Load(Config::GetCdnSprite(ConfigCode::INVITE_THUMBNAIL_IMG)), Pink);
    // Exactly one path: the edited banner is fetched again, while the unchanged invite picture
    // loads without a request.
    EXPECT_THAT(Forget(), testing::ElementsAre("/uii/banner.png"));
}

// Nothing is loaded before the bundle runs, so its one picture is still to be fetched when it
// first collects.
TEST_F(ContentPicturesTest, TheConfigurationsBundleDownloadsItsPicturesAndThenHasNothingLeft) {
    Run();
    EXPECT_FALSE(Config::GetCdnSprite(ConfigCode::TIME_UTC_OFFSET_MS));
    Ref<Content::CdnHelper::CdnSprite> sprite;
    EXPECT_FALSE(Config::TryGetCdnSprite(ConfigCode::LOADING_LOCALE_START, sprite));
    EXPECT_TRUE(Config::TryGetCdnSprite(ConfigCode::INVITE_THUMBNAIL_IMG, sprite));
    EXPECT_EQ(Config::PictureCodes(), List<int64_t>{ConfigCode::INVITE_THUMBNAIL_IMG});

    Ref<Content::CdnHelper::ICdnDownloadContentsBundle> bundle;
    // The loop goes on after a match so that a duplicate name is noticed.
    for (const auto& candidate : CdnDownloadController::Bundles()) {
        if (candidate->Name() == "Config") {
            EXPECT_FALSE(bundle) << "a second bundle of the configuration";
            bundle = candidate;
        }
    }
    ASSERT_TRUE(bundle);
    bundle->Collect();
    EXPECT_EQ(bundle->Count(), 1);
    std::optional<bool> done;
    bundle->Download(nullptr, [&done](bool result) { done = result; }, MakeRef<Extension::CancellableSignal>());
    EXPECT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return done.has_value();
    }));
    // Comparing the optional itself also fails if no result ever came.
    EXPECT_EQ(done, true);
    // The logged path has no query, so the "?v=" of the configured value doesn't appear.
    EXPECT_THAT(Forget(), testing::ElementsAre("/store/invite.png"));
    // Collecting again recounts what is still missing, which is nothing once the download has
    // succeeded.
    bundle->Collect();
    EXPECT_EQ(bundle->Count(), 0);
}

}
