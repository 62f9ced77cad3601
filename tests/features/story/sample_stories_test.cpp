/*
 * Plays the story files below the story folder from start to end and checks that no line is out of
 * reach. Each file is parsed and compiled once, then played for every choice position, both with
 * and without skipping. PlayStory drives the controller and the scene frame by frame and returns
 * what it saw; the test merges those lines per story and compares them with the script.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/ui/controls/button.h"
#include "pack/step.h"
#include "pack/stories/story_steps.h"
#include "runtime/system/file.h"
#include "tests/features/story/story_fixture.h"

namespace {

using Pack::Stories::Compiled;

// Lines are collected when the run taps on, answers or ends, not on every frame, so half-typed
// text stays out of the set.
struct Playthrough {
    bool ended = false;
    std::set<std::string> linesSeen;
    std::string lastLine;
};

/// Plays a story as a player would: taps on whenever it waits, picks the `choice`-th answer (or the last there is),
/// and with `skip` taps each line short as soon as it starts.
class SampleStories : public StoryTest {
protected:
    Playthrough PlayStory(const Compiled& compiled, bool packaged, const std::map<std::string, std::string>& pictures,
                          int choice, bool skip) {
        Playthrough run;
        const Ref<Controller> controller = Open(compiled, packaged, pictures);
        EXPECT_TRUE(controller) << compiled.name;
        if (!controller) return run;
        EXPECT_TRUE(controller->Play());
        // The limit keeps a story that never ends from hanging the test; such a run comes back
        // with ended false.
        for (int frame = 0; frame < 20000 && !controller->IsDone(); ++frame) {
            controller->Update(FrameSeconds);
            Step();
            // The update may just have ended the story, and then there is nothing left to tap.
            if (controller->IsDone()) break;
            if (skip && Find("skipState")->IsActiveInHierarchy()) Click("skipState");
            if (Find("launcher")->IsActiveInHierarchy()) {
                // Read before the tap, which may replace the text with the next line.
                run.linesSeen.insert(TextOf("line"));
                Click("launcher");
                continue;
            }
            List<Handle<Engine::Node>> shown;
            for (const Handle<Engine::Node>& button : Find("choices")->Children()) {
                if (button->IsActiveSelf()) shown.Add(button);
            }
            if (!shown.IsEmpty()) {
                run.linesSeen.insert(TextOf("line"));
                // With two answers shown, a choice of 2 becomes min(2, 1) and picks the second.
                shown[std::min(choice, shown.Count() - 1)]->GetComponent<Engine::Button>()->OnClick()();
            }
        }
        run.ended = controller->IsDone();
        // The text lives in the story's nodes, so it has to be read before they are destroyed.
        run.lastLine = TextOf("line");
        run.linesSeen.insert(run.lastLine);
        controller->Release();
        story->Destroy();
        Step();
        return run;
    }
};

TEST_F(SampleStories, EveryStoryPlaysToItsEndThroughEachChoiceAndBySkip) {
    const auto files = Pack::FilesBelow(StoryFolder(), ".story");
    // Without a lower bound, a wrong or empty folder would pass with nothing played.
    ASSERT_GE(files.size(), 14u);
    for (const auto& file : files) {
        const auto script = Pack::Stories::Parse(file, File::ReadAllText(file));
        const Compiled compiled = Pack::Stories::Compile(script);
        const bool packaged = !script.packagedPath.empty();
        const auto pictures = Pack::Stories::Pictures(script, StoryFolder().parent_path() / "pictures/story");
        // Kept per file, since lines are matched by their text and another story's equal line must
        // not count.
        std::set<std::string> seen;
        for (const bool skip : {false, true}) {
            for (int choice = 0; choice < Pack::Stories::MaxChoices; ++choice) {
                const Playthrough run = PlayStory(compiled, packaged, pictures, choice, skip);
                EXPECT_TRUE(run.ended) << file << " choice " << choice << (skip ? " skipping" : "");
                // Every path of ours ends on the story's last line, which stays on screen typed in full.
                EXPECT_EQ(run.lastLine, script.lines.back().text) << file;
                seen.insert(run.linesSeen.begin(), run.linesSeen.end());
            }
        }
        // Between them the answers reach every line.
        for (const auto& line : script.lines) EXPECT_TRUE(seen.contains(line.text)) << file << ": " << line.text;
    }
}

}
