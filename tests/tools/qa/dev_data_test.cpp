#include "tests/support/engine_test.h"
#include "tools/qa/check_elapsed.h"
#include "tools/qa/dev_console_view.h"
#include "tools/qa/dev_data.h"

namespace Program::Dev {
namespace {

using Console::Contents::DevData;

class DevDataTest : public EngineTest {
protected:
    ~DevDataTest() override {
        if (DevData::Instance()) DevData::Instance()->Close();
    }
};

TEST_F(DevDataTest, OpeningGivesTheDefaultsAndAnyCloseClearsTheInstance) {
    auto first = MakeRef<DevData>();
    EXPECT_FALSE(DevData::Instance());
    first->Open();
    EXPECT_EQ(DevData::Instance(), first);
    ASSERT_TRUE(first->inGame && first->inGameTutorialData && first->timeScaleData);
    EXPECT_FALSE(first->inGame->autoPlay);
    EXPECT_FALSE(first->inGame->buttonTouch);
    EXPECT_EQ(first->inGame->autoJudge, InGame::NoteJudgeType::Perfect);
    EXPECT_EQ(first->inGame->skillProb, (std::array<float, 4>{}));
    EXPECT_FALSE(first->inGameTutorialData->set);
    EXPECT_EQ(static_cast<int>(first->inGameTutorialData->code), 26);
    EXPECT_FALSE(first->timeScaleData->ingameOnly);
    EXPECT_FLOAT_EQ(first->timeScaleData->timeScale, 1.0f);

    // A second Open resets the settings but keeps the saved login.
    first->inGame->autoPlay = true;
    first->timeScaleData->timeScale = 3;
    first->authData = MakeRef<Model::Service::AuthProviderData>();
    first->Open();
    EXPECT_FALSE(first->inGame->autoPlay);
    EXPECT_FLOAT_EQ(first->timeScaleData->timeScale, 1.0f);
    EXPECT_TRUE(first->authData);

    auto second = MakeRef<DevData>();
    second->Open();
    EXPECT_EQ(DevData::Instance(), second);
    // Closing the one that is no longer the instance still clears it.
    first->Close();
    EXPECT_FALSE(DevData::Instance());
    EXPECT_FALSE(first->inGame || first->inGameTutorialData || first->timeScaleData || first->authData);
    EXPECT_TRUE(second->inGame);
    second->Close();
}

TEST_F(DevDataTest, ABlockWarnsOnceItTakesItsAllowanceOrLonger) {
    CheckElapsed instant("instant", 0);
    instant.Dispose();
    EXPECT_EQ(TakeLog("[CheckElapsed] epsilon(0.000000) over(0.000000) - instant"), 1);

    CheckElapsed quick("quick", 0.5f);
    Step(3);
    quick.Dispose();
    EXPECT_EQ(TakeLog("[CheckElapsed]"), 0);

    CheckElapsed slow("slow", 0.1f);
    Step(12);
    slow.Dispose();
    EXPECT_EQ(TakeLog("[CheckElapsed] epsilon(0.100000) over(0."), 1);
}

TEST_F(DevDataTest, TheConsoleWindowBindsEveryPart) {
    const auto console = Load<Console::DevConsoleView>("<Use template='tools/dev_console_view'/>");
    ASSERT_TRUE(console);
    EXPECT_TRUE(console->group && console->indicator && console->draggable && console->button && console->panel &&
                console->inputField && console->sendButton && console->contentText && console->sizer &&
                console->scroll);
}

}
}
