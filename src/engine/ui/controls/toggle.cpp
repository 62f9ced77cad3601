/*
 * Keeps a toggle's state, its marks and its group in step. Set changes the state, JoinGroup enters
 * the toggle in the group and switches the others off, and Announce shows the marks and calls the
 * listeners if asked. A group does not look for its members: they enter themselves when enabled,
 * set or given a group.
 */
#include "engine/ui/controls/toggle.h"

namespace Engine {

REGISTER_COMPONENT(Toggle, isOn, Optional(onMark), Optional(offMark), Optional(group));
REGISTER_COMPONENT(ToggleGroup, allowSwitchOff);

Handle<ToggleGroup> Toggle::Group() const {
    if (group) return group;
    const Handle<Node> parent = GetNode()->Parent();
    return parent ? parent->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::SetGroup(Handle<ToggleGroup> value) {
    // Must come before the assignment, because Group() reads the field and would then no longer
    // find the old group.
    if (const Handle<ToggleGroup> previous = Group()) previous->members.Remove(this);
    group = std::move(value);
    JoinGroup(true);
}

void Toggle::OnEnable() {
    Base::OnEnable();
    JoinGroup(true);
    ShowMarks();
}

// Brings only the marks in line with isOn; the group and the listeners are not told.
void Toggle::OnClipApplied() {
    Base::OnClipApplied();
    ShowMarks();
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (IsUsable()) SetOn(!isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn) return;
    // The toggle that ActiveToggle finds may not go off by itself. It goes off when another one
    // comes on, since JoinGroup writes isOn directly and does not pass here.
    if (const Handle<ToggleGroup> peers = Group(); !value && peers && !peers->AllowsSwitchOff()) {
        if (peers->ActiveToggle() == this) return;
    }
    isOn = value;
    // The others go off and announce it before this one announces that it is on.
    JoinGroup(notify);
    Announce(notify);
}

void Toggle::JoinGroup(bool notify) {
    const Handle<ToggleGroup> peers = Group();
    if (!peers) return;
    peers->members.RemoveAll([](const Handle<Toggle>& member) { return !member; });
    if (!peers->members.Contains(this)) peers->members.Add(this);
    // Walks a copy, because a listener that Announce calls may change the member list.
    for (const Handle<Toggle>& other : List(peers->members)) {
        // isOn is read again in each round: if a listener switches this toggle off, the rest are
        // left alone.
        if (!isOn || !other || other == this || !other->isOn) continue;
        other->isOn = false;
        other->Announce(notify);
    }
}

void Toggle::Announce(bool notify) {
    ShowMarks();
    if (notify) valueChanged(isOn);
}

void Toggle::ShowMarks() {
    if (onMark) onMark->SetActive(isOn);
    if (offMark) offMark->SetActive(!isOn);
}

Handle<Toggle> ToggleGroup::ActiveToggle() const {
    return members.Find([](const Handle<Toggle>& member) { return member && member->IsOn(); });
}

}
