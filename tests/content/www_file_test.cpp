#include "content/files/www_file.h"

#include <chrono>
#include <future>

#include <httplib.h>

#include "content/files/cdn_resources.h"
#include "content/files/cdn_server_check.h"
#include "content/files/cdown_multiplexer.h"
#include "content/files/www_file_waiter.h"
#include "content/files/www_managed.h"
#include "content/files/www_multiplexer.h"
#include "engine/render/texture.h"
#include "native/downloader/cdown.h"
#include "runtime/system/busy.h"
#include "runtime/system/file.h"
#include "runtime/system/thread_pool.h"
#include "runtime/time/clock.h"
#include "storage/files/storage.h"
#include "tests/support/engine_test.h"
#include "tests/support/failing_allocation.h"

namespace {

using namespace Extension::Lumo3D::Cdn;
using STORAGE::Storage;
using Type = WWWFile::ResourceType;

/// A content server on loopback that counts its requests, with a few ways to misbehave.
class WWWFileTest : public EngineTest {
protected:
    WWWFileTest() {
        Storage::Open();
        cdown_open(4, nullptr, nullptr);
        Engine::Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
        server.set_keep_alive_max_count(1);
        server.Get(R"(/files/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits;
            const std::string name = request.matches[1];
            if (name == "missing") {
                response.status = 404;
            } else if (name == "png") {
                response.set_content(Picture()->EncodeToPng(), "image/png");
            } else if (name == "slow") {
                // Still on its way when the game moves on.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                response.set_content("body of slow", "application/octet-stream");
            } else if (name == "cut") {
                // Announces more than it sends, then hangs up.
                response.set_content_provider(100, "application/octet-stream",
                                              [](size_t, size_t, httplib::DataSink& sink) {
                                                  sink.write("0123456789", 10);
                                                  return false;
                                              });
            } else {
                response.set_content("body of " + name, "application/octet-stream");
            }
        });
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~WWWFileTest() override {
        WWWMultiplexer::Close();
        cdown_close();
        WWWFile::Terminate();
        server.stop();
        thread.join();
        Storage::Close();
    }

    std::string Cache(const std::string& name) const { return TempFolder() + "/cache/" + name; }

    /// Three by two, clear but for one pink pixel.
    static Ref<Engine::Texture> Picture() {
        const auto picture = MakeRef<Engine::Texture>(3, 2);
        picture->SetPixel(2, 1, {255, 92, 138, 255});
        return picture;
    }

    /// Loads and steps until the result arrives.
    Ref<WWWFile::Handle> Fetch(const std::string& name, const std::string& version, uint32_t options = 0) {
        bool called = false;
        auto handle =
            WWWFile::LoadFrom_Ram_File_Net(Type::Bytes, address + "/files/" + name, Cache(name), version, options,
                                           WWWFile::ORDER::Default, [&called](Ref<WWWFile::Handle>) { called = true; });
        EXPECT_TRUE(StepUntil([&] {
            WWWFile::Update();
            return called;
        }));
        return handle;
    }

    static std::string Read(const std::string& path) {
        std::string content;
        Storage::ReadBinaryFile(path, content);
        return content;
    }

    httplib::Server server;
    std::thread thread;
    std::string address;
    std::atomic<int> hits = 0;
};

TEST_F(WWWFileTest, ASecondLoadUsesTheCacheFileWhileItsMarkHoldsTheVersion) {
    auto first = Fetch("a", "v1");
    ASSERT_TRUE(first->GetData()->Succeed());
    EXPECT_EQ(first->GetData()->Bytes(), "body of a");
    EXPECT_EQ(Read(Cache("a")), "body of a");
    EXPECT_EQ(Read(Cache("a.ver")), "v1");
    EXPECT_FALSE(Storage::ExistsFile(Cache("a.bak")));
    WWWFile::RemoveRamCacheAll();

    auto second = Fetch("a", "v1");
    EXPECT_EQ(second->GetData()->Bytes(), "body of a");
    EXPECT_EQ(second->GetData()->EffectiveUri(), "");
    EXPECT_EQ(hits, 1);

    WWWFile::RemoveRamCacheAll();
    EXPECT_EQ(Fetch("a", "v2")->GetData()->EffectiveUri(), address + "/files/a");
    EXPECT_EQ(Read(Cache("a.ver")), "v2");
    EXPECT_EQ(hits, 2);
}

TEST_F(WWWFileTest, StoredFilesAreHandedOutTogetherOnceTheirTasksRun) {
    constexpr int Count = 10;
    const auto name = [](int index) { return "kept" + std::to_string(index); };
    for (int index = 0; index < Count; ++index) ASSERT_TRUE(Fetch(name(index), "v1")->GetData()->Succeed());
    WWWFile::RemoveRamCacheAll();
    // On the journeys' clock the frame's slice for quick answers never ends.
    VirtualClock::Install();
    List<std::string> heard;
    List<Ref<WWWFile::Handle>> loads;
    for (int index = 0; index < Count; ++index) {
        loads.Add(WWWFile::LoadFrom_Ram_File_Net(
            Type::Bytes, address + "/files/" + name(index), Cache(name(index)), "v1", WWWFile::OPTION_PROGRESS,
            WWWFile::ORDER::Default, [&heard](Ref<WWWFile::Handle> done) { heard.Add(done->GetData()->Bytes()); }));
        // Never inside the call that loads: the caller has its handle first.
        EXPECT_TRUE(heard.IsEmpty());
    }
    // Each task's first load waits for the frame that began it; the rest of its queue follows in that frame.
    Step();
    EXPECT_EQ(heard.Count(), Count);
    EXPECT_EQ(hits, Count);
    for (int index = 0; index < Count; ++index) EXPECT_TRUE(loads[index]->GetData()->Succeed()) << index;
    Clock::SetSource(nullptr);
}

TEST_F(WWWFileTest, FailuresNeverLeaveAFileThatPassesAsCurrent) {
    struct Case {
        std::string name;
        uint32_t options;
    };
    for (const Case& test : {Case{"missing", 0}, Case{"cut", 0}, Case{"missing", WWWFile::OPTION_MULTIPLEX},
                             Case{"cut", WWWFile::OPTION_MULTIPLEX}}) {
        WWWMultiplexer::Open();
        WWWMultiplexer::CDOWN::CheckSize = true;
        auto handle = Fetch(test.name, "v1", test.options);
        EXPECT_FALSE(handle->GetData()->Succeed()) << test.name;
        EXPECT_TRUE(handle->GetData()->Excepted()) << test.name;
        EXPECT_FALSE(WWWFile::ExistsFile(Cache(test.name), "v1", {})) << test.name;
        EXPECT_FALSE(Storage::ExistsFile(Cache(test.name) + ".bak")) << test.name;
        WWWMultiplexer::Close();
        WWWFile::Terminate();
    }
}

TEST_F(WWWFileTest, AFailedLoadIsFetchedAgainRatherThanReplayed) {
    auto failed = Fetch("missing", "v1");
    ASSERT_FALSE(failed->GetData()->Succeed());
    auto again = Fetch("missing", "v1");
    EXPECT_EQ(hits, 2);
    EXPECT_NE(again->GetData(), failed->GetData());
}

TEST_F(WWWFileTest, ADamagedCacheFileIsDownloadedAgain) {
    File::WriteAtomic(Cache("picture"), "not a picture");
    File::WriteAtomic(Cache("picture.ver"), "v1");
    bool called = false;
    auto handle =
        WWWFile::LoadFrom_File_Net(Type::Texture, address + "/files/picture", Cache("picture"), "v1", 0,
                                   WWWFile::ORDER::Default, [&called](Ref<WWWFile::Handle>) { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    // The server's body is no picture either, so the load fails, but only after it asked the network.
    EXPECT_FALSE(handle->GetData()->Succeed());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(handle->GetData()->ExceptAtFirst()->Summary(), "WWWF:Unhandled.Format:ObjByFile");
}

TEST_F(WWWFileTest, APictureArrivesWholeFromTheCacheFileAndThroughTheMultiplexer) {
    File::WriteAtomic(Cache("cached"), Picture()->EncodeToPng());
    File::WriteAtomic(Cache("cached.ver"), "v1");
    WWWMultiplexer::Open();
    const std::vector<Engine::Color32> expected = Picture()->GetPixels({0, 0, 3, 2});
    // A body that is no picture fails its load.
    for (const auto& [name, options] :
         {std::pair("cached", 0u), {"png", WWWFile::OPTION_MULTIPLEX}, {"text", WWWFile::OPTION_MULTIPLEX}}) {
        bool called = false;
        auto handle =
            WWWFile::LoadFrom_File_Net(Type::Texture, address + "/files/" + name, Cache(name), "v1", options,
                                       WWWFile::ORDER::Default, [&called](Ref<WWWFile::Handle>) { called = true; });
        ASSERT_TRUE(StepUntil([&] {
            WWWFile::Update();
            return called;
        })) << name;
        ASSERT_EQ(handle->GetData()->Succeed(), name != std::string("text")) << name;
        if (name == std::string("text")) continue;
        const Ref<Engine::Texture> picture = handle->GetData()->Texture();
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(std::pair(picture->Width(), picture->Height()), std::pair(3, 2)) << name;
        EXPECT_EQ(picture->GetPixels({0, 0, 3, 2}), expected) << name;
    }
    EXPECT_EQ(hits, 2);
}

// A picture that memory cannot hold while it is decoded fails as a damaged one does: the network replaces it.
TEST_F(WWWFileTest, ACachedPictureThatRunsOutOfMemoryWhileDecodedIsDownloadedAgain) {
    File::WriteAtomic(Cache("png"), Picture()->EncodeToPng());
    File::WriteAtomic(Cache("png.ver"), "v1");
    // All workers but one are held, and that one fails its next allocation: the first decoding runs there.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::promise<void> armed;
    std::atomic<int> holding = 0;
    for (int held = 0; held < 2; ++held) {
        ThreadPool::Shared().Run([released, &holding] {
            ++holding;
            released.wait();
        });
    }
    while (holding != 2) std::this_thread::yield();
    ThreadPool::Shared().Run([&armed] {
        FailingAllocation::FailOnThisThread();
        armed.set_value();
    });
    armed.get_future().wait();
    bool called = false;
    auto handle =
        WWWFile::LoadFrom_File_Net(Type::Texture, address + "/files/png", Cache("png"), "v1", 0,
                                   WWWFile::ORDER::Default, [&called](Ref<WWWFile::Handle>) { called = true; });
    const bool loaded = StepUntil([&] { return called; });
    // Asked of the worker that failed, while the others are still held.
    std::promise<bool> failed;
    ThreadPool::Shared().Run([&failed] { failed.set_value(FailingAllocation::HasFailed()); });
    EXPECT_TRUE(failed.get_future().get());
    release.set_value();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(handle->GetData()->Succeed());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(handle->GetData()->EffectiveUri(), address + "/files/png");
    ASSERT_TRUE(handle->GetData()->Texture());
    EXPECT_EQ(handle->GetData()->Texture()->GetPixels({0, 0, 3, 2}), Picture()->GetPixels({0, 0, 3, 2}));
    EXPECT_EQ(Read(Cache("png")), Picture()->EncodeToPng());
}

TEST_F(WWWFileTest, OnlyHttpAddressesReachTheNetwork) {
    for (const std::string uri : {"file:///etc/hostname", "ftp://127.0.0.1/a", "http:/x", "http://a"}) {
        EXPECT_FALSE(WWWFile::Path(uri, "", "", false).HasNetwork()) << uri;
    }
    EXPECT_TRUE(WWWFile::Path("HTTPS://example.org/a", "", "", false).HasNetwork());
    bool called = false;
    auto handle = WWWFile::LoadFrom_Net(Type::Bytes, "file:///etc/hostname", 0, WWWFile::ORDER::Default,
                                        [&called](Ref<WWWFile::Handle>) { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_FALSE(handle->GetData()->Succeed());
    EXPECT_EQ(handle->GetData()->Bytes(), "");
}

TEST_F(WWWFileTest, ParallelDownloadsThroughTheMultiplexerShareOneTransferPerAddress) {
    WWWMultiplexer::Open();
    WWWMultiplexer::CDOWN::MaxConnection = 3;
    auto waiter = MakeRef<WWWFileWaiter>();
    List<Ref<WWWFile::Handle>> handles;
    for (const std::string name : {"b", "c", "d", "e", "b"}) {
        handles.Add(WWWFile::LoadFrom_Ram_File_Net(Type::Bytes, address + "/files/" + name, Cache(name), "v7",
                                                   WWWFile::OPTION_MULTIPLEX, WWWFile::ORDER::Default, nullptr));
        waiter->Add(handles.Last());
    }
    bool done = false;
    waiter->SetOnComplete([&done](Ref<WWWFileWaiter>) { done = true; });
    waiter->Start();
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return done;
    }));
    // The marks are written behind the frame, and read as written at once.
    for (const std::string name : {"b", "c", "d", "e"}) EXPECT_TRUE(WWWFile::ExistsFile(Cache(name), "v7", {})) << name;
    ASSERT_TRUE(Busy::WaitUntilIdle(std::chrono::seconds(5)));
    for (const Ref<WWWFile::Handle>& handle : handles) {
        const std::string name = handle->Key().substr(handle->Key().size() - 1);
        EXPECT_EQ(handle->GetData()->Bytes(), "body of " + name);
        EXPECT_EQ(Read(Cache(name + ".ver")), "v7");
    }
    EXPECT_EQ(hits, 4);
}

TEST_F(WWWFileTest, ABatchFromThisMachineEndsInTheUpdateThatStartsItAndLoadsAddedMeanwhileGoOut) {
    WWWMultiplexer::Open();
    // On the journeys' clock the frame's slice for quick answers never ends.
    VirtualClock::Install();
    List<std::string> heard;
    const auto load = [&](const std::string& name, WWWFile::OnResultCallback then) {
        return WWWFile::LoadFrom_Ram_File_Net(Type::Bytes, address + "/files/" + name, Cache(name), "v1",
                                              WWWFile::OPTION_MULTIPLEX, WWWFile::ORDER::Default, std::move(then));
    };
    Ref<WWWFile::Handle> second;
    const auto first = load("first", [&](Ref<WWWFile::Handle> done) {
        heard.Add(done->GetData()->Bytes());
        second = load("second", [&](Ref<WWWFile::Handle> next) { heard.Add(next->GetData()->Bytes()); });
    });
    for (int frame = 0; frame < 10 && heard.IsEmpty(); ++frame) {
        Step();
        WWWFile::Update();
    }
    ASSERT_EQ(heard, List<std::string>{"body of first"});
    // The load that the callback made is in the next batch, which the next update starts and ends.
    WWWFile::Update();
    EXPECT_EQ(heard, (List<std::string>{"body of first", "body of second"}));
    Clock::SetSource(nullptr);
}

// Over one connection the next file starts as the last one ends: waiting out an idle poll after each file made twenty
// small files on loopback take two seconds.
TEST_F(WWWFileTest, FilesOverOneConnectionFollowEachOtherWithoutAPause) {
    WWWMultiplexer::Open();
    WWWMultiplexer::CDOWN::MaxConnection = 1;
    auto waiter = MakeRef<WWWFileWaiter>();
    for (int index = 0; index < 20; ++index) {
        const std::string name = "f" + std::to_string(index);
        waiter->Add(WWWFile::LoadFrom_Ram_File_Net(Type::Bytes, address + "/files/" + name, Cache(name), "v1",
                                                   WWWFile::OPTION_MULTIPLEX, WWWFile::ORDER::Default, nullptr));
    }
    bool done = false;
    waiter->SetOnComplete([&done](Ref<WWWFileWaiter>) { done = true; });
    const auto began = std::chrono::steady_clock::now();
    waiter->Start();
    ASSERT_TRUE(StepUntil([&] {
        WWWFile::Update();
        return done;
    }));
    EXPECT_EQ(hits, 20);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
}

// A soft restart that lands while pictures load: the title's reset handler purges the memory cache, resets the resource
// sets and stops every task; then the old services close and the new ones open in the same process. Some loads wait in
// a loader's queue behind others that read their cache files, some are on the network in a batch of the multiplexer.
TEST_F(WWWFileTest, ASoftRestartWhileFilesLoadFreesEveryLoadAndNoneAnswersTheNextGame) {
    WWWMultiplexer::Open();
    using Set = CdnResources<std::string>;
    struct Seen : Object {
        List<Handle<WWWFile::Handle>> handles;
        int answers = 0;
    };
    const auto seen = MakeRef<Seen>();
    const auto load = [&](const std::string& name) {
        Set::Load(name, {MakeRef<WWWFile::Path>(address + "/files/" + name, Cache(name), "v1", true)},
                  Set::LoadRule([seen](Ref<WWWFile::Path> path) {
                      auto handle = WWWFile::Load(Type::Bytes, path->Uri(), path,
                                                  WWWFile::OPTION_MULTIPLEX | WWWFile::OPTION_MULTIPLEX_SAFE,
                                                  WWWFile::ORDER::Default,
                                                  [seen](Ref<WWWFile::Handle>) { ++seen->answers; });
                      seen->handles.Add(handle);
                      return handle;
                  }),
                  Set::ParseRule([](Ref<WWWFile::Handle> handle) { return handle->GetData()->Bytes(); }),
                  nullptr, [seen](bool) { ++seen->answers; });
    };
    load("slow");
    WWWFile::Update();
    Step();
    ASSERT_TRUE(WWWMultiplexer::IsRun());
    // Four loaders take the first four cache files at once; the next four wait in their queues.
    for (int index = 0; index < 8; ++index) {
        const std::string name = "stored" + std::to_string(index);
        File::WriteAtomic(Cache(name), "stored");
        File::WriteAtomic(Cache(name + ".ver"), "v1");
        load(name);
    }
    ASSERT_EQ(seen->handles.Count(), 9);

    // The reset, in the order the game takes.
    WWWFile::RemoveRamCacheAll();
    CdnResourcesDisposer::ResetAll();
    Extension::Lumo3D::CoroutineTaskManager::ClearTasks();
    WWWManaged::Clear();
    cdown_close();
    WWWMultiplexer::Close();
    WWWFile::Terminate();
    // What was loading may hear its end while the old services close, never later.
    const int answersAtTheReset = seen->answers;
    // The next game.
    cdown_open(4, nullptr, nullptr);
    WWWMultiplexer::Open();
    StepSeconds(1);
    WWWFile::Update();
    Step();

    EXPECT_EQ(seen->answers, answersAtTheReset);
    for (const Handle<WWWFile::Handle>& handle : seen->handles) EXPECT_FALSE(handle) << handle.Get()->Key();
}

TEST(CdnServerCheckTest, FindsTheServerHeaderOnlyAtTheStartOfALine) {
    const struct {
        std::string headers;
        std::optional<std::string> name;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nServer: Edge-7 \r\n\r\n", "Edge-7"},
        {"HTTP/1.1 200 OK\r\nX-Backend-Server: origin\r\n\r\n", std::nullopt},
        {"HTTP/1.1 200 OK\r\nX-Backend-Server: origin\r\nSERVER:cdn\r\n", "cdn"},
        {"server: last", "last"},
        {"", std::nullopt},
    };
    for (const auto& test : cases) EXPECT_EQ(CdnServerCheck::ServerName(test.headers), test.name) << test.headers;
}

}

namespace {

// A restart closes the library and opens it again in one frame, while the old task is freed only at the frame's end.
TEST(MultiplexerTaskTest, ATaskThatOutlivesItsLibraryLeavesTheNextLibrarysTaskOfItsNumberAlone) {
    ASSERT_EQ(cdown_open(4, nullptr, nullptr), CDOWN_OK);
    auto old = MakeRef<CDOWN::Multiplexer::Task>();
    ASSERT_TRUE(old->Open());
    cdown_close();
    old->Close();
    ASSERT_EQ(cdown_open(4, nullptr, nullptr), CDOWN_OK);
    const auto next = MakeRef<CDOWN::Multiplexer::Task>();
    ASSERT_TRUE(next->Open());
    old = nullptr;
    EXPECT_TRUE(next->IsOpened());
    EXPECT_TRUE(next->IsIdle());
    next->Close();
    cdown_close();
}

}
