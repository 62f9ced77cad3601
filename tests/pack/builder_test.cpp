/*
 * Drives the builder over small source files in a temporary folder and counts the steps that run.
 * Each source becomes one step that writes the file its text names, with the source's own name as
 * content, so a test can tell which step made an output. Builds within a test share the content
 * folder and its ledger, so each depends on what the earlier ones left.
 */
#include "pack/builder.h"

#include <gmock/gmock.h>

#include "pack/source_error.h"
#include "runtime/system/file.h"
#include "runtime/system/temporary_folder.h"

namespace Pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BuilderTest : public testing::Test {
protected:
    /// A source holds the name of the file to make from it, or "bad".
    void SetSource(const std::string& name, std::string_view text) { File::WriteAtomic(sources / name, text); }

    /// How many steps ran.
    int Build() {
        std::vector<Step> steps;
        for (const auto& file : FilesBelow(sources)) {
            // The code folder is an input of every step, so a change below it outdates them all.
            steps.push_back({file.filename(), {file, code}, [file](StepOutput& output) {
                                 const std::string text = File::ReadAll(file);
                                 if (text == "bad") {
                                     // A partial output before the failure, which must not pass as
                                     // finished later.
                                     output.Write("out/first", "half");
                                     throw SourceError(file, 3, "no good");
                                 }
                                 output.Write("out/" + text, file.filename().string());
                             }});
        }
        Builder builder(content, 2);
        // Leftovers go only after a successful run.
        if (builder.Run(steps)) builder.RemoveLeftovers();
        errors = builder.Errors();
        return builder.RunCount();
    }

    void SetUp() override {
        File::WriteAtomic(code / "maker.cpp", "1");
        SetSource("a", "first");
        SetSource("b", "second");
        ASSERT_EQ(Build(), 2);
    }

    // Declared first because the paths below are initialised from it.
    TemporaryFolder folder;
    std::filesystem::path sources = folder.Path() / "sources";
    std::filesystem::path code = folder.Path() / "code";
    std::filesystem::path content = folder.Path() / "content";
    std::vector<std::string> errors;
};

TEST_F(BuilderTest, RunsOnlyWhatIsOutOfDate) {
    // The same text written again: contents decide, not file times.
    SetSource("a", "first");
    EXPECT_EQ(Build(), 0);
    SetSource("a", "third");
    EXPECT_EQ(Build(), 1);
    std::filesystem::remove(content / "out/second");
    EXPECT_EQ(Build(), 1);
    File::WriteAtomic(code / "nested/more.cpp", "");
    EXPECT_EQ(Build(), 2);
    // A ledger cut off in the middle makes everything run again instead of failing the build.
    File::WriteAtomic(content / ".ledger.json", "{\"a\": ");
    EXPECT_EQ(Build(), 2);
    EXPECT_EQ(Build(), 0);
}

TEST_F(BuilderTest, RemovesWhatNoStepMakesAnyMoreAndNothingElse) {
    File::WriteAtomic(content / "notes.txt", "");
    std::filesystem::rename(sources / "a", sources / "renamed");
    SetSource("b", "third");
    Build();
    EXPECT_THAT(FilesBelow(content / "out"), ElementsAre(content / "out/first", content / "out/third"));
    EXPECT_EQ(File::ReadAll(content / "out/first"), "renamed");
    EXPECT_TRUE(File::Exists(content / "notes.txt"));
}

TEST_F(BuilderTest, AFailedStepIsReportedUntilMendedAndLeavesNothingThatPassesAsCurrent) {
    SetSource("a", "bad");
    SetSource("b", "third");
    EXPECT_EQ(Build(), 2);
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(errors, ElementsAre((sources / "a").string() + ":3: error: no good"));

    // The input is back to what last succeeded, but the failure in between still forces a run.
    // This is also the first success since b changed, so out/second goes now.
    SetSource("a", "first");
    EXPECT_EQ(Build(), 1);
    EXPECT_EQ(File::ReadAll(content / "out/first"), "a");
    EXPECT_FALSE(File::Exists(content / "out/second"));
}

TEST_F(BuilderTest, RefusesTwoStepsThatMakeOneFile) {
    SetSource("b", "first");
    Build();
    EXPECT_THAT(errors, ElementsAre(HasSubstr("out/first is also made by a")));

    SetSource("b", "second");
    Build();
    EXPECT_EQ(File::ReadAll(content / "out/first"), "a");
}

}
}
