/*
 * Makes each kind of popup holder fail to create its popup for want of memory and checks that the
 * player is told and can go on. A fault armed on the popup's template breaks one creation; an
 * error dialog must then appear alone on the stack, close on a tap and give the page beneath its
 * taps back. Showing the same holder again must succeed. The holders run through one loop, each
 * with a template of its own.
 */
#include "engine/ui/controls/button.h"
#include "popup/system/system_pop.h"
#include "runtime/system/fault_point.h"
#include "tests/driver/sight.h"
#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

namespace Sight = Driver::Sight;

constexpr const char* Title = "SystemPopView/panel/title";

/// Each holder's popup has a template of its own, since a template once made is kept.
template <int Which>
class ShortProbe : public ProbePop {
public:
    // Gives the number a template path, so ShortProbe<2> loads "test/short2"; the test registers
    // templates under the same names.
    ShortProbe() { path = "test/short" + std::to_string(Which); }
};
using Dynamic = DynamicPop<ShortProbe<0>>;
using Delayed = DynamicPop<ShortProbe<1>>;
using Static = StaticPop<ShortProbe<2>>;
using Pool = MultiplePop<ShortProbe<3>>;

class PopShortOfMemoryTest : public PopupTest {
protected:
    // Faults are disarmed first, so that none can strike while the holders close.
    void TearDown() override {
        FaultPoint::DisarmAll();
        CloseAll();
    }

    static void CloseAll() {
        Dynamic::Close();
        Delayed::Close();
        Static::Close();
        Pool::Close();
    }

    /// The page beneath the popups, with a button that counts its taps.
    void StartWithButton() {
        Start();
        // The template must have been registered before this runs, so the test adds its resources
        // first.
        const Handle<Engine::Node> button =
            Engine::Resources::Require<Engine::Template>("popup/test/press")->Instantiate(PageRoot());
        button->GetComponent<Engine::Button>()->OnClick().Add([this] { ++presses; });
    }

    // Compared before and after a tap, since it keeps counting across all the holders.
    int presses = 0;
};

TEST_F(PopShortOfMemoryTest, APopupThatTheMachineCannotMakeIsToldAndTheNextOpenMakesIt) {
    AddResource("popup/test/press.xml",
                "<Node name='press' anchor='bottom' at='0 300' size='300 150'><Image raycastTarget='true'/><Button/>"
                "</Node>");
    for (int which = 0; which < 4; ++which) AddProbe("short" + std::to_string(which), "");
    // Plain function pointers, so the lambdas stored here cannot capture anything.
    struct Holder {
        const char* name;
        bool (*show)();
        bool (*isShown)();
    };
    // Static so that the lambdas, which have no captures, can still share the key between show and
    // isShown.
    static int64_t pooled = -1;
    // The position in this list must equal the probe's number, because the loop builds the
    // template path from it.
    const List<Holder> holders = {
        {"dynamic", [] { return Dynamic::Show(); }, [] { return Dynamic::IsShown(); }},
        {"dynamic, made when shown", [] { return Delayed::Show(false, false, true); }, [] { return Delayed::IsShown(); }},
        {"static", [] { return Static::Open() && Static::Show(); }, [] { return Static::IsShown(); }},
        {"pooled",
         [] {
             // With no popups opened in advance, the first one is created by GetNextKey, and a key
             // below zero reports that this failed.
             Pool::Open(true, false, false, 0);
             pooled = Pool::GetNextKey();
             Pool::Show(pooled);
             return pooled >= 0;
         },
         [] { return Pool::IsShown(pooled); }},
    };
    StartWithButton();
    for (int which = 0; which < holders.Count(); ++which) {
        const Holder& holder = holders[which];
        SCOPED_TRACE(holder.name);
        const std::string path = "popup/test/short" + std::to_string(which);
        // Armed for a single failure, so the later show of the same holder gets its template.
        FaultPoint::Arm("template " + path, 1);
        EXPECT_FALSE(holder.show());
        StepSeconds(0.5f);
        ASSERT_EQ(Sight::Find(Title).Count(), 1);
        EXPECT_EQ(game.TextOf(Title), "창을 열지 못했어요");
        EXPECT_EQ(TakeLog("POPUP:CREATE_EXCEPT:" + path + ", EXCEPT:bad_alloc"), 1);
        // Only the dialog is on the stack.
        EXPECT_EQ(PopController::ShownPops().Count(), 1);
        game.Tap("SystemPopView/yesBtn");
        StepSeconds(0.5f);
        EXPECT_TRUE(Sight::Find(Title).IsEmpty());
        EXPECT_TRUE(PopController::ShownPops().IsEmpty());

        // A dialog or blind left over the page would swallow this tap, and the count would stay as
        // it was.
        const int before = presses;
        game.Tap("press");
        EXPECT_EQ(presses, before + 1);

        // The return value is not needed here, as the check below asks whether the popup is really
        // shown.
        holder.show();
        StepSeconds(0.5f);
        EXPECT_TRUE(holder.isShown());
        EXPECT_EQ(PopController::ShownPops().Count(), 1);
        // Empties the stack, since the next holder expects to find only the error dialog on it.
        CloseAll();
    }
}

}
}
