/*
 * Loads small trees of witnesses, drives them through activation, frames and destruction, and
 * compares the order of their hooks with an expected string. Each Witness hook goes through Note,
 * which appends to the shared journal and then calls the shared reaction, so a test can throw,
 * deactivate or destroy from inside a hook. Take empties the journal, so what a test's setup noted
 * has to be taken before the part it checks. The later tests drive scene loads, one of them with
 * failing allocations under a bound on processor time.
 */
#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "tests/support/engine_test.h"
#include "tests/support/failing_allocation.h"

namespace LifecycleCases {

using namespace Engine;

std::string journal;
/// Runs after a hook has been noted.
std::function<void(Component&, const std::string&)> reaction;

class Witness : public Component {
    COMPONENT(Witness, Component);

public:
    // It notes on its first step and then once after each NextFrame, because the co_await stands
    // in the loop's increment and not before the body.
    Task Count() {
        for (;; co_await NextFrame()) Note("task");
    }

    Handle<Node> other;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note(other ? "destroy(other alive)" : "destroy"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }

    // The entry is in the journal before the reaction runs, so a hook that throws or destroys its
    // tree is still recorded. The entry is a local copy, and nothing of this object is touched
    // after the reaction, which may have destroyed it.
    void Note(const std::string& hook) {
        const std::string entry = NodeName() + "." + hook;
        journal += (journal.empty() ? "" : " ") + entry;
        if (reaction) reaction(*this, entry);
    }
};
REGISTER_COMPONENT(Witness, Optional(other));

class EarlyWitness : public Witness {
    COMPONENT(EarlyWitness, Witness);

public:
    static constexpr RunOrder HookOrder = RunOrder::Early;
};
REGISTER_COMPONENT(EarlyWitness);

struct Marked {
    virtual ~Marked() = default;
    int mark = 7;
};

/// Its second base lies away from the start of the object.
class MarkedWitness : public Witness, public Marked {
    COMPONENT(MarkedWitness, Witness);
};
REGISTER_COMPONENT(MarkedWitness);

/// Keeps its field's value outside itself, where no other object's field lies at the same distance.
class Boxed : public Component {
public:
    void DescribeFields(Fields& described) override {
        Component::DescribeFields(described);
        described.Add("value", {*box});
    }

    std::unique_ptr<int> box = std::make_unique<int>(0);
};
[[maybe_unused]] const bool isBoxedRegistered = ComponentType::Register(ComponentType::Of<Boxed>());

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { journal.clear(); }
    // Runs before the base class's destructor, so hooks that its teardown may still call meet no
    // reaction, and the next test starts without one.
    ~LifecycleTest() override { reaction = nullptr; }

    static std::string Take() { return std::exchange(journal, ""); }
};

TEST_F(LifecycleTest, CreationComesOnceAtTheFirstActivationEvenWhenDisabled) {
    auto root = Load(R"(<Witness name="a" active="false"><Witness name="b" enabled="false"/></Witness>)");
    EXPECT_EQ(Take(), "");
    root->SetActive(true);
    // The disabled b gets its create but no enable, and the child is created before its parent.
    EXPECT_EQ(Take(), "b.create a.create a.enable");
    root->SetActive(false);
    root->SetActive(true);
    root->Find("b")->GetComponent<Witness>()->SetEnabled(true);
    EXPECT_EQ(Take(), "a.disable a.enable b.enable");
}

// The source sits in an inactive shelf, so it has run no hooks itself; the copy goes under an
// active parent and runs them during Instantiate. There c comes first by its early order, and b,
// being disabled, is created but not enabled.
TEST_F(LifecycleTest, AClonePointsIntoItselfAndRunsItsHooksAsTheOriginalWould) {
    Handle<Witness> source = Load<Witness>(R"(<Node name="shelf" active="false">
          <Witness name="a" other="b"><Witness name="b" enabled="false"/><EarlyWitness name="c"/><Boxed name="x"/>
          </Witness></Node>)");
    const auto outsider = Node::Create("outsider");
    source->GetNode()->Find("b")->GetComponent<Witness>()->other = outsider;
    *source->GetNode()->Find("x")->GetComponent<Boxed>()->box = 5;
    const auto parent = Node::Create("parent");
    Take();
    // The second round copies the first copy, with what the first learned of each type.
    for (int round = 0; round < 2; ++round) {
        const Handle<Witness> copy = Instantiate(source, parent);
        EXPECT_EQ(Take(), "c.create c.enable b.create a.create a.enable");
        // A handle to a node inside the copied tree is turned to the copy's own node, while one
        // that points outside the tree stays as it was.
        EXPECT_EQ(copy->other, copy->GetNode()->Find("b"));
        EXPECT_EQ(copy->other->GetComponent<Witness>()->other, outsider);
        EXPECT_FALSE(copy->other->GetComponent<Witness>()->IsEnabled());
        EXPECT_EQ(*copy->GetNode()->Find("x")->GetComponent<Boxed>()->box, 5);
        source = copy;
    }
}

TEST_F(LifecycleTest, AComponentIsFoundByEachOfItsClasses) {
    const auto root = Load(R"(<Node><MarkedWitness name="m"/><Witness name="w"/><EarlyWitness name="e"/></Node>)");
    // The second round answers from what the first learned of each type.
    for (int round = 0; round < 2; ++round) {
        for (const Handle<Node>& node : root->Children()) {
            for (const Ref<Component>& component : node->ComponentSpan()) {
                Component* each = component.Get();
                // The dynamic_cast serves as the measure: for Marked the pointer has to be shifted
                // to the second base of m, and for w and e the answer has to be null.
                EXPECT_EQ(ComponentCast<Marked>(each), dynamic_cast<Marked*>(each)) << node->Name();
                EXPECT_EQ(ComponentCast<Witness>(each), dynamic_cast<Witness*>(each)) << node->Name();
                EXPECT_EQ(ComponentCast<EarlyWitness>(each), dynamic_cast<EarlyWitness*>(each)) << node->Name();
            }
        }
    }
    EXPECT_EQ(root->Find("m")->GetComponent<Marked>()->mark, 7);
    EXPECT_FALSE(root->Find("w")->GetComponent<Marked>());
    EXPECT_EQ(root->GetComponentsInChildren<Witness>().Count(), 3);
    EXPECT_EQ(ComponentCast<Marked>(nullptr), nullptr);
}

TEST_F(LifecycleTest, AFrameRunsItsHooksInOrderAndSurvivesAnException) {
    auto late = Load<Witness>(R"(<Witness name="a"/>)");
    Load(R"(<EarlyWitness name="e"/>)");
    late->StartTask(late->Count());
    // The node e is loaded after a but runs before it, by its early order. Its frame hook is noted
    // and then throws, and the expected string shows that a's hooks and even e's own late hook
    // still follow.
    reaction = [](Component&, const std::string& entry) {
        if (entry == "e.frame") throw Exception("broken hook");
    };
    Take();
    Step();
    EXPECT_EQ(Take(), "e.first a.first e.frame a.frame a.task e.late a.late");
    EXPECT_EQ(TakeLog("broken hook"), 1);
}

TEST_F(LifecycleTest, OnlyOverriddenHooksAreScheduled) {
    struct Idle : Component {};
    EXPECT_FALSE(ComponentType::Of<Idle>().hasFrame);
    EXPECT_TRUE(ComponentType::Of<EarlyWitness>().hasFrame);
    EXPECT_FALSE(ComponentType::Of<EarlyWitness>().hasFixedStep);
}

TEST_F(LifecycleTest, TasksEndWithDeactivationButNotWithDisabling) {
    auto witness = Load<Witness>(R"(<Witness name="a"/>)");
    TaskHandle task = witness->StartTask(witness->Count());
    witness->SetEnabled(false);
    EXPECT_TRUE(task);
    witness->GetNode()->SetActive(false);
    EXPECT_FALSE(task);
    EXPECT_FALSE(witness->StartTask(witness->Count()));
    EXPECT_EQ(TakeLog("inactive"), 1);

    // Reactivated before the reaction is set; otherwise the enable hook would already deactivate
    // the node, and StartTask would fail for that reason instead of for its first step.
    witness->GetNode()->SetActive(true);
    reaction = [](Component& self, const std::string&) { self.GetNode()->SetActive(false); };
    EXPECT_FALSE(witness->StartTask(witness->Count())) << "its first step deactivated the node";
}

TEST_F(LifecycleTest, AllDestroyHooksRunBeforeAnyHandleGoesFalse) {
    const int64_t before = (Scenes::Current(), Object::LiveCount());
    auto root = Load(
        R"(<Witness name="a" other="b"><Witness name="b" other=".."/><Witness name="never" active="false"/></Witness>)");
    Step();
    Take();
    root->Destroy();
    EXPECT_TRUE(root);
    Step();
    // The nodes a and b point at each other, so whichever is destroyed second would note a plain
    // "destroy" if handles went false one by one. Just the end is compared, since the hooks of the
    // frame itself come before it.
    EXPECT_TRUE(Take().ends_with("b.disable a.disable a.destroy(other alive) b.destroy(other alive)"));
    EXPECT_FALSE(root);
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(LifecycleTest, ADelayedDestroyWaits) {
    auto node = Node::Create("a");
    node->DestroyAfter(0.5f);
    StepSeconds(0.45f);
    EXPECT_TRUE(node);
    StepSeconds(0.1f);
    EXPECT_FALSE(node);
}

TEST_F(LifecycleTest, AnyHookMayDestroyTheWholeTree) {
    for (std::string hook : {"b.create", "b.enable", "b.first", "b.frame", "a.late", "b.disable", "b.destroy"}) {
        SCOPED_TRACE(hook);
        reaction = [hook](Component& self, const std::string& entry) {
            // No witness here has its other set, so the last entry is exactly "b.destroy" and can
            // match the hook by name.
            if (entry == hook) self.GetNode()->Root()->DestroyNow();
        };
        auto root = Load(R"(<Witness name="a"><Witness name="b"/><Witness name="c"/></Witness>)");
        Step();
        // For the hooks up to "a.late" the tree is already gone here. "b.disable" and "b.destroy"
        // need this push, since nothing has disabled or destroyed b by then.
        if (root) root->Find("b")->DestroyNow();
        Step();
        EXPECT_FALSE(root);
        const std::string hooks = Take();
        for (std::string name : {"a", "b", "c"}) {
            // A reaction may cut the tree short before c is created, so the check is on pairs: a
            // node has a destroy just when it had a create, and a disable just when it had an
            // enable.
            EXPECT_EQ(hooks.find(name + ".create") != hooks.npos, hooks.find(name + ".destroy") != hooks.npos) << hooks;
            EXPECT_EQ(hooks.find(name + ".enable") != hooks.npos, hooks.find(name + ".disable") != hooks.npos) << hooks;
        }
    }
}

TEST_F(LifecycleTest, PauseReachesActiveComponentsOncePerChange) {
    Load(R"(<Witness name="a"><Witness name="b" active="false"/></Witness>)");
    Take();
    Application::SetPaused(true);
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(Take(), "a.pause a.resume");
}

TEST_F(LifecycleTest, AReplacingLoadWaitsForTheFrameEndAndSparesWhatIsKeptAlive) {
    AddResource("scenes/Second.xml", R"(<Scene><Witness name="new" other="peer"/><Node name="peer"/></Scene>)");
    auto old = Node::Create("old"), kept = Node::Create("kept");
    Scenes::KeepAlive(kept);
    Scenes::Load("Second");
    EXPECT_TRUE(old);
    Step();
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Scenes::FindComponent<Witness>()->other, Scenes::Current()->FindRoot("peer"));
}

TEST_F(LifecycleTest, AHeldLoadStaysAtNineTenths) {
    AddResource("scenes/Second.xml", R"(<Scene><Witness name="new"/></Scene>)");
    auto old = Node::Create("old");
    auto load = Scenes::Load("Second", SceneMode::Additive);
    load->SetAllowActivation(false);
    Step(3);
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_EQ(Take(), "");
    load->SetAllowActivation(true);
    Step();
    EXPECT_TRUE(load->IsDone());
    auto added = Scenes::Find("Second")->FindRoot("new");
    Scenes::Unload("Second");
    Step();
    EXPECT_FALSE(added);
    EXPECT_TRUE(old);
}

/// Ends the test's process, and says why, once it has used this much more processor time: a loop that never ends
/// is caught by what it costs, however busy the machine is.
class ProcessorTimeBound {
public:
    explicit ProcessorTimeBound(rlim_t seconds) {
        getrlimit(RLIMIT_CPU, &before);
        rusage used{};
        getrusage(RUSAGE_SELF, &used);
        // The limit counts the process's time from its start, so what is already used is added: 4
        // s of user and 1 s of system time with 30 s allowed give a limit of 35 s.
        const rlim_t soft = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) + seconds;
        // The signal can interrupt the program anywhere, even inside an allocation, so the handler
        // calls just write and _exit, which are async-signal-safe.
        std::signal(SIGXCPU, [](int) {
            constexpr char Why[] = "\nThe world went round for good: its processor time ran out.\n";
            [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, Why, sizeof Why - 1);
            _exit(1);
        });
        // A soft limit above the hard one would be refused, and the hard limit is kept as it was
        // because a process without privileges could not raise it again.
        const rlimit bounded{std::min(soft, before.rlim_max), before.rlim_max};
        setrlimit(RLIMIT_CPU, &bounded);
    }
    ~ProcessorTimeBound() {
        // Restored before the handler goes, for by default SIGXCPU ends the process without the
        // message.
        setrlimit(RLIMIT_CPU, &before);
        std::signal(SIGXCPU, SIG_DFL);
    }
    ProcessorTimeBound(const ProcessorTimeBound&) = delete;
    ProcessorTimeBound& operator=(const ProcessorTimeBound&) = delete;

private:
    rlimit before{};
};

// Memory that runs out at any allocation of a scene change, one after another: the change either replaces the scene
// or leaves it whole, never a node dying in its place, and the frames and the world's close end as ever.
TEST_F(LifecycleTest, MemoryThatRunsOutDuringASceneChangeLeavesNoNodeHalfDestroyedAndTheCloseEnds) {
    const ProcessorTimeBound bound(30);
    bool isPastTheLast = false;
    for (int allocation = 1; !isPastTheLast; ++allocation) {
        ASSERT_LT(allocation, 5000);
        // The world's close forgets the resource folders.
        AddResource("scenes/Second.xml", R"(<Scene><Witness name="new"/></Scene>)");
        std::vector<Handle<Node>> old;
        for (int i = 0; i < 3; ++i) {
            old.push_back(Load(R"(<Witness name="a"><Witness name="b"><Witness name="c"/></Witness>
                <Witness name="d"/><Node name="e"><Witness name="f"/></Node></Witness>)"));
        }
        Scenes::Load("Second");
        FailingAllocation::FailOnThisThread(allocation);
        try {
            Step();
        } catch (const std::exception&) {
            ADD_FAILURE() << "the frame's failure reached the frame loop at allocation " << allocation;
        }
        // If the step allocates 40 times, round 41 meets no failure and is the last.
        isPastTheLast = !FailingAllocation::HasFailed();
        FailingAllocation::FailOnThisThread(0);
        // What the frame left undone, the next takes up.
        Step();
        for (const Handle<Node>& root : old) {
            EXPECT_TRUE(!root || root->IsActiveInHierarchy()) << "a root dying in place at allocation " << allocation;
        }
        // Past its last allocation the change is whole, so the sweep went through all of it.
        if (isPastTheLast) EXPECT_TRUE(Scenes::Find("Second") && std::ranges::none_of(old, &Handle<Node>::operator bool));
        World::Close();
        for (const Handle<Node>& root : old) EXPECT_FALSE(root) << allocation;
        TakeLog("");
    }
}

TEST_F(LifecycleTest, ABrokenSceneReplacesNothing) {
    AddResource("scenes/Broken.xml", "<Scene>\n<Nothing name='x'/></Scene>");
    auto old = Node::Create("old");
    auto load = Scenes::Load("Broken");
    Step();
    EXPECT_TRUE(load->IsDone() && old);
    EXPECT_EQ(load->Error(), "scenes/Broken.xml:2: unknown component Nothing");
    EXPECT_EQ(TakeLog("Broken.xml:2"), 1);
}

}
