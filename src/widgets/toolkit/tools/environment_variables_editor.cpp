#include "widgets/toolkit/tools/environment_variables_editor.h"

#include "engine/preferences.h"
#include "engine/scene/scene.h"
#include "runtime/log.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(EnvironmentVariablesEditor, window, rows, rowTemplate, addKeyField, addButton, removeAllButton,
                   confirmButton, extra);

namespace {

constexpr const char* WindowTemplate = "widgets/env_editor";
constexpr float RowHeight = 110;
constexpr float RowGap = 12;

/// What a row's remove button takes; the two fields share the rest.
constexpr float RemoveWidth = 150;

Handle<EnvironmentVariablesEditor> openEditor;

std::string ListKey(const std::string& group) { return Format("{0}_list", group); }

/// The stored list of names ends each name with a quote and a comma, so a name holding those would come back cut in
/// two, its value lost. Such a name is refused.
bool IsStorable(std::string_view key) {
    if (key.find("\",") == std::string_view::npos) return true;
    Log::Warning(Format("ENVEDIT:NAME_NOT_STORABLE:{0}", key));
    return false;
}

}

std::string EnvironmentVariablesEditor::Element::KeyPref() const {
    return Format("{0}.{1}", editor ? editor->group : std::string(), key);
}

void EnvironmentVariablesEditor::Element::Save() {
    if (!editor) return;
    Engine::Preferences::SetString(KeyPref(), value);
    editor->RegistAll();
    Engine::Preferences::Save();
}

void EnvironmentVariablesEditor::Element::Discard() {
    if (!editor) return;
    Engine::Preferences::DeleteKey(KeyPref());
    editor->RegistAll();
    Engine::Preferences::Save();
}

Handle<EnvironmentVariablesEditor> EnvironmentVariablesEditor::Open(std::string group, Rect rect, float scale,
                                                                    Delegate<void()> confirmCallback) {
    if (openEditor) {
        Log::Warning("EnvironmentVariablesEditor already exsist");
        return openEditor;
    }
    const Handle<Node> node = Resources::Require<Template>(WindowTemplate)->Instantiate();
    node->SetName("EnvironmentVariablesEditor");
    Scenes::KeepAlive(node);
    const auto editor = node->GetComponent<EnvironmentVariablesEditor>();
    editor->group = std::move(group);
    editor->rect = rect;
    editor->scale = scale;
    editor->confirmCallback = std::move(confirmCallback);
    editor->PlaceWindow();
    return editor;
}

int EnvironmentVariablesEditor::FindIndex(std::string_view key) const {
    return list.FindIndex([&](const Ref<Element>& element) { return element->key == key; });
}

std::optional<std::string> EnvironmentVariablesEditor::GetValue(std::string_view key) const {
    const int index = FindIndex(key);
    return index >= 0 ? std::optional(list[index]->value) : std::nullopt;
}

bool EnvironmentVariablesEditor::Load(const std::string& key, const std::string& defaultValue, int index) {
    if (Contains(key)) return false;
    auto element = MakeRef<Element>(this, key, "");
    element->value = Engine::Preferences::GetString(element->KeyPref(), defaultValue);
    list.Insert(Clamp(index), std::move(element));
    Invalidate();
    return true;
}

bool EnvironmentVariablesEditor::New(const std::string& key, const std::string& value, int index) {
    if (Contains(key) || !IsStorable(key)) return false;
    // Listed first, so that the stored names include it.
    const auto element = MakeRef<Element>(this, key, value);
    list.Insert(Clamp(index), element);
    element->Save();
    Invalidate();
    return true;
}

bool EnvironmentVariablesEditor::AssignAt(int index, const std::string& key, const std::string& value) {
    if (!list.HasIndex(index) || Contains(key) || !IsStorable(key)) return false;
    const Ref<Element> element = list[index];
    if (element->key != key) element->Discard();
    element->key = key;
    element->value = value;
    element->Save();
    Invalidate();
    return true;
}

bool EnvironmentVariablesEditor::RemoveAt(int index) {
    if (!list.HasIndex(index)) return false;
    const Ref<Element> element = list.RemoveAt(index);
    element->Discard();
    element->editor = {};
    Invalidate();
    return true;
}

void EnvironmentVariablesEditor::RemoveAll() {
    for (const Ref<Element>& element : List<Ref<Element>>(list)) element->Discard();
    Clear();
    // The names go last: each discard above stored the names that were still listed.
    RegistAll();
    Engine::Preferences::Save();
}

void EnvironmentVariablesEditor::Clear() {
    for (const Ref<Element>& element : list) element->editor = {};
    list.Clear();
    Invalidate();
}

void EnvironmentVariablesEditor::LoadAll() {
    const std::string names = Engine::Preferences::GetString(ListKey(group));
    size_t start = 0;
    while (start < names.size()) {
        const size_t end = names.find("\",", start);
        if (end == std::string::npos) break;
        Load(names.substr(start + 1, end - start - 1), "", Count());
        start = end + 2;
    }
}

void EnvironmentVariablesEditor::RegistAll() const {
    std::string names;
    names.reserve(1024);
    for (const Ref<Element>& element : list) names += "\"" + element->key + "\",";
    Engine::Preferences::SetString(ListKey(group), names);
}

void EnvironmentVariablesEditor::PressRemove(int index) { removedBuffer.AddFirst(index); }

void EnvironmentVariablesEditor::PressAdd() {
    if (addKeyField) addKey = addKeyField->GetText();
    if (Contains(addKey)) {
        Log::Warning(Format("{0} is already exists!", addKey));
        return;
    }
    New(addKey, "value", Count());
}

void EnvironmentVariablesEditor::PressConfirm() {
    confirmCallback.CallIfSet();
    GetNode()->Destroy();
}

void EnvironmentVariablesEditor::TypeKey(int index, const std::string& text) {
    if (!list.HasIndex(index)) return;
    const Ref<Element> element = list[index];
    if (text == element->key) return;
    if (Contains(text)) {
        Log::Warning(Format("{0} is already exists!", text));
        Invalidate();  // the field shows the kept name again
        return;
    }
    if (!IsStorable(text)) {
        Invalidate();
        return;
    }
    element->Discard();
    element->key = text;
    element->Save();
}

void EnvironmentVariablesEditor::TypeValue(int index, const std::string& text) {
    if (!list.HasIndex(index) || text == list[index]->value) return;
    list[index]->value = text;
    list[index]->Save();
}

void EnvironmentVariablesEditor::OnCreate() {
    openEditor = this;
    if (addKeyField) addKeyField->SetTextWithoutNotify(addKey);
    if (addButton) addButton->OnClick().Add({this, &EnvironmentVariablesEditor::PressAdd});
    if (removeAllButton) removeAllButton->OnClick().Add({this, &EnvironmentVariablesEditor::PressRemoveAll});
    if (confirmButton) confirmButton->OnClick().Add({this, &EnvironmentVariablesEditor::PressConfirm});
}

void EnvironmentVariablesEditor::PlaceWindow() {
    if (!window) return;
    // From the upper left, as a developer's window is given.
    window->SetAnchors({0, 1}, {0, 1});
    window->SetPivot({0, 1});
    window->SetAnchoredPosition({rect.x, -rect.y});
    window->SetSizeDelta(rect.Size());
    window->SetLocalScale({scale, scale, 1});
    Invalidate();
}

void EnvironmentVariablesEditor::OnLateFrame() {
    // The presses of this frame, the last row first, so that the earlier indices still hold.
    while (removedBuffer.Count() > 0) {
        const int index = removedBuffer.First()->Value();
        removedBuffer.RemoveFirst();
        RemoveAt(index);
    }
    if (isDirty) BuildRows();
}

void EnvironmentVariablesEditor::BuildRows() {
    isDirty = false;
    if (!rows || !rowTemplate) return;
    for (const Handle<Node>& row : rows->Children()) row->DestroyNow();
    // The fields are a quarter and 0.65 of a width W that leaves just the remove button beside them.
    const float width = rows->Placement().Width();
    const float w = (width - RemoveWidth - 2 * RowGap) / 0.9f;
    for (int i = 0; i < list.Count(); ++i) {
        const Handle<Node> row = rowTemplate->Instantiate(rows);
        row->SetName(Format("row{0}", i));
        RectTransform& place = row->Placement();
        place.SetAnchors({0.5f, 1}, {0.5f, 1});
        place.SetPivot({0.5f, 1});
        place.SetSizeDelta({width, RowHeight});
        place.SetAnchoredPosition({0, -(RowHeight + RowGap) * static_cast<float>(i)});
        const auto keyField = row->FindDescendant("keyField")->GetComponent<InputField>();
        const auto valueField = row->FindDescendant("valueField")->GetComponent<InputField>();
        const auto removeButton = row->FindDescendant("removeButton")->GetComponent<Button>();
        keyField->Placement().SetSizeDelta({w * 0.25f, RowHeight});
        valueField->Placement().SetSizeDelta({w * 0.65f, RowHeight});
        valueField->Placement().SetAnchoredPosition({w * 0.25f + RowGap, 0});
        removeButton->Placement().SetSizeDelta({RemoveWidth, RowHeight});
        keyField->SetTextWithoutNotify(list[i]->key);
        valueField->SetTextWithoutNotify(list[i]->value);
        keyField->OnValueChanged().Add({this, [this, i](const std::string& text) { TypeKey(i, text); }});
        valueField->OnValueChanged().Add({this, [this, i](const std::string& text) { TypeValue(i, text); }});
        removeButton->OnClick().Add({this, [this, i] { PressRemove(i); }});
    }
    RectTransform& content = rows->Placement();
    content.SetSizeAlong(1, (RowHeight + RowGap) * static_cast<float>(list.Count()));
    overrideOnGUI.CallIfSet();
}

void EnvironmentVariablesEditor::OnDestroy() {
    if (openEditor == this) openEditor = {};
    Clear();
}

void EnvironmentVariablesEditor::OnRelease() {
    confirmCallback = nullptr;
    overrideOnGUI = nullptr;
    Base::OnRelease();
}

}
