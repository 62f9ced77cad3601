#include "widgets/toolkit/text/keyboard_validator.h"

#include "runtime/text/utf8.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(KeyboardValidator, Optional(inputField), verifyMode, verifyCharacters, replacerBuilt);

namespace {

char32_t FirstCharacter(std::string_view text) { return text.empty() ? 0 : TakeCharacter(text); }

bool HasCharacter(std::string_view set, char32_t wanted) {
    while (!set.empty()) {
        if (TakeCharacter(set) == wanted) return true;
    }
    return false;
}

}

const OrderedMap<char32_t, char32_t>& KeyboardValidator::Replacer() {
    if (!replacerRaw) {
        replacerRaw.emplace();
        for (const auto& [key, value] : replacerBuilt.AsDictionary()) {
            // A key that is no single character is no replacement.
            if (!key.empty()) replacerRaw->Set(FirstCharacter(key), FirstCharacter(value));
        }
    }
    return *replacerRaw;
}

bool KeyboardValidator::IsValid(char32_t character) const {
    switch (verifyMode) {
        case VerifyMode::ValidCharacters: return HasCharacter(verifyCharacters, character);
        case VerifyMode::IgnoreCharacters: return !HasCharacter(verifyCharacters, character);
        default: return true;
    }
}

bool KeyboardValidator::TryProcess(char32_t before, char32_t& after) {
    const auto& table = Replacer();
    if (!table.ContainsKey(before)) return false;
    after = table[before];
    return true;
}

char32_t KeyboardValidator::Process(char32_t before) {
    char32_t after = before;
    TryProcess(before, after);
    return after;
}

std::string KeyboardValidator::Process(std::string_view before) {
    std::string after;
    while (!before.empty()) {
        const char32_t character = TakeCharacter(before);
        if (IsValid(character)) AppendUtf8(after, Process(character));
    }
    return after;
}

bool KeyboardValidator::TryProcess(std::string_view before, std::string& after) {
    after = Process(before);
    return after != before;
}

void KeyboardValidator::OnCreate() {
    if (inputField) inputField->OnValueChanged().Add({this, &KeyboardValidator::OnValueChanged});
}

void KeyboardValidator::OnValueChanged(const std::string& text) {
    if (!inputField) return;
    // Writing back raises the event again; the processed text then passes unchanged.
    if (std::string processed; TryProcess(text, processed)) inputField->SetText(processed);
}

}
