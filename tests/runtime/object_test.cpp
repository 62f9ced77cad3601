/*
 * Exercises object lifetime: owning Refs, watching Handles, and the delegates and listener lists
 * built on them. A Door is dropped or destroyed while something still uses it, and the tests check
 * what remains usable. Inside a FrameScope, an object that loses its last owner lives until the
 * scope closes, unless it has gained an owner by then. Destroying is separate from freeing: a
 * destroyed object tests false and throws on access, though its memory stays while a Ref holds it.
 */
#include "runtime/object.h"

#include <thread>

#include <gtest/gtest.h>

#include "runtime/listeners.h"
#include "tests/support/failing_allocation.h"

namespace {

// Not derived from Object, yet a Ref or Handle can point to a Door through it and be cast back.
struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

struct Door : Object, Named {
    // This temporary owner comes and goes while the Door is still being built. Its release must
    // not free the object, or MakeRef would hand out a dead one.
    Door() { Ref<Door> self(this); }

    std::string Name() const override { return "door"; }
    void Destroy() { MarkDestroyed(); }
    void Knock() { ++knocks; }
    void KnockTimes(int times) { knocks += times; }
    int Knocks() const { return knocks; }
    // The parameter is the caller's own Ref, so clearing it can remove the last owner while this
    // method runs. The increment afterwards touches a member, which is valid only because an open
    // FrameScope defers the freeing.
    int DropAndKnock(Ref<Door>& owner) {
        owner = nullptr;
        return ++knocks;
    }

    int knocks = 0;
};

struct Window : Object {};

void Nothing(int) {}

TEST(Object, AMethodMayDropItsOwnObjectAndGoOn) {
    const int64_t before = Object::LiveCount();
    auto door = MakeRef<Door>();
    Handle<Door> watched = door;
    {
        FrameScope frame;
        EXPECT_EQ(door->DropAndKnock(door), 1);
        EXPECT_TRUE(watched);
    }
    EXPECT_FALSE(watched);
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST(Object, OneThatGainsAnOwnerAgainSurvivesTheFrame) {
    Ref<Door> door = MakeRef<Door>();
    {
        FrameScope frame;
        // The exchange empties door, and the temporary Ref it returns dies with this statement,
        // leaving only the Handle. The next line makes an owner from that Handle before the frame
        // closes.
        Handle<Door> watched = std::exchange(door, nullptr);
        door = watched;
    }
    EXPECT_EQ(door->Knocks(), 0);
}

// A Ref's destructor must not throw: the program would end there. Memory that runs out as the frame notes an object
// that lost its last owner must neither end it nor free the object under the method that dropped it.
TEST(Object, OneDroppedWhenMemoryRunsOutLivesToTheFrameEndAndIsFreedThere) {
    const int64_t before = Object::LiveCount();
    // On a thread of its own, which has noted nothing yet, so that noting the first drop allocates.
    std::thread([] {
        auto door = MakeRef<Door>(), other = MakeRef<Door>();
        const Handle<Door> watched = door, otherWatched = other;
        {
            FrameScope frame;
            // Armed only once the objects, handles and frame exist, so the allocation that fails
            // is the one made by the drop below.
            FailingAllocation::FailOnThisThread(1);
            EXPECT_EQ(door->DropAndKnock(door), 1);
            EXPECT_TRUE(FailingAllocation::HasFailed());
            EXPECT_EQ(other->DropAndKnock(other), 1);
            EXPECT_TRUE(watched);
            EXPECT_TRUE(otherWatched);
        }
        EXPECT_FALSE(watched);
        EXPECT_FALSE(otherWatched);
    }).join();
    EXPECT_EQ(Object::LiveCount(), before);
}

TEST(Object, RefsAndHandlesOfADestroyedObjectTestFalseAndThrow) {
    auto door = MakeRef<Door>();
    Handle<Door> handle = door, same = door;
    door->Destroy();
    EXPECT_FALSE(door);
    EXPECT_FALSE(handle);
    EXPECT_THROW(door->Knock(), NullReferenceException);
    EXPECT_THROW(handle->Knock(), NullReferenceException);
    door = nullptr;
    EXPECT_TRUE(handle == same) << "a dead key can still be found";
}

TEST(Object, CastsAlongItsHierarchyAndToItsInterfaces) {
    Ref<Named> named = MakeRef<Door>();
    Ref<Object> object = named.As<Object>();
    EXPECT_EQ(Handle<Object>(object).As<Named>()->Name(), "door");
    EXPECT_TRUE(object == named);
    // On a type that does not match, As gives an empty Ref while Cast throws.
    EXPECT_FALSE(object.As<Window>());
    EXPECT_THROW(object.Cast<Window>(), InvalidCastException);
}

TEST(Delegate, EqualsOneOfTheSameFunctionOrTheSameOwnerAndMethod) {
    using Callback = Delegate<void(int)>;
    auto door = MakeRef<Door>(), other = MakeRef<Door>();
    const auto lambda = [](int) {};
    const Callback wrapped = lambda;

    EXPECT_TRUE(Callback(&Nothing) == Callback(Nothing));
    EXPECT_TRUE(Callback(door, &Door::Knock) == Callback(door.Get(), &Door::Knock));
    EXPECT_TRUE(wrapped == Callback(wrapped));
    EXPECT_FALSE(Callback(door, &Door::Knock) == Callback(other, &Door::Knock));
    EXPECT_FALSE(Callback(door, &Door::Knock) == Callback(door, &Door::KnockTimes));
    // Lambdas cannot be compared, so copies of one delegate are equal but two delegates made from
    // the same lambda are not.
    EXPECT_FALSE(wrapped == Callback(lambda));
    EXPECT_FALSE(Delegate<void(int64_t)>(Callback())) << "a converted empty delegate stays empty";
}

TEST(Delegate, AHandlerMayUnbindItself) {
    // The lambda holds the pointer to the delegate that stores it, a cycle which its own first
    // statement breaks. It then returns its captured text, so the call must keep the callable
    // alive until it has returned.
    auto slot = std::make_shared<Delegate<std::string()>>();
    *slot = [slot, text = std::string(100, 'x')] {
        *slot = nullptr;
        return text;
    };
    EXPECT_EQ((*slot)().size(), 100u);
    EXPECT_THROW((*slot)(), NullReferenceException);
}

TEST(Delegate, ACallOnADestroyedOwnerIsSkippedOrThrows) {
    auto door = MakeRef<Door>();
    // A plain reference reads the field without the check that makes door-> throw after Destroy;
    // door still keeps the memory alive.
    Door& memory = *door;
    Delegate<void()> knock = {door, &Door::Knock};
    Delegate<int()> count = {door, &Door::Knocks};
    door->Destroy();
    // A void call can simply be skipped, but one that must return a value has none to give and
    // throws.
    knock();
    EXPECT_EQ(memory.knocks, 0);
    EXPECT_THROW(count(), NullReferenceException);
}

TEST(Listeners, ChangesDuringADispatchCountFromTheNextOne) {
    auto door = MakeRef<Door>();
    auto listeners = std::make_shared<Listeners<void(int)>>();
    // The list is captured as a raw pointer, since a shared_ptr stored inside the list would keep
    // it alive forever.
    listeners->Add([door, list = listeners.get()] {
        list->Remove({door, &Door::KnockTimes});
        list->Add({door, &Door::Knock});
    });
    listeners->Add({door, &Door::KnockTimes});

    (*listeners)(10);
    // KnockTimes was removed during this dispatch but still runs and adds 10, while the new Knock
    // waits. In the second dispatch only Knock counts, giving 11.
    EXPECT_EQ(door->knocks, 10);
    (*listeners)(10);
    EXPECT_EQ(door->knocks, 11);
}

}
