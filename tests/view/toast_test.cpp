/*
 * Drives the toast banner through its static calls, steps frames and reads the result back from
 * named scene nodes. A new message replaces the running one unless its last argument is false,
 * which makes it wait in a queue. The tests follow what a waiting message takes over from the
 * running show, and how messages are skipped, paused and cleared.
 */
#include "engine/scene/frame_time.h"
#include "tests/view/overlay_test.h"
#include "view/overlays/toast.h"

namespace {

using namespace Program;
using namespace View;

class ToastTest : public OverlayTest {
protected:
    // Text under an inactive contents node is not reported, so an old message left in the label
    // does not count as shown.
    std::string Shown() {
        return Named("contents")->IsActiveSelf() ? Named("locale")->GetComponent<Engine::Text>()->GetText() : "";
    }
    float ShadowHeight() { return Named("shadow")->GetTransform()->SizeDelta().y; }
};

TEST_F(ToastTest, ANewMessageTakesThePlaceOfTheShownOne) {
    Toast::Show("첫 번째");
    Toast::Show("두 번째");
    Step(2);
    EXPECT_EQ(Shown(), "두 번째");
    EXPECT_EQ(Toast::QueueCount(), 0);
    StepSeconds(1.9f);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(Toast::IsShowing());
}

TEST_F(ToastTest, WaitingMessagesFollowWithTheTimeAndPlaceOfTheRunningShow) {
    const auto target = Load("<Node name='target' at='0 400'/>");
    Toast::Show(UILocale::Data("하나"), target, 1, false);
    // Its own 3 s are not used: it gets the 1 s of the running show, so it is gone after the last
    // wait of 1.9 s.
    Toast::Show(UILocale::Data("둘"), nullptr, 3, false);
    Step();
    const float height = Named("contents")->GetTransform()->Position().y;
    EXPECT_NEAR(height, target->GetTransform()->Position().y, 0.5f);
    StepSeconds(1.3f + 0.5f);
    EXPECT_EQ(Shown(), "둘");
    EXPECT_NEAR(Named("contents")->GetTransform()->Position().y, height, 40) << "it keeps its place";
    StepSeconds(1.3f + 0.5f + 0.1f);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(Toast::IsShowing());
}

TEST_F(ToastTest, AMessageThatCannotBeWrittenIsSkipped) {
    // The format asks for {1} but only one value is given, so this message is logged once and the
    // next one takes its turn.
    Toast::Show(UILocale::Data::Formatted(std::string("{0} 님, {1}"), "별"), nullptr, 1, false);
    Toast::Show(UILocale::Data("선물이 도착했어요"), nullptr, 1, false);
    Step(2);
    EXPECT_EQ(TakeLog("TOAST:FORMAT_ERROR"), 1);
    EXPECT_EQ(Shown(), "선물이 도착했어요");
}

TEST_F(ToastTest, TheShadowFollowsTheLengthOfTheText) {
    Toast::Show("짧은 말");
    Step();
    EXPECT_EQ(ShadowHeight(), Toast::shadowHeight_1);
    Toast::Show("이 메시지는 한 줄에 다 들어가지 않을 만큼 아주 길어서 두 줄로 나누어 보여야 하는 알림이에요");
    Step();
    EXPECT_EQ(ShadowHeight(), Toast::shadowHeight_2);
}

TEST_F(ToastTest, TheBannerRestsWhileTheGameIsPausedAndAForcedClearEndsIt) {
    Toast::Show("멈춤");
    Step();
    Engine::FrameTime::SetScale(0);
    StepSeconds(5);
    Engine::FrameTime::SetScale(1);
    EXPECT_EQ(Shown(), "멈춤");

    // Without force the running banner stays up; the forced clear below ends it and drops the
    // waiting message as well.
    Toast::Clear(false);
    StepSeconds(0.5f);
    EXPECT_EQ(Shown(), "멈춤");
    Toast::Show("다음", nullptr, 1, false);
    Toast::Clear(true);
    Step(2);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(Toast::IsShowing());
}

}
