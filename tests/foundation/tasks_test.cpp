/*
 * Checks coroutine tasks, the pipelines built from them and resource requests.
 * CoroutineTaskManager runs tasks through a host component in the scene, and AddTask gives back an
 * empty handle when no living, active host is there to take one. Most tests pass a shared list
 * into the tasks and read from its entries which pieces of code ran and in what order.
 */
#include "engine/scene/scene.h"
#include "foundation/tasks/async_handle.h"
#include "foundation/tasks/coroutine_pipeline.h"
#include "tests/support/engine_test.h"

namespace Extension::Lumo3D {
namespace {

using Trace = Ref<List<int>>;
using Pipeline = CoroutinePipeline<Trace>;

// The Ref is copied into the coroutine's frame, so the list stays valid as long as the task does.
// The entry is made before the wait, so a task leaves a trace as soon as it is started.
Task CountFrames(Trace trace) {
    while (true) {
        trace->Add(0);
        co_await NextFrame();
    }
}

Task FailAfter(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw Exception("broken");
}

Task Note(Ref<Pipeline::Handler> handler) {
    // Records the step's index, which tells apart several uses of Note in one pipeline.
    handler->Argument()->Add(handler->Step());
    co_return;
}

Task GoBackOnce(Ref<Pipeline::Handler> handler) {
    // One entry means that only the first Note has run. The jump adds a second entry, so it is not
    // taken again and the pipeline cannot loop.
    if (handler->Argument()->Count() == 1) handler->GoTo(&Note);
    co_await Seconds(1);
    handler->Argument()->Add(9);
}

/// Starts a task as it goes, as a coin in flight reports its arrival when the world it flies in is destroyed.
class StartsOnDisable : public Engine::Component {
    COMPONENT(StartsOnDisable, Engine::Component);

public:
    void OnDisable() override { started = CoroutineTaskManager::AddTask(CountFrames(trace)); }

    Trace trace = MakeRef<List<int>>();
    TaskHandle started;
};

REGISTER_COMPONENT(StartsOnDisable);

class TasksTest : public EngineTest {
protected:
    Ref<Pipeline::Handler> Start(List<Pipeline::Task> steps) {
        // The entry -1 marks the completion callback. It captures the list itself and not the
        // fixture.
        return Pipeline::Start(std::move(steps), trace, [trace = trace] { trace->Add(-1); });
    }

    Handle<CoroutineTaskManager> host = Node::Create("Tasks")->AddComponent<CoroutineTaskManager>();
    Trace trace = MakeRef<List<int>>();
};

TEST_F(TasksTest, TasksOutliveScenesButNotTheirHost) {
    AddResource("scenes/Empty.xml", "<Scene/>");
    const TaskHandle kept = CoroutineTaskManager::AddTask(CountFrames(trace));
    CoroutineTaskManager::RemoveTask(CoroutineTaskManager::AddTask(CountFrames(trace)));
    Engine::Scenes::Load("Empty");
    Step(3);
    // Both tasks write once when they are added, and the kept one once more in each of three
    // frames: 2 + 3 = 5.
    EXPECT_EQ(trace->Count(), 5);
    host->GetNode()->DestroyNow();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(CoroutineTaskManager::AddTask(CountFrames(trace)));
    EXPECT_EQ(trace->Count(), 5);
}

TEST_F(TasksTest, AnInactiveHostRefusesSilently) {
    host->GetNode()->SetActive(false);
    EXPECT_FALSE(CoroutineTaskManager::AddTask(CountFrames(trace)));
    EXPECT_TRUE(trace->IsEmpty());
}

TEST_F(TasksTest, AHostOnItsWayOutRefusesSilently) {
    const Handle<Engine::Node> child = Node::Create("Child");
    child->SetParent(host->GetNode());
    const Handle<StartsOnDisable> late = child->AddComponent<StartsOnDisable>();
    // Taken beforehand, because the component is gone after the host's node has been destroyed
    // with its child.
    const Trace lateTrace = late->trace;
    host->GetNode()->DestroyNow();
    EXPECT_TRUE(lateTrace->IsEmpty());
}

TEST_F(TasksTest, FailuresAreLoggedAndEndTheTask) {
    // The exception is thrown before the first wait, so the task is over when AddTask returns.
    EXPECT_FALSE(CoroutineTaskManager::AddTask(FailAfter(0)));
    EXPECT_EQ(TakeLog("broken"), 1);
    EXPECT_EQ(TakeLog("tasks_test.cpp"), 1);
    const TaskHandle late = CoroutineTaskManager::AddTask(FailAfter(1));
    Step();
    EXPECT_FALSE(late);
    // TakeLog uses up what it counts, so this is 1 for the second failure and not 2.
    EXPECT_EQ(TakeLog("broken"), 1);
}

TEST_F(TasksTest, APipelineSkipsEmptySlotsAndAbandonsAStepThatJumps) {
    const auto handler = Start({&Note, nullptr, &GoBackOnce, &Note});
    StepSeconds(1.5f);
    // The wait that follows GoTo still runs its full second; then the step is dropped before it
    // can add its 9, and Note runs again as step 0. The second wait ends at about 2 seconds.
    EXPECT_EQ(*trace, (List<int>{0, 0}));
    StepSeconds(1);
    // This time GoBackOnce reaches its end, the last Note records its index 3, and the callback
    // follows.
    EXPECT_EQ(*trace, (List<int>{0, 0, 9, 3, -1}));
    EXPECT_TRUE(handler->IsSucceed());
}

TEST_F(TasksTest, APipelineThatIsCancelledWhileItWaitsEndsSilently) {
    Start({&GoBackOnce})->Cancel();
    StepSeconds(2);
    EXPECT_TRUE(trace->IsEmpty());
    // Without steps the callback runs within Start, before any frame.
    Start({});
    EXPECT_EQ(*trace, List<int>{-1});
}

TEST_F(TasksTest, AResourceRequestEndsAlsoWhenItFails) {
    AddResource("note.txt", "hello");
    const auto found = AsyncHandle_ResourceRequest::Create([] { return Resources::Require<TextResource>("note"); });
    const auto missing = AsyncHandle_ResourceRequest::Create([] { return Resources::Require<TextResource>("absent"); });
    EXPECT_FALSE(found->Done());
    Step();
    EXPECT_EQ(found->Data().As<Ref<TextResource>>()->Text(), "hello");
    // A failed request is also done, so a waiting caller goes on; it has to look at HasValue to
    // tell the difference.
    EXPECT_TRUE(missing->Done());
    EXPECT_FALSE(missing->Data().HasValue());
    EXPECT_EQ(TakeLog("absent"), 1);
}

}
}
