/*
 * Plays short scripted journeys against a game run by a Driver::Session and checks that they pass,
 * or what the report of their failure says. The fixture writes two small scenes and a starting
 * script into a temporary folder; Play puts that script in front of a test's steps and turns a
 * returned report or a thrown Failure into one string. Two components give the scenes something to
 * observe: clicks that change a text and the log, and touches that switch marks. Two tests drive a
 * session without Play, one for the clock and one for a song.
 */
#include "tests/driver/journey.h"

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/system/busy.h"
#include "runtime/system/file.h"

using namespace Engine;
using testing::AllOf;
using testing::HasSubstr;

namespace {

/// Counts its clicks, warns on the second, and reports a return from the background.
class DrivenCounter : public Component {
    COMPONENT(DrivenCounter, Component);

    void OnCreate() override { button->OnClick().Add({this, &DrivenCounter::Count}); }
    void OnAppPause(bool paused) override {
        if (paused) pausedAt = Clock::Elapsed();
        // Rounded to whole seconds, so that a suspension of 25s gives the text "away 25" that the
        // journey expects.
        if (!paused) Log::Info("away " + std::to_string(std::lround((Clock::Elapsed() - pausedAt).TotalSeconds())));
    }
    void Count() {
        // The journeys expect a plain 2, without the bold tags, so their checks compare the text
        // as shown and not its source.
        label->SetText("<b>" + std::to_string(++clicks) + "</b>");
        // Equality and not a threshold: a third click is silent, so one counter warns at most
        // once.
        if (clicks == 2) Log::Warning("COUNTER:TWICE");
    }

    Handle<Button> button;
    Handle<Text> label;
    int clicks = 0;
    TimeSpan pausedAt;
};

REGISTER_COMPONENT(DrivenCounter, button, label);

/// Lights one of its marks where each touch begins and puts out the one before, as the game's touch effects do.
class DrivenSparkles : public Component {
    COMPONENT(DrivenSparkles, Component);

    void OnFrame() override {
        if (Input::TouchCount() == 0 || Input::GetTouch(0).phase != TouchPhase::Began) return;
        // Puts out the old mark before the index moves on. With two children lit goes 0, 1, 0; the
        // node needs at least one child, or the remainder has no divisor.
        GetNode()->Child(lit)->SetActive(false);
        lit = (lit + 1) % GetNode()->ChildCount();
        GetNode()->Child(lit)->SetActive(true);
    }

    // Starts at the mark that the scene leaves active: spark0 is lit and spark1 is written with
    // active='false'.
    int lit = 0;
};

REGISTER_COMPONENT(DrivenSparkles);

class JourneyTest : public testing::Test {
protected:
    JourneyTest() {
        // The layout sets up the failures: lid (300) lies over buried (200) at the same spot, two
        // buttons share the name twin under different parents, and away stands far outside the
        // canvas.
        File::WriteAtomic(folder.Path() / "scenes/Counter.xml", R"(<Scene><Canvas name='canvas'><DrivenCounter/>
            <Button name='button' size='200'><Text name='label' text='0'/></Button>
            <Button name='buried' size='200' at='0 400'/><Image name='lid' size='300' at='0 400' raycastTarget='true'/>
            <Node name='left'><Button name='twin' size='50' at='-300 0'/></Node>
            <Node name='right'><Button name='twin' size='50' at='300 0'/></Node>
            <Button name='away' size='200' at='1100000 0'/>
        </Canvas></Scene>)");
        // The idle button has no listener, so taps on it change nothing, while a touch anywhere
        // still switches the marks.
        File::WriteAtomic(folder.Path() / "scenes/Sparkles.xml", R"(<Scene><Canvas name='canvas'>
            <Node name='sparkles' stretch='all'><DrivenSparkles/>
                <Image name='spark0' size='80' at='-200 0'/><Image name='spark1' size='80' at='200 0' active='false'/>
            </Node>
            <Button name='idle' size='200' at='0 -400'/>
        </Canvas></Scene>)");
        File::WriteAtomic(folder.Path() / "start.journey", "scene Counter  # a comment\npatience 1s\n");
    }

    /// The report of the failure; empty when the journey passes.
    std::string Play(const std::string& steps) {
        File::WriteAtomic(folder.Path() / "test.journey", "include start\n" + steps);
        try {
            const Driver::Journey journey(folder.Path() / "test.journey");
            Driver::Session game({.dataFolder = folder.Path() / "data"});
            Resources::AddFolder(folder.Path());
            return journey.Play(game).value_or("");
        } catch (const Driver::Failure& failure) {
            return failure.what();
        }
    }

    TemporaryFolder folder;
};

}

TEST_F(JourneyTest, PlaysItsSteps) {
    // The label lies inside the button, so tapping it counts as the first click and the tap on the
    // button as the second. The warning this causes is claimed by "expect log TWICE"; without such
    // a step it would fail the journey.
    EXPECT_EQ(Play("tap label\ntap button\nexpect text button 2\ntap canvas/left/twin\nwait gone away\n"
                   "expect log TWICE\nsuspend 25s\nexpect log away 25"),
              "");
}

TEST_F(JourneyTest, AFailureNamesItsLineAndWhatWentWrong) {
    const std::pair<std::string, std::string> cases[] = {
        {"tap buried", "buried is covered by canvas/lid"},
        {"tap away", "away is not visible"},
        {"tap twin", "canvas/left/twin or canvas/right/twin"},
        {"expect text label 7", "label shows \"0\""},
        {"expect log never", "nothing like it"},
        {"type 누보", "nothing has the keyboard"},
        {"drag button 0 far", "\"far\" is not a number"},
        {"wait 1s more", "too many arguments"},
        {"dance", "no known verb"},
        {"include test", "includes itself"},
    };
    for (const auto& [line, reason] : cases) {
        EXPECT_THAT(Play(line), AllOf(HasSubstr("test.journey:2"), HasSubstr(reason)));
    }
}

TEST_F(JourneyTest, AnUnexpectedWarningFailsItsStepWithTheTreeAndAShot) {
    EXPECT_THAT(Play("tap button\ntap button\nwait 1s"),
                AllOf(HasSubstr("test.journey:3"), HasSubstr("COUNTER:TWICE"), HasSubstr("    label \"2\"")));
    EXPECT_TRUE(File::Exists(folder.Path() / "data/shots/failure.png"));
}

TEST_F(JourneyTest, TheMonkeyStopsAtTheFirstFaultWithItsFrame) {
    // The first row stops at the warning. The other two have no warning left to stop them, so they
    // end when the monkey finds itself stuck, long before its 20000 are used up.
    const std::pair<std::string, std::string> cases[] = {
        {"monkey 20000", "unexpected in the log: COUNTER:TWICE"},
        // Its taps change only a text, and Escape nothing at all.
        {"allow log TWICE\nmonkey 20000", "nothing has changed what can be touched, and Escape does not either"},
        // Its taps change only their own marks.
        {"scene Sparkles\nmonkey 20000", "nothing has changed what can be touched, and Escape does not either"},
    };
    for (const auto& [steps, reason] : cases) {
        EXPECT_THAT(Play(steps), AllOf(HasSubstr("of the monkey"), HasSubstr(reason)));
    }
}

TEST_F(JourneyTest, TimeStandsStillWhileAWorkerIsBusy) {
    Driver::Session game({});
    // Starts at something other than zero, so that the comparison below also proves that the
    // worker has written it.
    TimeSpan seenByWorker(1);
    // Busy is created in the capture, on this thread and before the worker starts, so there is no
    // moment at which Wait could find nobody busy and move the clock.
    std::jthread worker([&, busy = Busy()]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        seenByWorker = Clock::Elapsed();
        busy.Release();
    });
    game.Wait(1);
    EXPECT_EQ(seenByWorker, TimeSpan());
    EXPECT_NEAR(Clock::ElapsedSeconds(), 1, 0.001);
}

// The background before a shot in a song comes back paused, and the resume rewinds the song; the journey must find the
// song where it stood, or every later step on its clock is early.
TEST(JourneyAwayTest, ASongHeldUpAgainstTheBackgroundGoesOnFromWhereItStood) {
    const TemporaryFolder folder;
    File::WriteAtomic(folder.Path() / "song.journey", R"(account settled
wait page Title
tap yesBtn
wait startButton
tap startButton
wait page Lobby
wait 1s
tap startButton
wait panel/story
tap panel/story
wait page Stage
tap list/stage1
wait page Story
wait skipButton
tap skipButton
wait page Stage
wait briefingView/startButton
tap briefingView/startButton
wait page InGame
play 0ms 5s
shot song
expect song time 4.9s 5.3s
)");
    const Driver::Journey journey(folder.Path() / "song.journey");
    // The song is played from 0ms for 5s and must then read between 4.9s and 5.3s. A rewind that
    // was not made good would fall below the lower bound.
    Driver::Session game({.dataFolder = folder.Path() / "data", .awayBeforeShots = 10});
    try {
        EXPECT_EQ(journey.Play(game).value_or(""), "");
    } catch (const Driver::Failure& failure) {
        ADD_FAILURE() << failure.what();
    }
}
