#include "core/events/global_event_manager.h"
#include "engine/assets/template.h"
#include "tests/popup/popup_test.h"

namespace PopupTesting {
namespace {

using Program::Core::GlobalEventManager;
using namespace Program::Core::GlobalEvents;

/// Its open chain takes two frames.
class SlowProbe : public ProbePop {
public:
    SlowProbe() { openFrames = 2; }
};

/// Its template does not parse.
class BrokenProbe : public ProbePop {
public:
    BrokenProbe() { path = "test/broken"; }
};

TEST_F(PopupTest, ADynamicPopupThatClosesOnHideIsMadeAnewForTheNextShow) {
    using Holder = DynamicPop<ProbePop>;
    Start();
    EXPECT_TRUE(Holder::Show(/*useImmediateClose=*/true));
    EXPECT_FALSE(Holder::Open());
    const Ref<ProbePop> first = Holder::Current();
    bool isCallerTold = false;
    Holder::OnHideEvent()->Add([&isCallerTold] { isCallerTold = true; });
    Holder::Hide();
    EXPECT_TRUE(isCallerTold);
    EXPECT_FALSE(Holder::IsOpened());
    EXPECT_FALSE(first->IsOpened());

    EXPECT_TRUE(Holder::Show());
    EXPECT_NE(Holder::Current(), first);
    // Without an immediate close the hidden popup stays.
    Holder::Hide();
    EXPECT_TRUE(Holder::IsOpened());
    Holder::Close();
    EXPECT_FALSE(Holder::Current());
}

TEST_F(PopupTest, ADynamicPopupWithOpenTasksShowsWhenTheyEnd) {
    using Holder = DynamicPop<SlowProbe>;
    Start();
    EXPECT_TRUE(Holder::Show());
    EXPECT_FALSE(Holder::IsShown());
    Step(2);
    EXPECT_TRUE(Holder::IsShown());
    Holder::Close();
}

TEST_F(PopupTest, PooledKeysKeepGrowingAndAPresenterClosedOnHideLeavesThePool) {
    using Pool = MultiplePop<ProbePop>;
    Start();
    EXPECT_EQ(Pool::GetNextKey(), -1);
    ASSERT_TRUE(Pool::Open(/*useImmediateClose=*/true, false, false, /*preOpenCount=*/0));
    const int64_t first = Pool::GetNextKey();
    EXPECT_EQ(Pool::GetNextKey(), first);
    Pool::Show(first);
    const int64_t second = Pool::GetNextKey();
    EXPECT_EQ(second, first + 1);
    Pool::Hide(first);
    EXPECT_FALSE(Pool::GetInstance(first));
    EXPECT_EQ(Pool::GetNextKey(), second);

    Pool::Close();
    EXPECT_FALSE(Pool::GetInstance(second));
    ASSERT_TRUE(Pool::Open(false, false, false, 1));
    EXPECT_EQ(Pool::GetNextKey(), second + 1);
    Pool::Close();
}

TEST_F(PopupTest, APopupOnItsWayToBeShownIsNotHandedOutAgain) {
    using Pool = MultiplePop<ProbePop>;
    Start();
    ASSERT_TRUE(Pool::Open(true, false, /*isDelayAlloc=*/true, 0));
    const int64_t first = Pool::GetNextKey();
    Pool::GetInstance(first)->path = "test/animated";
    Pool::Show(first);
    EXPECT_FALSE(Pool::IsShown(first));
    EXPECT_NE(Pool::GetNextKey(), first);
    Pool::Close();
}

TEST_F(PopupTest, AResetClosesEveryOpenHolder) {
    Start();
    DynamicPop<ProbePop>::Show();
    StaticPop<ProbePop>::Open();
    StaticPop<ProbePop>::Open();
    MultiplePop<ProbePop>::Open();
    const Ref<ProbePop> kept = StaticPop<ProbePop>::Current();
    GlobalEventManager::Notify(Category::System, SystemType::Reset);
    EXPECT_FALSE(DynamicPop<ProbePop>::IsOpened());
    EXPECT_FALSE(StaticPop<ProbePop>::Current());
    EXPECT_FALSE(kept->IsOpened());
    EXPECT_FALSE(MultiplePop<ProbePop>::IsOpened());
}

// A view may go without its presenter's close, as every view went with the world when the game quit and started
// again in one process, while the holders lived on. A page then opens its popup and binds its view's events, as the
// dress room does with the clothes information that the shop had opened before.
TEST_F(PopupTest, APopupWhoseViewWentWithoutItsCloseEndsAndTheNextOpenGetsANewOne) {
    using Kept = StaticPop<ProbePop>;
    using Single = DynamicPop<ProbePop>;
    using Pool = MultiplePop<ProbePop>;
    Start();
    ASSERT_TRUE(Kept::Open());
    ASSERT_TRUE(Kept::Show());
    ASSERT_TRUE(Single::Show());
    ASSERT_TRUE(Pool::Open());
    const int64_t pooled = Pool::GetNextKey();
    Pool::Show(pooled);
    const Ref<ProbePop> kept = Kept::Current();
    const Ref<ProbePop> single = Single::Current();
    const Ref<ProbePop> inPool = Pool::GetInstance(pooled);
    ASSERT_EQ(PopController::ShownPops().Count(), 3);

    // Whoever destroys a shown popup's view, its presenter must learn of it: each view goes here by itself.
    for (const Ref<ProbePop>& pop : {kept, single, inPool}) pop->BaseView()->GetNode()->Destroy();
    Step(2);
    for (const Ref<ProbePop>& pop : {kept, single, inPool}) {
        EXPECT_TRUE(pop->HasEnded());
        EXPECT_FALSE(pop->IsOpened());
        EXPECT_FALSE(pop->IsShown());
    }
    // Nothing stands in the stack for them, so the back key reaches the page.
    EXPECT_TRUE(PopController::ShownPops().IsEmpty());
    EXPECT_FALSE(PopController::OnBackKeyDown());
    EXPECT_FALSE(Kept::Current());
    EXPECT_FALSE(Single::IsOpened());
    EXPECT_FALSE(Pool::GetInstance(pooled));

    ASSERT_TRUE(Kept::Open());
    int clicks = 0;
    EXPECT_NO_THROW(Kept::BindEvent(0, [&clicks] { ++clicks; }));
    ASSERT_TRUE(Kept::Show());
    Kept::Current()->BaseView()->DoEvent(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Single::Show());
    const int64_t next = Pool::GetNextKey();
    EXPECT_GT(next, pooled);
    Pool::Show(next);
    EXPECT_TRUE(Pool::IsShown(next));
    for (const Ref<ProbePop>& pop : {Kept::Current(), Single::Current(), Pool::GetInstance(next)}) {
        EXPECT_NE(pop, kept);
        EXPECT_TRUE(pop->IsShown());
        EXPECT_TRUE(pop->ViewObject());
    }
    EXPECT_EQ(PopController::ShownPops().Count(), 3);
    Kept::Close();
    Single::Close();
    Pool::Close();
}

TEST_F(PopupTest, ATemplateLoadedAheadOpensNothingAndABrokenOneIsLeftForTheOpen) {
    using Engine::Resources;
    using Engine::Template;
    Start();
    DynamicPop<ProbePop>::LoadAhead();
    EXPECT_TRUE(Resources::IsLoaded<Template>("popup/test/plain"));
    EXPECT_FALSE(DynamicPop<ProbePop>::Current());
    ASSERT_TRUE(DynamicPop<ProbePop>::Open());
    EXPECT_TRUE(DynamicPop<ProbePop>::Current()->ViewObject());
    // Loading ahead of an open popup has nothing to do.
    DynamicPop<ProbePop>::LoadAhead();
    DynamicPop<ProbePop>::Close();

    AddResource("popup/test/broken.xml", "<Node name='broken'");
    EXPECT_NO_THROW(DynamicPop<BrokenProbe>::LoadAhead());
    EXPECT_FALSE(Resources::IsLoaded<Template>("popup/test/broken"));
    EXPECT_THROW(DynamicPop<BrokenProbe>::Open(), Engine::LoadException);
    DynamicPop<BrokenProbe>::Close();
}

}
}
