/*
 * Edits named values through an EnvironmentVariablesEditor window and checks what reaches
 * Engine::Preferences. A value is stored under its group, a dot and its name, and the names are
 * kept in order under a second key ending in _list. Tests change rows by call, by typing or by
 * button, then look at the store or use Reopen to see what a new window reads back.
 */
#include "widgets/toolkit/tools/environment_variables_editor.h"

#include "engine/preferences.h"
#include "tests/widgets/widget_test.h"

namespace Extension::Lumo3D::UI {
namespace {

// The tests count on a store that holds nothing for the group when they start.
class EnvironmentVariablesEditorTest : public WidgetTest {
protected:
    static Handle<EnvironmentVariablesEditor> OpenEditor(const std::string& group = "envedit") {
        return EnvironmentVariablesEditor::Open(group, {40, 200, 1000, 1500}, 1, {});
    }
    /// Closes the window, and opens a fresh one of the group that reads what is stored.
    static Handle<EnvironmentVariablesEditor> Reopen(const Handle<EnvironmentVariablesEditor>& editor) {
        // The group is read before the window closes. The Step lets the closing finish; while the
        // old window is open, Open would return it instead of a new one.
        const std::string group = editor->Group();
        editor->PressConfirm();
        Step();
        const auto fresh = OpenEditor(group);
        fresh->LoadAll();
        return fresh;
    }
    static std::vector<std::string> Names(const Handle<EnvironmentVariablesEditor>& editor) {
        std::vector<std::string> names;
        for (const auto& element : *editor) names.push_back(element->Key());
        return names;
    }
};

TEST_F(EnvironmentVariablesEditorTest, VariablesAreStoredUnderTheirGroup) {
    const auto editor = OpenEditor();
    EXPECT_TRUE(editor->New("a", "1", 0));
    // Position 9 is past the end, so b lands right after a.
    EXPECT_TRUE(editor->New("b", "2", 9));
    EXPECT_EQ(Engine::Preferences::GetString("envedit.a"), "1");
    EXPECT_EQ(Engine::Preferences::GetString("envedit.b"), "2");
    EXPECT_EQ(Engine::Preferences::GetString("envedit_list"), "\"a\",\"b\",");
    EXPECT_EQ(editor->GetElement(1)->KeyPref(), "envedit.b");

    const auto fresh = Reopen(editor);
    EXPECT_EQ(Names(fresh), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(fresh->GetValue("b"), "2");
    EXPECT_EQ(fresh->GetValue("c"), std::nullopt);
}

TEST_F(EnvironmentVariablesEditorTest, LoadingPlacesAndRefusesTwins) {
    Engine::Preferences::SetString("envedit.x", "stored");
    const auto editor = OpenEditor();
    EXPECT_TRUE(editor->Load("m", "", 0));
    EXPECT_TRUE(editor->Load("x", "fallback", -5));
    EXPECT_TRUE(editor->Load("z", "fallback", 99));
    EXPECT_FALSE(editor->Load("x", "other", 0));
    // Positions are held to the list: -5 puts x in front of m, and 99 puts z last.
    EXPECT_EQ(Names(editor), (std::vector<std::string>{"x", "m", "z"}));
    // A stored value wins over the given one, which is used when the key is missing.
    EXPECT_EQ(editor->GetValue("x"), "stored");
    EXPECT_EQ(editor->GetValue("z"), "fallback");
    EXPECT_FALSE(Engine::Preferences::HasKey("envedit.z"));  // loading writes nothing
    EXPECT_FALSE(Engine::Preferences::HasKey("envedit_list"));
}

TEST_F(EnvironmentVariablesEditorTest, ARenameOntoAnotherNameIsRefused) {
    const auto editor = OpenEditor();
    editor->New("a", "1", 0);
    editor->New("b", "2", 1);
    EXPECT_FALSE(editor->AssignAt(0, "b", "9"));
    // AssignAt refuses a name in use, even the row's own, so it can't change a value alone;
    // TypeValue does that.
    EXPECT_FALSE(editor->AssignAt(0, "a", "9"));  // its own name too
    EXPECT_FALSE(editor->AssignAt(5, "c", "9"));
    EXPECT_EQ(editor->GetValue("a"), "1");
    EXPECT_EQ(editor->GetValue("b"), "2");

    EXPECT_TRUE(editor->AssignAt(0, "c", "3"));
    EXPECT_FALSE(Engine::Preferences::HasKey("envedit.a"));
    EXPECT_EQ(Engine::Preferences::GetString("envedit.c"), "3");

    // Typing another's name into a row is refused with a warning.
    editor->TypeKey(0, "b");
    EXPECT_EQ(TakeLog("b is already exists!"), 1);
    EXPECT_EQ(Names(editor), (std::vector<std::string>{"c", "b"}));
    editor->TypeKey(0, "d");
    editor->TypeValue(0, "4");
    EXPECT_EQ(Engine::Preferences::GetString("envedit.d"), "4");
    EXPECT_FALSE(Engine::Preferences::HasKey("envedit.c"));
}

TEST_F(EnvironmentVariablesEditorTest, ANameThatWouldBreakTheStoredListIsRefused) {
    const auto editor = OpenEditor();
    editor->New("a", "1", 0);
    EXPECT_FALSE(editor->New("b\",c", "2", 1));
    EXPECT_FALSE(editor->AssignAt(0, "x\",y", "3"));
    editor->TypeKey(0, "p\",q");
    // A quote inside a name would end it early in the stored list, where names stand in quotes
    // with commas after them. New, AssignAt and TypeKey each refuse it with one log line.
    EXPECT_EQ(TakeLog("ENVEDIT:NAME_NOT_STORABLE"), 3);
    EXPECT_EQ(Names(Reopen(editor)), std::vector<std::string>{"a"});
}

TEST_F(EnvironmentVariablesEditorTest, RemovePressesOfOnePassGoFromTheLastRow) {
    const auto editor = OpenEditor();
    for (const char* name : {"a", "b", "c", "d", "e"}) editor->New(name, name, editor->Count());
    Step();
    editor->PressRemove(1);
    editor->PressRemove(3);
    // Both presses wait for this Step. Going from the last row keeps the positions true: with b
    // removed first, row 3 would be e, not d.
    Step();
    EXPECT_EQ(Names(editor), (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_FALSE(Engine::Preferences::HasKey("envedit.d"));
    EXPECT_EQ(Engine::Preferences::GetString("envedit_list"), "\"a\",\"c\",\"e\",");
    EXPECT_TRUE(editor->GetNode()->FindDescendant("row2"));
    EXPECT_FALSE(editor->GetNode()->FindDescendant("row3"));
}

TEST_F(EnvironmentVariablesEditorTest, ClearingKeepsTheStoreAndRemovingAllEmptiesIt) {
    auto editor = OpenEditor();
    editor->New("a", "1", 0);
    editor->New("b", "2", 1);
    // Clear empties the window and leaves the store, so LoadAll can bring both names back.
    editor->Clear();
    EXPECT_EQ(editor->Count(), 0);
    editor->LoadAll();
    EXPECT_EQ(Names(editor), (std::vector<std::string>{"a", "b"}));

    editor->RemoveAll();
    EXPECT_EQ(editor->Count(), 0);
    EXPECT_FALSE(Engine::Preferences::HasKey("envedit.a"));
    // The fallback would come back if the key were gone, so RemoveAll leaves the list key in
    // place.
    EXPECT_EQ(Engine::Preferences::GetString("envedit_list", "unset"), "");
    EXPECT_TRUE(Names(Reopen(editor)).empty());
}

TEST_F(EnvironmentVariablesEditorTest, OneWindowAtATimeAndConfirmingClosesIt) {
    int confirmed = 0;
    const auto editor = EnvironmentVariablesEditor::Open("network", {0, 0, 1000, 1500}, 1,
                                                         [count = &confirmed] { ++*count; });
    EXPECT_EQ(editor->GetNode()->Name(), "EnvironmentVariablesEditor");
    // While a window is open, Open returns it with a warning and ignores the new group.
    EXPECT_EQ(OpenEditor("other"), editor);
    EXPECT_EQ(TakeLog("EnvironmentVariablesEditor already exsist"), 1);
    EXPECT_EQ(editor->Group(), "network");

    editor->PressAdd();
    EXPECT_EQ(editor->GetValue("new"), "value");
    // The button adds a fixed name, so the second press meets the first one's row and is refused.
    editor->PressAdd();
    EXPECT_EQ(TakeLog("new is already exists!"), 1);

    editor->PressConfirm();
    Step();
    EXPECT_EQ(confirmed, 1);
    // The handle turns false once the window is gone, though nothing has been assigned to it.
    EXPECT_FALSE(editor);
}

}
}
