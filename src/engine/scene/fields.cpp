/*
 * Turns text into field values and collects the described members of an object under their names.
 * The parsers report bad text by returning false, and the compound ones build on ParseNumbers,
 * which builds on the float parser. Fields::Add takes names from the source spelling of a field
 * list, and Fields::Find looks them up again.
 */
#include "engine/scene/fields.h"

#include <unordered_map>

#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"

namespace Engine {
namespace {

// Assigns only on success, so a failed parse leaves the field as it was.
template <class T>
bool Take(const std::optional<T>& parsed, T& value) {
    if (parsed) value = *parsed;
    return parsed.has_value();
}

bool IsNameCharacter(char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); }

/// Cuts the first entry off a list such as "a, Optional(b)" and gives the last identifier in it.
std::string_view TakeName(std::string_view& spelling) {
    const char* text = spelling.data();
    size_t at = 0, start = 0, end = 0;
    // A comma inside parentheses does not end the entry. For "Optional(hint), max" the scan stops
    // at the comma at 14 with start 9 and end 13, which gives "hint" and leaves " max".
    for (int depth = 0; at < spelling.size() && (depth > 0 || text[at] != ','); ++at) {
        depth += (text[at] == '(') - (text[at] == ')');
        if (!IsNameCharacter(text[at])) continue;
        // A gap since the last name character means that a new identifier begins here.
        if (end != at) start = at;
        end = at + 1;
    }
    spelling.remove_prefix(std::min(at + 1, spelling.size()));
    return {text + start, end - start};
}

}

int ParseNumbers(std::string_view text, std::span<float> numbers) {
    size_t count = 0;
    for (const std::string& word : SplitAny(text, " \t\r\n", EmptyPieces::Drop)) {
        // The count is checked before the write, so surplus numbers never land outside the span.
        // Numbers ahead of a bad word have been written by then, so callers must look at the
        // result before using them.
        if (count == numbers.size() || !ParseField(word, numbers[count++])) return -1;
    }
    return static_cast<int>(count);
}

bool ParseField(std::string_view text, bool& value) { return Take(TryParseBool(text), value); }
bool ParseField(std::string_view text, uint8_t& value) { return Take(TryParseNumber<uint8_t>(text), value); }
bool ParseField(std::string_view text, int32_t& value) { return Take(TryParseNumber<int32_t>(text), value); }
bool ParseField(std::string_view text, uint32_t& value) { return Take(TryParseNumber<uint32_t>(text), value); }
bool ParseField(std::string_view text, int64_t& value) { return Take(TryParseNumber<int64_t>(text), value); }
bool ParseField(std::string_view text, double& value) { return Take(TryParseNumber<double>(text), value); }

bool ParseField(std::string_view text, float& value) {
    const std::optional<float> parsed = TryParseNumber<float>(text);
    // Infinity and NaN are refused, and so in every type read through ParseNumbers.
    return parsed && std::isfinite(*parsed) && Take(parsed, value);
}

bool ParseField(std::string_view text, std::string& value) {
    value.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const bool isEscape = text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\');
        value += !isEscape ? text[i] : text[++i] == 'n' ? '\n' : '\\';
    }
    return true;
}

bool ParseField(std::string_view text, Vector2& value) {
    float n[2];
    const int count = ParseNumbers(text, n);
    // With one number the last is also the first: "3" gives (3, 3) and "3 4" gives (3, 4).
    if (count > 0) value = {n[0], n[count - 1]};
    return count > 0;
}

bool ParseField(std::string_view text, Vector3& value) {
    // The old z is put in first, so "1 2" changes x and y alone.
    float n[] = {0, 0, value.z};
    const int count = ParseNumbers(text, n);
    if (count > 0) value = count == 1 ? Vector3::One() * n[0] : Vector3(n[0], n[1], n[2]);
    return count > 0;
}

bool ParseField(std::string_view text, Vector4& value) {
    float n[4];
    const int count = ParseNumbers(text, n);
    if (count != 1 && count != 4) return false;
    value = count == 1 ? Vector4{n[0], n[0], n[0], n[0]} : Vector4{n[0], n[1], n[2], n[3]};
    return true;
}

bool ParseField(std::string_view text, Rect& value) {
    float n[4];
    if (ParseNumbers(text, n) != 4) return false;
    value = {n[0], n[1], n[2], n[3]};
    return true;
}

bool ParseField(std::string_view text, Color& value) {
    const size_t blank = text.find(' ');
    std::optional<Color> color = Color::Parse(text.substr(0, blank));
    // The alpha is read into the local colour, so a bad one leaves `value` untouched.
    return color && (blank == text.npos || ParseField(text.substr(blank), color->a)) && Take(color, value);
}

bool ParseField(std::string_view text, Color32& value) {
    Color color;
    return ParseField(text, color) && Take(std::optional<Color32>(color), value);
}

// Pieces are tried as member names first, then as numbers, and joined by OR: 1 and 4 give 5. On
// failure `value` may hold part of the result.
bool ParseEnumField(std::string_view text, const EnumTable& table, int64_t& value) {
    value = 0;
    for (const std::string& piece : Split(text, '|')) {
        std::optional<int64_t> member = table.Parse(Trim(piece), true);
        if (!member) member = TryParseNumber<int64_t>(piece);
        if (!member) return false;
        value |= *member;
    }
    return true;
}

// The deleter travels with the pointer, so a holder that knows only void still destroys the value
// as its real type.
std::shared_ptr<void> FieldDetail::Share(void* value, void (*free)(void*)) { return {value, free}; }

Field Optional(Field field) {
    field.isOptional = true;
    return field;
}

Field Own(Field field) {
    field.isOwn = true;
    return field;
}

// Add keeps a name that is set here. The view does not own its characters, so they must outlive
// the field.
Field Named(std::string_view name, Field field) {
    field.name = name;
    return field;
}

void Fields::Add(std::string_view spelling, std::initializer_list<Field> added) {
    // A type's spelling is the text of its field list in the source, which stays in place for the whole run: its
    // names are read out of it once, not at each description of each object.
    thread_local std::unordered_map<const char*, std::vector<std::string_view>> namesOf;
    // Keyed by the address of the text, not its content, with one cache for each thread.
    auto [entry, isNew] = namesOf.try_emplace(spelling.data());
    std::vector<std::string_view>& names = entry->second;
    if (isNew || names.size() != added.size()) {
        names.clear();
        // Ends even if the text runs out early, since TakeName then gives empty names.
        for (std::string_view rest = spelling; names.size() < added.size();) names.push_back(TakeName(rest));
    }
    fields.reserve(fields.size() + added.size());
    size_t index = 0;
    for (Field field : added) {
        if (field.name.empty()) field.name = names[index];
        // Advances for fields with a name of their own too, which keeps the others in step with
        // the spelling.
        ++index;
        fields.push_back(field);
    }
}

// Searches from the back, because bases add their fields first. The pointer leads into the vector,
// so a later Add may invalidate it.
const Field* Fields::Find(std::string_view name) const {
    const auto found =
        std::find_if(fields.rbegin(), fields.rend(), [&](const Field& field) { return field.name == name; });
    return found == fields.rend() ? nullptr : &*found;
}

}
