/*
 * Checks a component that shows a downloadable picture on an image. A Set call takes a hold on the
 * picture, shows a default while the load runs and gives back the hold of the picture before it.
 * Pictures answered by hand let the tests choose when a load ends and in what order. An answer
 * touches the image only if it belongs to the newest request, and releases lead to one delayed
 * sweep.
 */
#include "widgets/common/cdn/cdn_sprite_component.h"

#include "content/cdn/cdn_object.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/image.h"
#include "runtime/format.h"
#include "tests/widgets/manual_sprite.h"
#include "tests/widgets/widget_test.h"

namespace Program::View::Extensions {
namespace {

using Model::Service::Content::CdnHelper::CdnObject;
using Model::Service::Content::CdnHelper::CdnSprite;
using ::Extension::Lumo3D::UI::WidgetTest;

class CdnSpriteComponentTest : public WidgetTest {
protected:
    CdnSpriteComponentTest() {
        Engine::Node::Create("Tasks")->AddComponent<::Extension::Lumo3D::CoroutineTaskManager>();
        component = Load<CdnSpriteComponent>(R"(
            <Node name="frame" size="200 200">
              <CdnSpriteComponent image="picture" autoSetNativeSize="false"/>
              <Image name="picture" size="200 200"/>
            </Node>)");
        image = component->GetImage();
        // The default sprite is declared further down but exists already, because member
        // initializers run before the body of the constructor.
        component->SetDefaultSprite(waiting);
    }

    // The picture is answered before it is handed out, so a Set with it can finish within the
    // call.
    Ref<ManualSprite> Ready(const std::string& key) {
        auto picture = MakeRef<ManualSprite>(key, MakeSprite({1, 1}));
        picture->Answer(true);
        return picture;
    }

    Handle<CdnSpriteComponent> component;
    Handle<Engine::Image> image;
    Ref<Engine::Sprite> waiting = MakeSprite({0.5f, 0.5f});
};

TEST_F(CdnSpriteComponentTest, ALoadedPictureIsOnTheImageWhenSetReturnsAndHoldsOneLoad) {
    const auto first = Ready("first");
    // An optional tells a callback that never ran from one that ran with false.
    std::optional<bool> done;
    component->Set(first, [&done](bool result) { done = result; });
    EXPECT_EQ(done, true);
    EXPECT_EQ(image->GetSprite(), first->Sprite());
    EXPECT_TRUE(image->GetNode()->IsActiveSelf());
    EXPECT_TRUE(component->IsLoaded());
    EXPECT_EQ(component->Progress(), 1.0f);
    EXPECT_EQ(first->ReferenceCount(), 1);

    // The same object again takes no second hold, but shows the default first as the option says.
    CdnSpriteComponent::Option option = component->DefaultOption();
    bool sawDefault = false;
    // This callback tells that a repeated Set of the same object is answered too, although no new
    // load is needed.
    option.onComplete = [&](bool) { sawDefault = true; };
    component->Set(first, option);
    EXPECT_TRUE(sawDefault);
    EXPECT_EQ(first->ReferenceCount(), 1);
    EXPECT_EQ(image->GetSprite(), first->Sprite());

    // Another picture gives the first one back.
    const auto second = Ready("second");
    // The first picture had one hold, so the swap brings its count to 0, unloads it once and asks
    // for a sweep.
    component->Set(second);
    EXPECT_EQ(first->ReferenceCount(), 0);
    EXPECT_EQ(first->unloads, 1);
    EXPECT_EQ(image->GetSprite(), second->Sprite());
    EXPECT_TRUE(CdnSpriteComponent::IsSweepPending());

    // Closing gives back the last hold. From then on even a picture that is ready gets the answer
    // false and sets the failed flag.
    component->Close();
    EXPECT_EQ(second->ReferenceCount(), 0);
    std::optional<bool> afterClose;
    component->Set(Ready("third"), [&afterClose](bool result) { afterClose = result; });
    EXPECT_EQ(afterClose, false);
    EXPECT_TRUE(component->IsFaild());
}

TEST_F(CdnSpriteComponentTest, OnlyTheCurrentRequestSetsThePictureAndTheFlags) {
    const auto slow = MakeRef<ManualSprite>("slow", MakeSprite({1, 1}));
    std::optional<bool> slowDone, fastDone;
    component->Set(slow, [&slowDone](bool result) { slowDone = result; });
    // While the load runs the default sprite is already set, but the image node stays hidden until
    // a picture arrives.
    EXPECT_EQ(image->GetSprite(), waiting);
    EXPECT_FALSE(image->GetNode()->IsActiveSelf());
    EXPECT_EQ(component->Progress(), 0.5f);

    const auto fast = Ready("fast");
    // Set replaces the running request at once; the slow picture's callback is not dropped and
    // still gets its own answer later.
    component->Set(fast, [&fastDone](bool result) { fastDone = result; });
    EXPECT_EQ(fastDone, true);
    EXPECT_EQ(image->GetSprite(), fast->Sprite());

    // The superseded download fails late: the picture on screen stays loaded and not failed.
    slow->Answer(false);
    // Gives the answer a few frames to arrive before the flags are read.
    Step(3);
    EXPECT_EQ(slowDone, false);
    EXPECT_EQ(component->CurrentCdnSprite(), fast);
    EXPECT_TRUE(component->IsLoaded());
    EXPECT_FALSE(component->IsFaild());
    EXPECT_EQ(component->Progress(), 1.0f);
    EXPECT_EQ(image->GetSprite(), fast->Sprite());
    EXPECT_TRUE(image->GetNode()->IsActiveSelf());

    // A superseded success answers true and leaves the image to the current request.
    const auto late = MakeRef<ManualSprite>("late", MakeSprite({1, 1}));
    // Both pictures are still loading here, unlike the fast one above, so a late success that
    // wrongly took the image would show in place of the default.
    const auto current = MakeRef<ManualSprite>("current", MakeSprite({1, 1}));
    std::optional<bool> lateDone;
    component->Set(late, [&lateDone](bool result) { lateDone = result; });
    component->Set(current);
    late->Answer(true);
    Step(3);
    EXPECT_EQ(lateDone, true);
    EXPECT_EQ(image->GetSprite(), waiting);
    EXPECT_FALSE(component->IsLoaded());
    current->Answer(true);
    Step(3);
    EXPECT_EQ(image->GetSprite(), current->Sprite());
    EXPECT_TRUE(component->IsLoaded());

    // The current request failing is a failure, with the default left on a hidden image.
    const auto broken = MakeRef<ManualSprite>("broken", MakeSprite({1, 1}));
    component->Set(broken);
    broken->Answer(false);
    Step(3);
    EXPECT_TRUE(component->IsFaild());
    // A failed load leaves no current picture, unlike a Set with null, which keeps the old one.
    EXPECT_FALSE(component->CurrentCdnSprite());
    EXPECT_EQ(image->GetSprite(), waiting);
    EXPECT_FALSE(image->GetNode()->IsActiveSelf());
}

TEST_F(CdnSpriteComponentTest, NothingToShowFailsAtOnceAndChangesNothing) {
    const auto shown = Ready("shown");
    component->Set(shown);
    std::optional<bool> done;
    // The flag tells about the last request and not about the picture on screen: the component is
    // failed while the old picture is still current and shown.
    component->Set(nullptr, [&done](bool result) { done = result; });
    EXPECT_EQ(done, false);
    EXPECT_TRUE(component->IsFaild());
    EXPECT_EQ(component->CurrentCdnSprite(), shown);
    EXPECT_EQ(image->GetSprite(), shown->Sprite());
}

TEST_F(CdnSpriteComponentTest, BestFitRaisesTheShorterSideThenLowersTheLonger) {
    struct Case {
        Vector2 min, max, size, expected;
    };
    // 50 x 80 has its shorter side raised to 100, a factor of 2, which gives 100 x 160 and stays
    // under the maximum. 400 x 300 meets the minimum, and its longer side is halved to 200. A
    // maximum of 0 is a real limit and not the absence of one, so the size becomes 0 x 0.
    for (const Case& test : {Case{{100, 100}, {1000, 1000}, {50, 80}, {100, 160}},
                             Case{{100, 100}, {200, 200}, {400, 300}, {200, 150}},
                             Case{{0, 0}, {0, 0}, {40, 30}, {0, 0}}}) {
        const auto fitted = Load<CdnSpriteComponent>(
            Format(R"(<Node size="{0} {1}"><CdnSpriteComponent bestFitMinSize="{2} {3}" bestFitMaxSize="{4} {5}"/></Node>)",
                   test.size.x, test.size.y, test.min.x, test.min.y, test.max.x, test.max.y));
        fitted->ApplyBestFit();
        EXPECT_EQ(fitted->CachedRectTransform()->SizeDelta(), test.expected) << test.size.x << "x" << test.size.y;
    }
}

TEST_F(CdnSpriteComponentTest, ABurstOfReleasesIsAnsweredByOneSweep) {
    // The pending sweep is static state, so it carries over from one test to the next.
    Step(400); // Any sweep of an earlier test has run.
    ASSERT_FALSE(CdnSpriteComponent::IsSweepPending());
    const float start = Engine::FrameTime::Now();
    float lastRelease = start;
    // Releases 4 s apart keep it waiting, but not past 7.5 s after the first.
    while (Engine::FrameTime::Now() - start < 7.0f) {
        // Releases fall at 0 s and about 4 s; a third would be due at 8 s, after the loop has
        // ended.
        if (Engine::FrameTime::Now() - lastRelease >= 4.0f) {
            CdnSpriteComponent::StartUnusedAsset();
            lastRelease = Engine::FrameTime::Now();
        }
        // True only in the first pass, before a step has moved the clock, so this is the release
        // that starts the wait.
        if (Engine::FrameTime::Now() == start) CdnSpriteComponent::StartUnusedAsset();
        Step();
        // Checked after every frame, so a sweep that ran early and was asked for again would be
        // noticed.
        EXPECT_TRUE(CdnSpriteComponent::IsSweepPending()) << Engine::FrameTime::Now() - start;
    }
    ASSERT_TRUE(StepUntil([] { return !CdnSpriteComponent::IsSweepPending(); }));
    // The second release pushed the sweep back, but the limit counts from the first one, so it
    // runs at 7.5 s.
    EXPECT_NEAR(Engine::FrameTime::Now() - start, 7.5f, 0.1f);
}

}
}
