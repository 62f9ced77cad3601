#pragma once

#include "engine/ui/controls/input_field.h"
#include "foundation/tables/serialized_dictionary.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Replacements of single characters, as a file writes them.
using KeyboardValidatorSerializedDictionary = SerializedDictionary<std::string, std::string>;

/// Filters what is typed into a field: only characters of a set, or none of a set, and single characters replaced by
/// others. The replacements must not be keys themselves, or the field's second pass would change them again.
///
///     <KeyboardValidator inputField="." verifyMode="ValidCharacters" verifyCharacters="0123456789"/>
class KeyboardValidator : public ManagedUIComponent {
    COMPONENT(KeyboardValidator, ManagedUIComponent);

public:
    enum class VerifyMode { None, ValidCharacters, IgnoreCharacters };

    const Handle<InputField>& GetInputField() const { return inputField; }
    void SetInputField(const Handle<InputField>& value) { inputField = value; }
    VerifyMode Verify() const { return verifyMode; }
    void SetVerify(VerifyMode value) { verifyMode = value; }
    const std::string& VerifyCharacters() const { return verifyCharacters; }
    void SetVerifyCharacters(std::string value) { verifyCharacters = std::move(value); }
    /// Built from the file's pairs on first use.
    const OrderedMap<char32_t, char32_t>& Replacer();
    KeyboardValidatorSerializedDictionary& ReplacerBuilt() { return replacerBuilt; }

    bool IsValid(char32_t character) const;
    bool TryProcess(char32_t before, char32_t& after);
    char32_t Process(char32_t before);
    /// Drops the characters that fail, then replaces.
    std::string Process(std::string_view before);
    /// Whether anything changed.
    bool TryProcess(std::string_view before, std::string& after);

    void OnCreate() override;

private:
    void OnValueChanged(const std::string& text);

    Handle<InputField> inputField;
    VerifyMode verifyMode = VerifyMode::None;
    std::string verifyCharacters;
    /// Written as characters: builtKeys="ー, ~" builtValues="-, -".
    KeyboardValidatorSerializedDictionary replacerBuilt;
    std::optional<OrderedMap<char32_t, char32_t>> replacerRaw;
};

}
