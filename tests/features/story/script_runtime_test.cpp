/*
 * Plays small stories frame by frame and checks the sequencer's states, the typed text and the
 * recovery of stories from their records. Control runs in a fixed order: DataRecover turns the
 * records into views and data, Init ties a Controller to the controller view, Play starts it, and
 * each Update carries it on until it is done or released. Some cases leave the first steps to the
 * fixture's Open, others take them by hand to pass in a listener or their own records. Taps reach
 * the story through its buttons, and the results are read from the nodes and from the sequencer's
 * state.
 */
#include <gmock/gmock.h>

#include "engine/assets/bundle.h"
#include "engine/ui/controls/button.h"
#include "features/story/model/script/script_views.h"
#include "tests/features/story/story_fixture.h"

namespace {

using ScriptSequencer::Model::Service::DataRecover;
using Self = ScriptSequencer::Model::Service::Sequencer::SelfState;

// One line of three syllables with two answers, each leading to a label with a single line. The
// typing case watches the first line grow, the skipping case takes the second answer.
constexpr const char* Choosing = R"(
story choosing
code 7
누보: 가나다
* 하나 -> one
* 둘 -> two
= one
누보: 하나를 골랐어
= two
누보: 둘을 골랐어
)";

class ScriptRuntime : public StoryTest {
protected:
    // The controller goes first and the scene after it, so what a test reads next includes the
    // work of that same frame.
    void Frame(const Ref<Controller>& controller, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            controller->Update(FrameSeconds);
            Step();
        }
    }
};

TEST_F(ScriptRuntime, LinesAreTypedOneWholeCharacterAFrame) {
    for (const bool packaged : {false, true}) {
        auto compiled = CompileText(Choosing);
        if (packaged) compiled = CompileText(std::string("packaged test/choosing\n") + Choosing);
        const Ref<Controller> controller = Open(compiled, packaged);
        ASSERT_TRUE(controller);
        ASSERT_TRUE(controller->Play());
        std::vector<std::string> shown;
        // Ends after three different texts; the 12 frames are a bound for a line that stops
        // growing.
        for (int frame = 0; frame < 12 && shown.size() < 3; ++frame) {
            Frame(controller);
            const std::string text = TextOf("line");
            // Records changes alone: a text that stands for several frames is entered once, and
            // the empty line before typing is left out.
            if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        }
        // Never half a syllable, even with time to spare in a frame.
        EXPECT_THAT(shown, testing::ElementsAre("가", "가나", "가나다")) << packaged;
        EXPECT_EQ(TextOf("speaker"), "누보");
        // Cleared away inside the loop, because the packaged round opens a story of its own.
        controller->Release();
        story->Destroy();
        Step();
    }
}

TEST_F(ScriptRuntime, ASkippedLineWithChoicesWaitsForAChoice) {
    const Ref<Controller> controller = Open(CompileText(Choosing), false);
    ASSERT_TRUE(controller && controller->Play());
    EXPECT_FALSE(controller->Play());  // once playing, only a stop or the end starts it over
    Frame(controller);
    Click("skipState");
    EXPECT_EQ(TextOf("line"), "가나다");
    const auto& sequencer = controller->GetSequencer();
    // The line is complete, but the state is SkipState and not WaitNextState, since an answer is
    // still due and the launcher cannot carry the story on.
    EXPECT_EQ(sequencer->CurrentSelfState(), Self::SkipState);
    EXPECT_TRUE(Find("choice0")->IsActiveInHierarchy());
    EXPECT_EQ(Find("choice1")->Parent()->Name(), "choices");
    // A second tap is ignored; the story still waits for an answer.
    Click("skipState");
    Frame(controller, 3);
    EXPECT_EQ(sequencer->CurrentSelfState(), Self::SkipState);
    Click("choice1");
    // The answer hides the buttons at once, before another frame has run.
    EXPECT_FALSE(Find("choice0")->IsActiveSelf());
    // The answer's line has six characters, the space included, so 20 frames leave room to type it
    // in full.
    Frame(controller, 20);
    EXPECT_EQ(TextOf("line"), "둘을 골랐어");
    EXPECT_EQ(sequencer->CurrentSelfState(), Self::WaitNextState);
    Click("launcher");
    // No line follows in this branch, so the tap itself ends the story without a further Update.
    EXPECT_TRUE(controller->IsDone());
    // The last line stays, and a replay starts from the first line again.
    EXPECT_EQ(TextOf("line"), "둘을 골랐어");
    EXPECT_TRUE(controller->Replay());
    Frame(controller, 3);
    // Three frames in, the text is back at its first syllable, which shows that the old answer and
    // the old line are gone.
    EXPECT_EQ(TextOf("line"), "가");
    controller->Release();
}

TEST_F(ScriptRuntime, TapsOnTheLauncherWhileALinePlaysDoNothingButTheListener) {
    const auto compiled = CompileText("story t\ncode 8\n누보: 하나\n누보: 둘\n");
    // This case skips Open so that it can give Init a listener, and therefore has to set the
    // fixture's texts itself.
    texts = compiled.texts;
    std::map<std::string, std::string> files{{compiled.name + ".xml", compiled.xml}};
    story = Engine::Bundle::FromMemory(Engine::Bundle::Pack(files), "t")->Load<Engine::Template>("t")->Instantiate();
    ASSERT_TRUE(MakeRef<DataRecover>()->Recovery(story));
    int heard = 0;
    auto controller = MakeRef<Controller>();
    ASSERT_TRUE(controller->Init(story->GetComponentInChildren<ScriptSequencer::View::ControllerView>(true),
                                 [&heard] { ++heard; }, nullptr));
    controller->Play();
    Frame(controller);
    // Calls the button's handler directly, so the tap arrives whether or not the launcher is on
    // screen at this moment.
    story->FindDescendant("launcher")->GetComponent<Engine::Button>()->OnClick()();
    EXPECT_EQ(heard, 1);
    // The listener heard the tap, but the line goes on playing; a tap on the launcher moves the
    // story once it waits in WaitNextState.
    EXPECT_EQ(controller->GetSequencer()->CurrentSelfState(), Self::Play);
    controller->Release();
}

TEST_F(ScriptRuntime, DamagedStoriesAreRefused) {
    const auto compiled = CompileText("story broken\ncode 9\n누보: 하나\n");
    const std::string bytes = Engine::Bundle::Pack({{"broken.xml", compiled.xml}});
    EXPECT_THROW(Engine::Bundle::FromMemory(bytes.substr(0, bytes.size() / 2), "broken"), Engine::LoadException);

    // A state whose data does not parse.
    std::string xml = compiled.xml;
    // The search text has its quotes escaped as they stand in the XML. Swapping the brace for a
    // bracket keeps the XML readable and breaks just the JSON inside it.
    const size_t state = xml.find(R"({&quot;idx&quot;:0)");
    // Stops here if the first state's record is ever written differently; replace would throw on
    // npos.
    ASSERT_NE(state, std::string::npos);
    xml.replace(state, 1, "[");
    story = Load(xml);
    EXPECT_FALSE(MakeRef<DataRecover>()->Recovery(story));
    EXPECT_EQ(TakeLog("SS.STATE.RECOVERY.ERR"), 1);
    // Without its records nothing can be rebuilt.
    const Handle<Engine::Node> bare = Load(R"(<Node name="bare"><ManagedAssetBundle/></Node>)");
    EXPECT_FALSE(MakeRef<DataRecover>()->Recovery(bare));
}

TEST_F(ScriptRuntime, ActionsOfOneStateGroupByTheirOffsets) {
    // Counted from 0, the first action sits at 3, ahead of its state's record at 4. The record of
    // type -1 is at 5, one of type 26 at 6, and the three actions at 7 to 9 follow their state.
    const Handle<Engine::Node> root = Load(R"(
        <Node name="root">
          <ManagedAssetBundle>
            <asset type="10"><data value="ctr" component="root"/><data value="{}"/></asset>
            <asset type="11"><data value="seq" component="root"/><data value="nsl"/><data value="ssb"/>
              <data value="{&quot;fsidx&quot;:0}"/></asset>
            <asset type="13"><data value="tht" component="stage"/><data value="{}"/></asset>
            <asset type="27"><data value="act" component="s"/><data value="{&quot;at&quot;:6,&quot;ofs&quot;:1}"/><data value="{}"/></asset>
            <asset type="12"><data value="stt" component="s"/><data value="{&quot;idx&quot;:0}"/></asset>
            <asset type="-1"/>
            <asset type="26"/>
            <asset type="27"><data value="act" component="s"/><data value="{&quot;at&quot;:6,&quot;ofs&quot;:1.0}"/><data value="{}"/></asset>
            <asset type="27"><data value="act" component="s"/><data value="{&quot;at&quot;:6,&quot;ofs&quot;:1.0000001}"/><data value="{}"/></asset>
            <asset type="27"><data value="act" component="s"/><data value="{&quot;at&quot;:6,&quot;ofs&quot;:1.001}"/><data value="{}"/></asset>
          </ManagedAssetBundle>
          <Node name="stage"/><Node name="s"/>
        </Node>)");
    // Unusable records are passed over, not fatal: recovery still succeeds, and the log names
    // index 5.
    ASSERT_TRUE(MakeRef<DataRecover>()->Recovery(root));
    EXPECT_EQ(TakeLog("Dirty Type 발견! index : 5"), 1);
    // The template gives node s no components; recovery has attached this view and its data.
    const auto data = root->Find("s")->GetComponent<ScriptSequencer::View::StateView>()->Data();
    // The action before its state's record is lost; 1.0 and 1.0000001 share a group, 1.001 has its own.
    ASSERT_EQ(data->ActionDataLists.Count(), 2);
    // Even as a float 1.0000001 differs from 1, so grouping allows for a small difference, one
    // that 0.001 already exceeds.
    EXPECT_EQ(data->ActionDataLists[0]->PlayBgmBuiltinDatas.Count(), 2);
    EXPECT_EQ(data->ActionDataLists[1]->PlayBgmBuiltinDatas.Count(), 1);
}

TEST_F(ScriptRuntime, AStateWithoutActionsIsDoneAtOnce) {
    // The sequence starts at index 4 and the only state carries that index, so the first state is
    // found by its "idx" and not by its place. A "nidx" of -1 leads to no further state.
    const Handle<Engine::Node> root = Load(R"(
        <Node name="root">
          <ManagedAssetBundle>
            <asset type="10"><data value="ctr" component="root"/><data value="{}"/></asset>
            <asset type="11"><data value="seq" component="root"/><data value="nsl"/><data value="ssb"/>
              <data value="{&quot;fsidx&quot;:4}"/></asset>
            <asset type="13"><data value="tht" component="stage"/><data value="{}"/></asset>
            <asset type="12"><data value="stt" component="empty"/><data value="{&quot;idx&quot;:4,&quot;nidx&quot;:-1}"/></asset>
          </ManagedAssetBundle>
          <Node name="stage"/><Node name="empty"/>
        </Node>)");
    // Has to come before Init: the template holds no controller view, and recovery is what puts it
    // on the root.
    ASSERT_TRUE(MakeRef<DataRecover>()->Recovery(root));
    auto controller = MakeRef<Controller>();
    ASSERT_TRUE(controller->Init(root->GetComponent<ScriptSequencer::View::ControllerView>(), nullptr, nullptr));
    ASSERT_TRUE(controller->Play());
    // With no action to wait for and no state to go to, a single frame ends the story.
    Frame(controller);
    EXPECT_TRUE(controller->IsDone());
    controller->Release();
}

}
