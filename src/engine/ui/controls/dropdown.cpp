/*
 * Opens a copy of a list template over the rest of the interface and turns a click on a row into
 * the chosen value. Show builds a blocker, then the list, fills and places it, and takes the
 * focus; a choice, a second click, Escape, lost focus or being disabled lead to Hide, which
 * destroys both. New values are clamped in SetValueWithoutNotify, which also updates the caption.
 */
#include "engine/ui/controls/dropdown.h"

#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {

constexpr int ListSortingOrder = 30000;
constexpr float BlockerSize = 20000;

void LiftAboveEverything(Node& node, int order) {
    Handle<Canvas> canvas = node.GetComponent<Canvas>();
    if (!canvas) canvas = node.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
}

}

REGISTER_COMPONENT(Dropdown, Optional(caption), listTemplate, options, value);

void Dropdown::SetOptions(List<std::string> texts) {
    Hide();
    options = std::move(texts);
    SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueWithoutNotify(index);
    if (value != before) valueChanged(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // With 3 options, 7 becomes 2. With none, the upper bound is -1 and the outer max makes the
    // result 0.
    value = std::max(std::min(index, options.Count() - 1), 0);
    if (caption) caption->SetText(options.GetOrDefault(value));
}

void Dropdown::OnEnable() {
    Base::OnEnable();
    SetValueWithoutNotify(value);
}

void Dropdown::OnDisable() {
    Base::OnDisable();
    Hide();
}

void Dropdown::OnPointerClick(PointerEvent&) { IsOpen() ? Hide() : Show(); }

void Dropdown::OnTyping() {
    if (!Input::WasKeyPressed(Key::Escape)) return;
    Input::ConsumeKey(Key::Escape);
    Hide();
}

void Dropdown::Show() {
    if (IsOpen() || !IsUsable() || options.IsEmpty()) return;
    blocker = Node::Create("blocker", GetNode());
    blocker->Placement().SetSize({BlockerSize, BlockerSize});
    HitTest::MakeTouchable(*blocker);
    LiftAboveEverything(*blocker, ListSortingOrder - 1);

    openList = listTemplate->Clone(GetNode());
    openList->SetName("list");
    LiftAboveEverything(*openList, ListSortingOrder);
    FillList();
    openList->SetActive(true);
    KeepListOnScreen();
    EventSystem::SetFocused(this);
}

void Dropdown::FillList() {
    const auto pattern = openList->GetComponentInChildren<Toggle>(true);
    const Handle<Node> content = pattern->GetNode()->Parent();
    const float rowHeight = pattern->Placement().Height();
    for (int index = 0; index < options.Count(); ++index) {
        const Handle<Toggle> item = Instantiate(pattern, content);
        item->GetNode()->SetName(std::to_string(index));
        item->GetNode()->SetActive(true);
        item->Placement().SetInsetAndSize(RectTransform::Edge::Top, index * rowHeight, rowHeight);
        item->GetComponentInChildren<Text>(true)->SetText(options[index]);
        item->SetOnWithoutNotify(index == value);
        item->OnValueChanged().Add({this, [this, index] { Choose(index); }});
    }
    // The pattern is there to be copied and is no option itself.
    pattern->GetNode()->SetActive(false);

    const float height = options.Count() * rowHeight;
    RectTransform& list = openList->Placement();
    // A viewport 300 high around 120 of rows leaves 180 spare, which the list loses. With rows
    // taller than the viewport it keeps its height. When the list is itself the content, the last
    // line alone sizes it.
    const float spare = content->Parent()->Placement().Height() - height;
    if (content != openList && spare > 0) list.SetSizeAlong(1, list.Height() - spare);
    content->Placement().SetSizeAlong(1, height);
}

void Dropdown::KeepListOnScreen() {
    RectTransform& list = openList->Placement();
    if (HitTest::ScreenRect(list).YMin() >= 0) return;
    // Mirrored about the middle of this control, it opens upward.
    const float middle = list.LocalPosition().y + list.LocalRect().Center().y;
    // With this control's centre at 0 and the list's at -130, the list moves up by 260, to 130.
    list.SetLocalPosition(list.LocalPosition() + Vector3(0, 2 * (Placement().LocalRect().Center().y - middle)));
}

void Dropdown::Choose(int index) {
    // Closed first, so that listeners of the new value find the list gone.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    // Both handles are emptied before either node is switched off, so a Hide that comes in again
    // through OnFocusLost finds nothing left to destroy.
    for (const Handle<Node>& part : {std::exchange(openList, {}), std::exchange(blocker, {})}) {
        if (!part) continue;
        part->SetActive(false);
        part->Destroy();
    }
    if (EventSystem::Focused() == this) EventSystem::SetFocused(nullptr);
}

}
