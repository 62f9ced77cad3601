/*
 * Runs the atlas builder from picture names to finished atlas. A fake source says which chapters
 * and cells exist, an HTTP server on loopback hands out the pictures, and the tests step frames
 * until the builder's progress reaches a mark, then read the layout file it wrote and load sprites
 * from the atlas. A picture's width follows from the length of its file name, which lets a sprite
 * be matched to its file. The services are static, so the fixture opens them before each test and
 * closes them after it.
 */
#include <httplib.h>

#include "content/cdn/cdn_download_controller.h"
#include "content/cdn/cdn_loader.h"
#include "content/cdn/cdn_object.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/asset/resource_data.h"
#include "content/files/www_multiplexer.h"
#include "content/images/folder.h"
#include "content/images/image_resource.h"
#include "content/images/sprite_packer_rt.h"
#include "content/images/sprite_packer_rt_manager.h"
#include "content/pipeline/asset.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "core/files/app_storage.h"
#include "engine/assets/bundle.h"
#include "engine/render/sprite.h"
#include "native/downloader/cdown.h"
#include "runtime/system/file.h"
#include "storage/files/storage.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Program::Model::Service::Content;
using namespace Program::Model::Service::Content::CdnHelper;
using namespace Program::Model::Domain::Asset;
using namespace Extension::Lumo3D::Cdn;
using Program::Core::AppStorage;
using Program::Model::Service::Asset;
using STORAGE::Storage;
using Cache = Program::Core::LimitDictionary<std::string, SpritePackerRT::Atlas>;

/// Chapters whose map packages are held or not, and cells with or without a small picture.
class Sources : public IAtlasSources {
public:
    List<int64_t> ChapterCodes() override { return chapters.Keys(); }
    void LoadChapterBundles(int64_t code, Delegate<void()> done) override {
        // For a chapter with a null bundle done is never called, so the builder goes on waiting
        // for it.
        if (chapters.GetOrDefault(code)) done();
    }
    List<Ref<Engine::Bundle>> ChapterBundles(int64_t code) override {
        const Ref<Engine::Bundle> bundle = chapters.GetOrDefault(code);
        return bundle ? List<Ref<Engine::Bundle>>{bundle} : List<Ref<Engine::Bundle>>();
    }
    // Release and unload leave different notes, so a test can tell in which way the builder let a
    // chapter go.
    void ReleaseChapterBundles(int64_t code) override { notes.Add("release " + std::to_string(code)); }
    void UnloadChapterBundles(int64_t code) override { notes.Add("unload " + std::to_string(code)); }
    int64_t LastSelectedChapterCode() override { return lastSelected; }
    List<CellPicture> CellPictures() override { return cells; }

    // A null value means a chapter that is listed but whose package is not held.
    OrderedMap<int64_t, Ref<Engine::Bundle>> chapters;
    int64_t lastSelected = -1;
    List<CellPicture> cells;
    List<std::string> notes;
};

/// The atlas builder against a content network on loopback whose files are small pictures of different sizes, with
/// the image table's folder there and three pictures named by file.
class AtlasBuilderTest : public EngineTest {
protected:
    AtlasBuilderTest() {
        Storage::Open();
        cdown_open(4, nullptr, nullptr);
        WWWMultiplexer::Open();
        Engine::Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
        server.Get(R"(/files/(\w+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
            // Counted before the name is looked at, so a 404 counts as well. This runs on a server
            // thread, hence the atomic.
            ++hits;
            const std::string name = request.matches[1];
            if (name == "missing") {
                response.status = 404;
                return;
            }
            // The width is 4 plus 2 for each letter: "a" is 6 wide, "bb" 8 and "one" 10, all of
            // them 6 high.
            response.set_content(Engine::Texture(4 + 2 * static_cast<int>(name.size()), 6).EncodeToPng(), "image/png");
        });
        // Binding comes before the thread starts, so the port the system picked is already known
        // for the address. The wait below keeps requests back until the server runs.
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();

        Asset::SetContentBase(address);
        const auto folder = MakeRef<FolderData>();
        folder->code = 5;
        folder->location = "/files/";
        MVC::Model<int64_t, FolderData>::Open([](const Ref<FolderData>& row) { return row->code; }, {folder});
        List<Ref<ImageData>> images;
        // Code 13 has a row, but the server answers it with 404; that differs from a name that has
        // no row at all.
        for (const auto& [code, name] : {std::pair<int64_t, const char*>{11, "a"}, {12, "bb"}, {13, "missing"}}) {
            const auto image = MakeRef<ImageData>();
            image->code = code;
            // Points to the folder row with code 5, so image 11 is found at the content base, then
            // "/files/", then "a.png?11".
            image->location = 5;
            image->url = std::string(name) + ".png?" + std::to_string(code);
            // Chapter maps name a picture by this, as "map_a", and not by its url.
            image->filename = std::string("map_") + name;
            images.Add(image);
        }
        MVC::Model<int64_t, ImageData>::Open([](const Ref<ImageData>& row) { return row->code; }, images);
        // Opened without rows, so that a lookup finds an empty table.
        MVC::Model<int64_t, GameConfigData>::Open([](const Ref<GameConfigData>& row) { return row->code; });
        CdnDownloadController::Open();
        Config::Open();
        Folder::Open();
        ImageResource::Open();
        CdnLoader::Open();
        SpritePackerRT::Open();
        // The sources are in place before the manager opens, and are taken away only after it has
        // closed.
        SpritePackerRTManager::SetSources(sources);
        SpritePackerRTManager::Open();
    }

    ~AtlasBuilderTest() override {
        // Closes the manager first and the services it builds on afterwards, roughly the opening
        // order reversed.
        SpritePackerRTManager::Close();
        SpritePackerRTManager::SetSources(nullptr);
        SpritePackerRT::Close();
        CdnLoader::Close();
        ImageResource::Close();
        Folder::Close();
        Config::Close();
        CdnDownloadController::Close();
        MVC::Model<int64_t, GameConfigData>::Close();
        MVC::Model<int64_t, ImageData>::Close();
        MVC::Model<int64_t, FolderData>::Close();
        Asset::SetContentBase({});
        CdnResources<Ref<Engine::Sprite>>::Reset();
        CdnResources<Ref<Engine::Texture>>::Reset();
        cdown_close();
        WWWMultiplexer::Close();
        WWWFile::Terminate();
        // Stopping makes listen_after_bind return; without it the join would wait forever.
        server.stop();
        thread.join();
        Storage::Close();
    }

    Ref<CdnSprite> Picture(const std::string& name) const {
        // The query "v=1" is what the sticker layout later holds as the picture's version.
        return MakeRef<CdnSprite>(CdnObject::CreateParam("s." + name, "R.2:7.0.1", address + "/files/" + name + ".png?v=1",
                                                         "cell/", "s." + name, CdnObject::FileType::Image));
    }

    /// A chapter's map package whose map names pictures by file name; records of another kind name none.
    static Ref<Engine::Bundle> ChapterPackage(int64_t code, const std::string& pictures, const std::string& others) {
        const std::string map = "<Node name='map'><ManagedAssetBundle><asset type='0'>" + pictures +
                                "</asset><asset type='1'>" + others + "</asset></ManagedAssetBundle></Node>";
        // The map's file is named after the chapter, "7.0.ct.xml" for chapter 7.
        return Engine::Bundle::FromMemory(Engine::Bundle::Pack({{std::to_string(code) + ".0.ct.xml", map}}),
                                          "chapter" + std::to_string(code));
    }

    static void StepUntilBuilt() {
        EXPECT_TRUE(StepUntil([] {
            // Downloads are moved on by hand in every step, next to the frame itself.
            WWWFile::Update();
            return SpritePackerRTManager::GetProgress() >= 1;
        }));
    }

    static Json Layout(const std::string& key) { return Json::Parse(File::ReadAll(SpritePackerRT::LayoutFilename(key))); }

    httplib::Server server;
    std::thread thread;
    std::string address;
    std::atomic<int> hits = 0;
    Ref<Sources> sources = MakeRef<Sources>();
};

TEST_F(AtlasBuilderTest, AHeldChapterPacksThePicturesItsMapNamesAndSkipsWhatIsUnknownOrMissing) {
    // Five names of type 0, but only two pictures can come of them: "map_a" appears twice,
    // "map_unknown" has no row and "map_missing" fails to download. The "map_bb" of type 1 is
    // there to be ignored.
    sources->chapters.Set(7, ChapterPackage(7,
                                            "<data value='map_a'/><data value='map_unknown'/><data value='map_bb'/>"
                                            "<data value='map_a'/><data value='map_missing'/>",
                                            "<data value='map_bb'/>"));
    sources->chapters.Set(8, nullptr);
    sources->lastSelected = 7;
    SpritePackerRTManager::CheckAllChapterAtlas();
    // The chapter whose packages are not held keeps the builder short of done.
    EXPECT_TRUE(StepUntil([] {
        WWWFile::Update();
        return SpritePackerRTManager::GetProgress() >= 0.5f;
    }));
    // Ten more frames show that progress rests at one chapter of two, 0.5, and was not just
    // passing through.
    Step(10);
    EXPECT_FLOAT_EQ(SpritePackerRTManager::GetProgress(), 0.5f);

    const Json layout = Layout("ct.7");
    EXPECT_EQ(layout["InfoMap"].Count(), 2);
    // Made from the "?11" at the end of the image row's url.
    EXPECT_EQ(layout["InfoMap"]["11"]["Version"].As<std::string>(), "?v=11");
    // Indexes count from 0 in the order of the map, and the unknown name between the two takes no
    // place.
    EXPECT_EQ(layout["InfoMap"]["12"]["Index"].As<int32_t>(), 1);
    EXPECT_FALSE(std::filesystem::exists(SpritePackerRT::LayoutFilename("ct.8")));
    // The chapter that the player left last keeps its atlas at hand, held by nobody.
    EXPECT_EQ(sources->notes, List<std::string>{"release 7"});
    // Zero means cached without a holder, unlike NotCached, which the sticker test expects.
    EXPECT_EQ(SpritePackerRT::RefCount("ct.7"), 0);

    const Ref<SpritePackerRT::Atlas> atlas = SpritePackerRT::Load("ct.7");
    ASSERT_TRUE(atlas);
    const Ref<Engine::Sprite> wide = atlas->GetSprite(12);
    ASSERT_TRUE(wide);
    // "bb" has two letters: 4 + 2 * 2 = 8.
    EXPECT_EQ(wide->TextureRect().width, 8);
    EXPECT_EQ(wide->TextureRect().height, 6);
    EXPECT_FALSE(bool(atlas->GetSprite(13)));
}

TEST_F(AtlasBuilderTest, TheStickerAtlasIsBuiltOnceAndCheckedAgainstThePicturesVersions) {
    sources->cells = {{1001, Picture("one")}, {1002, Picture("three")}};
    SpritePackerRTManager::CheckCellStickerAtlas();
    StepUntilBuilt();
    const Json layout = Layout(SpritePackerRTManager::CellStickerKey);
    EXPECT_EQ(layout["InfoMap"].Count(), 2);
    EXPECT_EQ(layout["InfoMap"]["1002"]["Version"].As<std::string>(), "v=1");
    // The build lets go of the pictures and of the atlas.
    EXPECT_FALSE(sources->cells[0].small->IsLoaded());
    // The sticker atlas is dropped from the cache entirely, where the last chapter's stays in it
    // with a count of 0.
    EXPECT_EQ(SpritePackerRT::RefCount(SpritePackerRTManager::CellStickerKey), Cache::NotCached);

    // Taken before the second check, so that any new request would show as a difference.
    const int fetched = hits;
    SpritePackerRTManager::CheckCellStickerAtlas();
    // Done at once, without a step: the layout on disk already holds both pictures with the same
    // versions.
    EXPECT_FLOAT_EQ(SpritePackerRTManager::GetProgress(), 1);
    // Gives a stray download a few frames to reach the server before the count is compared.
    Step(5);
    EXPECT_EQ(hits, fetched);

    const Ref<SpritePackerRT::Atlas> atlas = SpritePackerRT::Load(SpritePackerRTManager::CellStickerKey);
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->GetSprite(1001));
    // "one" has three letters: 4 + 2 * 3 = 10.
    EXPECT_EQ(atlas->GetSprite(1001)->TextureRect().width, 10);
    SpritePackerRT::UnloadAll();

    // A cell without a picture makes no atlas at all.
    sources->cells.Add({1003, nullptr});
    // The first build's layout has to go, or the final check would find that old file and could
    // not tell whether a new one was made.
    Storage::DeleteFile(SpritePackerRT::LayoutFilename(SpritePackerRTManager::CellStickerKey));
    SpritePackerRTManager::CheckCellStickerAtlas();
    // Progress must still reach 1 although nothing is written, or the builder would look busy for
    // good.
    StepUntilBuilt();
    EXPECT_FALSE(std::filesystem::exists(SpritePackerRT::LayoutFilename(SpritePackerRTManager::CellStickerKey)));
}

}
