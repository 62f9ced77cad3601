/*
 * Runs the file layer on real files in a temporary folder, both through calls that return a code
 * and through asynchronous ones that hand it to a callback. A code is OK or a negative number that
 * joins the operation to the cause, and the tests pin those numbers. The layer is opened before
 * each test and closed after it, so a test that closes it half way opens it again before it goes
 * on.
 */
#include "storage/files/storage.h"

#include <atomic>
#include <future>

#include <gtest/gtest.h>

#include "runtime/system/temporary_folder.h"

namespace STORAGE {
namespace {

class StorageTest : public testing::Test {
protected:
    void SetUp() override { Storage::Open(); }
    void TearDown() override { Storage::Close(); }

    std::string At(const std::string& name) const { return folder.Path() / name; }

    /// Starts an asynchronous operation and waits for its code.
    static int32_t Await(auto start) {
        // Shared with the callback, since the waiting thread may wake and leave while `set_value`
        // is still running on the other one. The callback's trailing parameters let reads, which
        // also pass their content, use the same helper.
        const auto answer = std::make_shared<std::promise<int32_t>>();
        start([answer](int32_t code, auto...) { answer->set_value(code); });
        return answer->get_future().get();
    }

    TemporaryFolder folder;
};

TEST_F(StorageTest, WritesCopiesMovesAndReadsBack) {
    // Neither "a" nor "a/b" exists yet: the write makes the folders above its file.
    EXPECT_EQ(Storage::WriteTextFile(At("a/b/one"), "누보1", Storage::Encoding::Utf8), Storage::OK);
    EXPECT_EQ(Storage::CopyFileByWrite(At("a/b/one"), At("c/two"), false), Storage::OK);
    EXPECT_EQ(Await([&](auto done) { Storage::MoveFileAsync(At("c/two"), At("three"), done); }), Storage::OK);
    // The folder still holds "b/one", so the deletion takes its content too.
    EXPECT_EQ(Storage::DeleteDirectory(At("a")), Storage::OK);

    std::promise<std::string> text;
    Storage::ReadTextFileAsync(
        At("three"), [&](int32_t, std::string read) { text.set_value(read); }, Storage::Encoding::Utf8);
    EXPECT_EQ(text.get_future().get(), "누보1");

    std::string ascii;
    // Without an encoding the text is written as ASCII, and each of the two Korean letters becomes
    // one "?".
    Storage::WriteTextFile(At("three"), "누보1");
    Storage::ReadBinaryFile(At("three"), ascii);
    EXPECT_EQ(ascii, "??1");
}

TEST_F(StorageTest, AFailureNamesItsOperationAndItsCause) {
    Storage::WriteBinaryFile(At("a"), "1");
    Storage::WriteBinaryFile(At("b"), "2");
    std::string content = "stale";

    // The code is -(operation * 1000 + cause): -13033 is operation 13, the text read, with cause
    // 33, a missing file. The asynchronous form of an operation has a number of its own, as 7 and
    // 8 for the binary write.
    EXPECT_EQ(Storage::ReadTextFile(At("missing"), content), -13033);
    // A failed read empties the caller's string, so old content cannot pass for the file's.
    EXPECT_EQ(content, "");
    EXPECT_EQ(Storage::DeleteDirectory(At("missing")), -5032);
    // "a" is a file, so it cannot be the folder of another.
    EXPECT_EQ(Storage::WriteBinaryFile(At("a/below"), ""), -7031);
    EXPECT_EQ(Storage::CopyFile(At("a"), At("a"), true), -15031);
    EXPECT_EQ(Storage::MoveFile(At("a"), At("b")), -19031);
    // A move onto the same path does nothing and gives NONE, even when no such file exists.
    EXPECT_EQ(Storage::MoveFile(At("missing"), At("missing")), Storage::NONE);
    EXPECT_EQ(Await([&](auto done) { Storage::ReadBinaryFileAsync(At("missing"), done); }), -12033);

    // What fails on the worker reaches the callback bare, and the last error in full.
    EXPECT_EQ(Await([&](auto done) { Storage::WriteBinaryFileAsync(At(std::string(300, 'x')), "", done); }), -34);
    // A name of 300 characters is over the file system's limit, cause 34. With operation 8 that
    // makes 8034, of which the callback got only the 34.
    EXPECT_EQ(Storage::GetLastError()->code, -8034);
    EXPECT_EQ(Storage::CodeToString(-8034), "ERROR_IO_PATH_LARGE");
    EXPECT_EQ(Storage::CodeToString(-8035), "");
}

TEST_F(StorageTest, AClosedOrRefusingLayerSaysSo) {
    auto lines = MakeRef<List<std::string>>();
    const Storage::Logger logger = [lines](const std::string& line) { lines->Add(line); };
    Storage::AddLogger(logger);
    Storage::Close();
    // A closed layer answers false, as for a missing file; only the logged line tells the two
    // apart, with operation 6 and cause 3.
    EXPECT_FALSE(Storage::ExistsFile("x"));
    Storage::RemoveLogger(logger);
    EXPECT_EQ(*lines,
              List<std::string>{
                  R"(STORAGE:ERROR_BY_CODE:{"code":-6003, "except":null, "methodType":"ExistsFile", "paths":["x"]})"});

    Storage::Open(std::make_shared<Internal::Storage_Web>());
    EXPECT_EQ(Storage::WriteBinaryFile(At("a"), ""), Storage::ERROR_NOT_SUPPORTED);
}

TEST_F(StorageTest, CloseReturnsOnceTheQueuedWorkHasCalledBack) {
    auto heard = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < 30; ++i) {
        Storage::WriteTextFileAsync(At("marks/" + std::to_string(i) + ".ver"), "v1", [heard](int32_t code) {
            if (code == Storage::OK) ++*heard;
        });
    }
    // The game's quit closes it last, so that no write is left to run while the program's statics are destroyed.
    Storage::Close();
    // Read with no other wait, so the count is 30 only if the close has let every queued write
    // finish and call back.
    EXPECT_EQ(*heard, 30);
    Storage::Open();
    std::string mark;
    EXPECT_EQ(Storage::ReadTextFile(At("marks/29.ver"), mark), Storage::OK);
    EXPECT_EQ(mark, "v1");
}

TEST_F(StorageTest, FindsTheFolderOfAPath) {
    // Backslashes become slashes, and "." and ".." are resolved before the last part is dropped. A
    // trailing slash ends in an empty name, so "/data/x/" keeps "x". A file right under the root
    // has no folder here, nor has a relative path with a single one before its name.
    const std::pair<std::string, std::optional<std::string>> cases[] = {{"/data/x/../files/a.json", "/data/files"},
                                                                        {"a\\b//./c", "a/b"},
                                                                        {"/data/x/", "/data/x"},
                                                                        {"/a.json", std::nullopt},
                                                                        {"data/a.json", std::nullopt},
                                                                        {"", std::nullopt}};
    for (const auto& [path, directory] : cases) EXPECT_EQ(Storage::GetDirectoryName(path), directory) << path;
}

}
}
