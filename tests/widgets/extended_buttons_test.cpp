/*
 * Sends simulated touches to phase, double-layered and bubble buttons and checks the phase,
 * visible layer, click count or scale that results. Each test builds its node from markup through
 * the shared fixture, takes the component back by node name, acts on it and steps frames where the
 * effect needs time. The bubble tests add a fixture that holds one button and a click counter, so
 * their taps and their expectations meet in that counter.
 */
#include "widgets/common/buttons/extended_buttons.h"

#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/support/touch_test.h"

namespace Program::View::Extensions {
namespace {


class ExtendedButtonsTest : public TouchTest {
protected:
    // Runs ahead of the test body and of the derived fixture's constructor, so the task manager is
    // already in the scene when buttons are shown.
    ExtendedButtonsTest() { Engine::Node::Create("Tasks")->AddComponent<::Extension::Lumo3D::CoroutineTaskManager>(); }

    // The name must be that of a node in the markup just shown, and T a component on it.
    template <class T>
    Handle<T> ShowOne(const std::string& nodes, std::string_view name) {
        Show(nodes);
        return On<T>(name);
    }
    // The result of Find is used directly, so the name has to exist below the root.
    static bool Active(const Handle<Node>& root, const char* name) { return root->Find(name)->IsActiveSelf(); }
};

TEST_F(ExtendedButtonsTest, APhaseButtonCyclesThroughItsPhases) {
    const auto button = ShowOne<PhaseButton>(R"(
        <Node name="sort" size="300 120">
          <Image raycastTarget="true"/> <Button/> <PhaseButton phases="a, b, c"/>
          <Node name="a"/><Node name="b"/><Node name="c"/>
        </Node>)", "sort");
    // Set before the listener is bound, so the list starts with the first tap.
    button->SetPhase(0);
    List<int> heard;
    button->BindEvent(PhaseButton::Event::Touch, [&heard](int phase) { heard.Add(phase); });
    // The event carries the phase just entered: from 0 the three taps give 1, 2 and back to 0.
    for (int i = 0; i < 3; ++i) {
        Tap({0, 0});
        Step(30);
    }
    EXPECT_EQ(heard, (List<int>{1, 2, 0}));
    EXPECT_TRUE(Active(button->GetNode(), "a"));
    EXPECT_FALSE(Active(button->GetNode(), "b"));
    // A negative phase belongs to no node, so even the first one goes dark.
    button->SetPhase(-1);
    EXPECT_FALSE(Active(button->GetNode(), "a"));
    // Too large a phase falls back to 0 and isn't wrapped: 7 modulo 3 would be 1.
    button->SetPhase(7);
    EXPECT_EQ(button->Phase(), 0);
}

TEST_F(ExtendedButtonsTest, ADoubleLayeredButtonShowsOneLayerAtATime) {
    const auto button = ShowOne<DoubleLayeredButton>(R"(
        <Node name="price" size="300 120">
          <Button/> <DoubleLayeredButton cover="cover" extraLayers="soldOut, locked"/>
          <Node name="sizerLayer"><Text name="text"/></Node>
          <Node name="labelLayer"><Text name="label"><UILocale/></Text></Node>
          <Node name="soldOut"/><Node name="locked"/><Node name="cover"/>
        </Node>)", "price");
    const Handle<Node> root = button->GetNode();
    // Joins the active layers in a fixed order, so one comparison also proves that the others are
    // hidden. The cover is left out because it follows interactability, not the content.
    const auto shown = [&] {
        std::string names;
        for (const char* name : {"sizerLayer", "labelLayer", "soldOut", "locked"})
            if (Active(root, name)) names += std::string(names.empty() ? "" : " ") + name;
        return names;
    };
    button->Set("1,200");
    EXPECT_EQ(shown(), "sizerLayer");
    EXPECT_EQ(root->Find("sizerLayer/text")->GetComponent<Engine::Text>()->GetText(), "1,200");
    // A number picks from extraLayers, counted from 0, so 1 is "locked".
    button->Set(1);
    EXPECT_EQ(shown(), "locked");
    // Two extra layers end at index 1; 2 matches none and leaves all four layers hidden.
    button->Set(2);
    EXPECT_EQ(shown(), "");
    button->Set(UILocale::Data("무료"));
    EXPECT_EQ(shown(), "labelLayer");
    EXPECT_EQ(root->Find("labelLayer/label")->GetComponent<Engine::Text>()->GetText(), "무료");

    // The cover is active while the button can be used and goes away when it can't.
    button->SetInteractable(false);
    EXPECT_FALSE(Active(root, "cover"));
    EXPECT_FALSE(button->Interactable());
    button->SetInteractable(true);
    EXPECT_TRUE(Active(root, "cover"));

    int clicks = 0;
    button->AddListener([&clicks] { ++clicks; });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

class BubbleButtonTest : public ExtendedButtonsTest {
protected:
    BubbleButtonTest() {
        button = ShowOne<BubbleButton>(
            R"(<BubbleButton name="bubble" size="200 200"><Image raycastTarget="true"/></BubbleButton>)", "bubble");
        button->OnClick().Add([this] { ++clicks; });
    }
    float Scale() const { return button->GetTransform()->LocalScale().x; }

    Handle<BubbleButton> button;
    int clicks = 0;
};

TEST_F(BubbleButtonTest, AClickTooSoonAfterTheLastIsIgnored) {
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // Read once after the accepted tap; both waits below count from this moment.
    const float first = Engine::FrameTime::Now();
    while (Engine::FrameTime::Now() - first < 0.2f) Step();
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    while (Engine::FrameTime::Now() - first < 0.4f) Step();
    // This tap comes about 0.2 seconds after the ignored one, a gap that was too short before. It
    // counts because an ignored click doesn't restart the wait.
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(BubbleButtonTest, TheFaceShrinksWhileHeldAndSpringsBackWhenTheFingerLeaves) {
    Down({0, 0});
    EXPECT_TRUE(button->IsHeld());
    Step(10);
    EXPECT_NEAR(Scale(), 0.9f, 0.001f);
    // Off the button but still down: the release starts.
    MoveTo({0, 400});
    // The button reaches 100 units from its centre, so a finger at 400 has left it.
    EXPECT_FALSE(button->IsHeld());
    ASSERT_TRUE(StepUntil([&] { return !button->IsAnimating(); }));
    // Compared exactly: the release has to end on 1, not merely close to it.
    EXPECT_EQ(Scale(), 1);
    Up();
    // Lifting the finger outside the button isn't a click, although the press began on it.
    EXPECT_EQ(clicks, 0);
}

}
}
