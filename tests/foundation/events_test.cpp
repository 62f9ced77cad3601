/*
 * Checks what happens when a callback changes the list, tunnel or state machine that is calling
 * it, and what is left after one throws. The receivers add their letter to one string, so its
 * final text gives both who was called and in which order. The broadcast tunnel is reached through
 * static calls and outlives a test, which is why the fixture empties it afterwards.
 */
#include <gtest/gtest.h>

#include "foundation/cancellable_signal.h"
#include "foundation/events/broadcast_tunnel.h"
#include "foundation/events/event_tunnel.h"
#include "foundation/events/finite_state_machine.h"
#include "foundation/events/listener_utility.h"

namespace {

using namespace Extension;

class Events : public testing::Test {
protected:
    using Tunnel = BroadcastTunnel<char, int>;

    // The receivers capture this fixture, so one left in the tunnel would write to a destroyed
    // object in a later test.
    void TearDown() override { Tunnel::RemoveAll(); }

    Delegate<void()> Note(char name) {
        return [this, name] { heard += name; };
    }
    Tunnel::Receiver NoteValue(char name) {
        return [this, name](int value) { heard += name + std::to_string(value); };
    }

    std::string heard;
};

TEST_F(Events, AValuePostedDuringABroadcastWaitsForTheOtherReceivers) {
    const Tunnel::Receiver removed = NoteValue('a');
    Tunnel::Add('k', [&](int value) {
        // Without this the value 2, posted from here, would post itself again without end.
        if (value != 1) return;
        Tunnel::Notify('k', 2);
        Tunnel::Remove('k', removed);
        Tunnel::Add('k', NoteValue('c'));
    });
    Tunnel::Adds('k', {removed, removed, nullptr, NoteValue('b')});
    Tunnel::Notify('k', 1);
    // Value 1 still reaches a, removed in mid-broadcast; 2 is held back until then and meets b and
    // the new c. The repeated and the null receiver were dropped.
    EXPECT_EQ(heard, "a1b1b2c2");
}

TEST_F(Events, ATunnelKeyWorksAgainAfterAReceiverThrew) {
    Tunnel::Add('k', [](int value) {
        if (value == 1) throw Exception("receiver");
    });
    Tunnel::Add('k', NoteValue('a'));
    EXPECT_THROW(Tunnel::Notify('k', 1), Exception);
    // Would not be delivered if the exception had left the key marked as being broadcast.
    Tunnel::Notify('k', 2);
    EXPECT_EQ(heard, "a2");
}

TEST_F(Events, TunnelGroupsMoveAndGoWithTheirLastReceiver) {
    const Tunnel::Receiver moved = NoteValue('a');
    Tunnel::Add('k', moved, "old");
    Tunnel::Add('k', NoteValue('b'), "new");
    Tunnel::ChangeGroup("old", "new");
    Tunnel::Notify('k', 1, "old");
    Tunnel::Notify('k', 2, "new");
    // The moved group replaces the one already at its new name, so b is no longer heard.
    EXPECT_EQ(heard, "a2");
    EXPECT_TRUE(Tunnel::Remove('k', moved, "new"));
    EXPECT_TRUE(Tunnel::GetGroupIds().IsEmpty());
}

TEST_F(Events, AnEventTunnelHasOneReceiverForAKey) {
    using Single = EventTunnel<char, int>;
    Single::Regist('k', NoteValue('a'));
    EXPECT_THROW(Single::Regist('k', NoteValue('b')), ArgumentException);
    Single::Send('k', 1);
    EXPECT_TRUE(Single::Unregist('k'));
    Single::Send('k', 2);
    EXPECT_EQ(heard, "a1");
}

TEST_F(Events, ListenersMayEditTheirListWhileItIsCalled) {
    ListenerUtility::ListenerList<void()> list;
    const Delegate<void()> a = Note('a'), skipped = Note('x');
    Delegate<void()> once = [&] {
        ListenerUtility::Regist(list, Note('c'));
        ListenerUtility::Unregist(list, once);
    };
    const Delegate<void()> remover = [&] { ListenerUtility::Unregist(list, skipped); };
    for (const auto& listener : {a, once, remover, skipped, Note('b'), a}) ListenerUtility::Regist(list, listener);
    ListenerUtility::Unregist(list, a);
    ListenerUtility::Calls(list);
    // Of the two entries of a the last was taken out. The c added during the pass is called in it,
    // while the removed x is not.
    EXPECT_EQ(heard, "abc");
    EXPECT_EQ(list.Count(), 4);
}

TEST_F(Events, AStateChangeInsideATaskFinishesThePass) {
    FiniteStateMachine machine;
    machine.SetState(1);
    machine.AddTask(Note('t'));
    machine.AddStateCloseEvent(Note('c'));
    machine.AddStateTask([&] {
        machine.SetState(2);
        machine.AddStateTask(Note('n'));
    });
    machine.AddStateTask(Note('o'));
    // The first pass closes state 1 and still runs the old task o, giving "co"; n waits for the
    // second pass, and t, not tied to a state, survives the change.
    machine.RunStateTasks();
    machine.RunStateTasks();
    machine.RunTasks();
    EXPECT_EQ(heard, "cont");
    machine.Dispose();
    EXPECT_EQ(machine.ToString(), R"({"state": -1, "stateTasks": [], "stateCloseEvents": [], "tasks": []})");
}

TEST_F(Events, AThrowingCloseEventKeepsTheState) {
    FiniteStateMachine machine;
    machine.SetState(1);
    machine.AddStateCloseEvent([] { throw Exception("close"); });
    EXPECT_THROW(machine.SetState(2), Exception);
    EXPECT_TRUE(machine.CompareState(1));
    machine.ResetStateCloseEvent(Note('c'));
    machine.ClearState();
    EXPECT_EQ(heard, "c");
}

TEST(CancellableSignal, CancelOverridesTheConditionUntilReset) {
    bool gone = false;
    const auto signal = MakeRef<CancellableSignal>([&] { return gone; });
    EXPECT_FALSE(CancellableSignal::IsCancelled(nullptr));
    CancellableSignal::Cancel(signal);
    EXPECT_TRUE(CancellableSignal::IsCancelled(signal));
    // Reset lifts the cancellation only; from here the condition decides again.
    CancellableSignal::Reset(signal);
    EXPECT_FALSE(CancellableSignal::IsCancelled(signal));
    gone = true;
    EXPECT_TRUE(CancellableSignal::IsCancelled(signal));
}

}
