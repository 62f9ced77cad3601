/*
 * Runs CdnLoader and CdnSpriteHelper against an HTTP server inside the test process. LoadNow hands
 * a kind, a key and a path to the loader and then steps the engine and the file cache until the
 * completion arrives. Two counts are compared throughout: the loader's own count per key, read by
 * LoadCount, and the load count of the shared CdnResources set behind it. The server's hit counter
 * tells whether an answer came from the network or from what was already held.
 */
#include <httplib.h>

#include "content/cdn/cdn_sprite_helper.h"
#include "content/files/www_multiplexer.h"
#include "content/images/folder.h"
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
using namespace Extension::Lumo3D::Cdn;
using Program::Core::AppStorage;
using STORAGE::Storage;
using Type = CdnLoader::SupportType;
using Sprites = CdnResources<Ref<Engine::Sprite>>;

/// The loader against a content network on loopback whose files are all pictures, except "missing".
class CdnLoaderTest : public EngineTest {
protected:
    // Storage, the downloader and the multiplexer are opened before the loader that works on top
    // of them. The route is registered before the server listens, and binding comes before the
    // thread starts, because the address needs the port that the system picks.
    CdnLoaderTest() {
        Storage::Open();
        cdown_open(4, nullptr, nullptr);
        WWWMultiplexer::Open();
        Engine::Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
        server.Get(R"(/files/(\w+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers run on the server's threads while the tests read the counter, hence the
            // atomic.
            ++hits;
            if (request.matches[1] == "missing") {
                response.status = 404;
                return;
            }
            response.set_content(Engine::Texture(6, 4).EncodeToPng(), "image/png");
        });
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        CdnLoader::Open();
    }

    ~CdnLoaderTest() override {
        // The loader closes first, while the sets it holds and the services below it still exist.
        // The server has to stop before the join, since listen_after_bind returns only then.
        CdnLoader::Close();
        Sprites::Reset();
        CdnResources<Ref<Engine::Texture>>::Reset();
        cdown_close();
        WWWMultiplexer::Close();
        WWWFile::Terminate();
        server.stop();
        thread.join();
        Storage::Close();
    }

    // The text after the question mark is the version, which the cache keeps in a .ver file beside
    // the picture.
    std::string Uri(const std::string& name) const { return address + "/files/" + name + ".png?3"; }
    Ref<WWWFile::Path> PathOf(const std::string& name) const {
        return AppStorage::ToImagePath(Uri(name), "loader/", name, false);
    }

    // An empty optional means that the callback was not called, which differs from a load that
    // answered false.
    struct Outcome {
        std::optional<bool> done;
        std::optional<float> progress;
    };

    /// Loads and steps until the completion has come.
    static Outcome LoadNow(Type type, int64_t key, Ref<WWWFile::Path> path) {
        // The callbacks share ownership, so an answer that comes after StepUntil has given up
        // still writes to living memory.
        auto outcome = std::make_shared<Outcome>();
        CdnLoader::Load(
            type, key, std::move(path), [outcome](bool result) { outcome->done = result; },
            [outcome](float value) { outcome->progress = value; });
        EXPECT_TRUE(StepUntil([&] {
            WWWFile::Update();
            return outcome->done.has_value();
        }));
        return *outcome;
    }

    // Gives -1 where the loader has no sprite handle for the kind, to tell that apart from a
    // handle that counts 0 for the key.
    static int LoadCount(Type type, int64_t key) {
        const auto* handle = CdnLoader::FindHandle<Ref<Engine::Sprite>>(type);
        return handle ? handle->LoadCount(key) : -1;
    }

    httplib::Server server;
    std::thread thread;
    std::string address;
    std::atomic<int> hits = 0;
};

TEST_F(CdnLoaderTest, CountsLoadsPerKeyAndClearReleasesThemAll) {
    EXPECT_TRUE(*LoadNow(Type::ImageData, 1001, PathOf("a")).done);
    EXPECT_TRUE(*LoadNow(Type::ImageData, 1001, PathOf("a")).done);
    // The second load of the key was answered from the set already held, yet it raised the count
    // to 2, so each load needs its own unload.
    EXPECT_EQ(hits, 1);
    ASSERT_TRUE(Sprites::GetResources("img.1001", true));
    EXPECT_EQ(Sprites::GetResources("img.1001", true)->GetLoadCount(), 2);
    EXPECT_EQ(LoadCount(Type::ImageData, 1001), 2);

    const Ref<Engine::Sprite> sprite = CdnLoader::GetResource<Ref<Engine::Sprite>>(Type::ImageData, 1001);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->Width(), 6);
    // The kind holds sprites, and another kind has not loaded the key.
    EXPECT_FALSE(bool(CdnLoader::GetResource<Ref<Engine::Texture>>(Type::ImageData, 1001)));
    EXPECT_FALSE(bool(CdnLoader::GetResource<Ref<Engine::Sprite>>(Type::StoryBundle, 1001)));
    EXPECT_FALSE(bool(CdnLoader::GetResource<Ref<Engine::Sprite>>(Type::CellSmall, 1001)));

    // An unforced unload gives back one hold: the count goes from 2 to 1 and the set stays.
    CdnLoader::Unload(Type::ImageData, 1001, false);
    EXPECT_EQ(LoadCount(Type::ImageData, 1001), 1);
    EXPECT_TRUE(Sprites::Contains("img.1001"));
    EXPECT_TRUE(*LoadNow(Type::ImageData, 1001, PathOf("a")).done);
    EXPECT_TRUE(*LoadNow(Type::ImageData, 1002, PathOf("b")).done);

    // Key 1001 is at 2 again and 1002 at 1, so Clear has to give back several holds on one key as
    // well as several keys.
    CdnLoader::Clear(Type::ImageData);
    EXPECT_FALSE(Sprites::Contains("img.1001"));
    EXPECT_FALSE(Sprites::Contains("img.1002"));
    EXPECT_EQ(LoadCount(Type::ImageData, 1001), 0);
    EXPECT_FALSE(bool(CdnLoader::GetResource<Ref<Engine::Sprite>>(Type::ImageData, 1001)));
}

TEST_F(CdnLoaderTest, AForcedUnloadDropsTheKeysCountAtOnce) {
    LoadNow(Type::StageThumbnail, 7, PathOf("a"));
    LoadNow(Type::StageThumbnail, 7, PathOf("a"));
    // Forcing brings the loader's count from 2 to 0 but takes just one hold from the shared set,
    // which goes from 2 to 1. The second, unforced unload must still reach the set although the
    // loader counts nothing any more.
    CdnLoader::Unload(Type::StageThumbnail, 7, true);
    EXPECT_EQ(LoadCount(Type::StageThumbnail, 7), 0);
    EXPECT_EQ(Sprites::GetResources("st.7", false)->GetLoadCount(), 1);
    // The name is the CdnObject key of the same picture, so both share one set.
    EXPECT_EQ(Sprites::GetResources("st.7", false)->Name(), "st.7");
    CdnLoader::Unload(Type::StageThumbnail, 7, false);
    EXPECT_FALSE(Sprites::Contains("st.7"));
}

TEST_F(CdnLoaderTest, AFailedLoadStillCountsAndClearIgnoresWhatWasNeverListed) {
    const Outcome failed = LoadNow(Type::BuffIcon, 3, PathOf("missing"));
    EXPECT_FALSE(*failed.done);
    EXPECT_EQ(failed.progress, 1.0f);
    // A failed load keeps its hold, so its caller has to unload just as after a success.
    EXPECT_EQ(LoadCount(Type::BuffIcon, 3), 1);
    // The set is taken away behind the loader's back; Clear then meets a counted key without a set
    // and must still bring the count to 0.
    Sprites::Unload("bff.3", true);
    CdnLoader::Clear(Type::BuffIcon);
    EXPECT_EQ(LoadCount(Type::BuffIcon, 3), 0);
    TakeLog("");
}

TEST_F(CdnLoaderTest, RefusesWithoutAKindAPathOrANetworkAddress) {
    // A row may name a local file; its cache copy is planted, so that only a refusal keeps it unread.
    const std::string secret = TempFolder() + "/secret.png";
    File::WriteAtomic(secret, Engine::Texture(2, 2).EncodeToPng());
    const Ref<WWWFile::Path> local = AppStorage::ToImagePath("file://" + secret + "?3", "loader/", "local", false);
    File::WriteAtomic(local->Filename(), Engine::Texture(2, 2).EncodeToPng());
    // The planted version equals the one in the address, so this copy would pass as current if the
    // loader looked at it.
    File::WriteAtomic(local->Filename() + ".ver", "3");
    ASSERT_FALSE(local->HasNetwork());

    struct Case {
        const char* what;
        Type type;
        Ref<WWWFile::Path> path;
    };
    for (const Case& test : {Case{"no path", Type::ImageData, nullptr}, Case{"a local file", Type::ImageData, local},
                             Case{"an unknown kind", static_cast<Type>(99), PathOf("a")}}) {
        std::optional<bool> done;
        std::optional<float> progress;
        // The callbacks refer to locals of this loop, which works because a refusal answers before
        // Load returns. Progress goes to 1 even then, so a progress bar does not hang.
        CdnLoader::Load(
            test.type, 5, test.path, [&done](bool result) { done = result; },
            [&progress](float value) { progress = value; });
        EXPECT_EQ(done, false) << test.what;
        EXPECT_EQ(progress, 1.0f) << test.what;
    }
    EXPECT_EQ(LoadCount(Type::ImageData, 5), 0);
    EXPECT_FALSE(Sprites::Contains("img.5"));

    // A closed loader refuses every one of these kinds at once, and Unload and Clear do nothing.
    // The hit count at the end covers the refusals before and after closing.
    CdnLoader::Close();
    for (const Type type : {Type::Texture, Type::ImageData, Type::EventBox}) {
        std::optional<bool> done;
        CdnLoader::Load(type, 1, PathOf("a"), [&done](bool result) { done = result; });
        EXPECT_EQ(done, false);
    }
    CdnLoader::Unload(Type::ImageData, 1, true);
    CdnLoader::Clear(Type::ImageData);
    EXPECT_EQ(hits, 0);
}

TEST_F(CdnLoaderTest, TheSpriteHelperBuildsItsPathAndHoldsOneLoad) {
    Folder::Open();
    // An unknown folder has no location, so the sub-path stands for the whole address.
    const auto helper = MakeRef<CdnSpriteHelper>();
    // The cache name comes from the last argument and the code, here image/ and 1001, with the
    // ending .thumb.p.
    helper->Open(Type::ImageData, 1001, 4, Uri("a"), "image/");
    ASSERT_TRUE(helper->DownloadPath());
    EXPECT_TRUE(helper->DownloadPath()->Filename().ends_with("image/1001.thumb.p"));
    EXPECT_FALSE(helper->IsLoadComplete());

    bool called = false;
    helper->LoadSprite([&called] { called = true; });
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return called;
    }));
    EXPECT_TRUE(helper->IsLoadComplete());
    ASSERT_TRUE(helper->Sprite());
    EXPECT_EQ(LoadCount(Type::ImageData, 1001), 1);
    // Held already: no second load.
    helper->LoadSprite(nullptr);
    EXPECT_EQ(LoadCount(Type::ImageData, 1001), 1);
    helper->Close();
    EXPECT_FALSE(Sprites::Contains("img.1001"));
    EXPECT_FALSE(helper->Sprite());

    // Let go while loading: the late load gives its hold back.
    helper->Open(Type::ImageData, 1002, 4, Uri("b"), "image/");
    helper->LoadSprite(nullptr);
    helper->Close();
    // Close came before the picture, so the hold can be returned only when the load ends. The wait
    // is for both counts to let go: the shared set is gone and the loader counts 0.
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return Sprites::GetResources("img.1002", true) == nullptr && LoadCount(Type::ImageData, 1002) == 0;
    }));
    EXPECT_FALSE(helper->Sprite());

    struct Case {
        int64_t code, folder;
        std::string sub, root;
    };
    // Each case spoils one argument: the code, the folder, the sub-path and the root. An invalid
    // helper calls back at once and reports its load as complete, so nobody waits for a picture
    // that cannot come.
    for (const Case& test : {Case{-1, 4, Uri("a"), "image/"}, Case{1, -1, Uri("a"), "image/"},
                             Case{1, 4, "", "image/"}, Case{1, 4, Uri("a"), ""}}) {
        const auto invalid = MakeRef<CdnSpriteHelper>();
        invalid->Open(Type::ImageData, test.code, test.folder, test.sub, test.root);
        EXPECT_FALSE(invalid->IsValid());
        EXPECT_FALSE(invalid->DownloadPath());
        bool answered = false;
        invalid->LoadSprite([&answered] { answered = true; });
        EXPECT_TRUE(answered);
        EXPECT_TRUE(invalid->IsLoadComplete());
    }
    Folder::Close();
}

}
