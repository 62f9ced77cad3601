#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "foundation/collections/cached_list.h"
#include "runtime/delegate.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// A developer's window over the game for named text variables that live in the preferences: a row for each with its
/// name, its value and a remove button, a row to add one, a button that removes all, and one that confirms and closes.
/// A group's values are stored under "group.name", and its names under "group_list" as "name", quoted and each
/// followed by a comma. Only one window is open at a time.
class EnvironmentVariablesEditor : public ManagedUIComponent {
    COMPONENT(EnvironmentVariablesEditor, ManagedUIComponent);

public:
    /// One variable.
    class Element : public Object {
    public:
        Element(Handle<EnvironmentVariablesEditor> editor, std::string key, std::string value)
            : editor(std::move(editor)), key(std::move(key)), value(std::move(value)) {}

        const std::string& Key() const { return key; }
        const std::string& Value() const { return value; }
        /// Where its value is stored.
        std::string KeyPref() const;
        /// Stores the value and the group's names, and writes the preferences out.
        void Save();
        /// Deletes the stored value, stores the group's names, and writes the preferences out.
        void Discard();

    private:
        friend EnvironmentVariablesEditor;

        Handle<EnvironmentVariablesEditor> editor;
        std::string key;
        std::string value;
    };

    /// The open window, or a new one with an empty list; a second call gives the first and ignores its arguments.
    /// `rect` is the window's place from the screen's upper left, before `scale`.
    static Handle<EnvironmentVariablesEditor> Open(std::string group, Rect rect, float scale,
                                                   Delegate<void()> confirmCallback);

    int Count() const { return list.Count(); }
    Ref<Element> GetElement(int index) const { return list.GetOrDefault(index); }
    int FindIndex(std::string_view key) const;
    bool Contains(std::string_view key) const { return FindIndex(key) != -1; }
    /// Empty when the name is not listed.
    std::optional<std::string> GetValue(std::string_view key) const;
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

    /// Lists a stored variable, at the front for a negative index and at the end past it. Writes nothing.
    bool Load(const std::string& key, const std::string& defaultValue, int index);
    /// Lists a new variable and stores it.
    bool New(const std::string& key, const std::string& value, int index);
    /// Renames and sets a variable; refused for a name that is listed, its own included.
    bool AssignAt(int index, const std::string& key, const std::string& value);
    bool RemoveAt(int index);
    bool Remove(std::string_view key) { return RemoveAt(FindIndex(key)); }
    /// Deletes every variable from the store.
    void RemoveAll();
    /// Empties the window and leaves the store alone.
    void Clear();
    /// Lists the group's stored names, in order.
    void LoadAll();
    /// Stores the group's names.
    void RegistAll() const;

    const std::string& Group() const { return group; }
    const Delegate<void()>& ConfirmCallback() const { return confirmCallback; }
    void SetConfirmCallback(Delegate<void()> value) { confirmCallback = std::move(value); }
    /// Called after the rows are laid out, to fill ExtraArea below them.
    const Delegate<void()>& OverrideOnGUI() const { return overrideOnGUI; }
    void SetOverrideOnGUI(Delegate<void()> value) { overrideOnGUI = std::move(value); }
    const Handle<Node>& ExtraArea() const { return extra; }

    // What the window's controls do.
    /// Queued, and done after the frame's presses, highest row first.
    void PressRemove(int index);
    void PressAdd();
    void PressRemoveAll() { RemoveAll(); }
    /// Calls the callback and closes the window.
    void PressConfirm();
    void TypeKey(int index, const std::string& text);
    void TypeValue(int index, const std::string& text);

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;
    void OnRelease() override;

private:
    int Clamp(int index) const { return std::clamp(index, 0, list.Count()); }
    /// Makes the rows again at the next late frame.
    void Invalidate() { isDirty = true; }
    void BuildRows();
    void PlaceWindow();

    List<Ref<Element>> list;
    Delegate<void()> confirmCallback;
    std::string group = "envedit";
    Rect rect{0, 0, 100, 100};
    float scale = 1;
    AntiGC::CachedList<int> removedBuffer;
    std::string addKey = "new";
    Delegate<void()> overrideOnGUI;

    Handle<RectTransform> window;
    Handle<Node> rows;
    Ref<Template> rowTemplate;
    Handle<InputField> addKeyField;
    Handle<Button> addButton;
    Handle<Button> removeAllButton;
    Handle<Button> confirmButton;
    Handle<Node> extra;
    bool isDirty = true;
};

}
