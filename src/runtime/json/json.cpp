/*
 * Holds a value as a type tag beside one field for each form of content: Bool and Integer share
 * `integer`, and the fields that a type does not use stay empty or zero. Lookups by key and Count
 * lean on this, finding nothing in a value of another kind. Add and Set give a null its kind on
 * first use. The typed reads convert where they can and end in ThrowMismatch where they cannot.
 */
#include "runtime/json/json.h"

#include <algorithm>
#include <cmath>

#include "runtime/format.h"
#include "runtime/numeric.h"
#include "runtime/text/parse_number.h"

Json::Json() = default;
Json::Json(Type type, int64_t integer) : type(type), integer(integer) {}
// Goes through decimal text, because widening 0.1f directly would give 0.10000000149011612.
Json::Json(float value) : Json(ParseNumber<double>(ToText(value, "R"))) {}
Json::Json(double value) : type(Type::Float), real(value) {}
Json::Json(std::string value) : type(Type::String), text(std::move(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a value can be replaced by one of its own members.
Json& Json::operator=(Json other) noexcept {
    type = other.type;
    integer = other.integer;
    real = other.real;
    text.swap(other.text);
    items.swap(other.items);
    members.swap(other.members);
    return *this;
}

Json Json::Array(std::initializer_list<Json> items) {
    Json array(Type::Array, 0);
    array.items = items;
    return array;
}

Json Json::Object() { return Json(Type::Object, 0); }

Json Json::Object(std::initializer_list<Member> members) {
    Json object = Object();
    // Set lets a repeated key keep its first place and take its last value.
    for (const Member& member : members) object.Set(member.key, member.value);
    return object;
}

int Json::Count() const { return static_cast<int>(items.size() + members.size()); }

std::span<const Json> Json::Items() const {
    if (!IsArray() && !IsNull()) ThrowMismatch("an array");
    return items;
}

std::span<const Json::Member> Json::Members() const {
    if (!IsObject() && !IsNull()) ThrowMismatch("an object");
    return members;
}

const Json& Json::operator[](int index) const {
    if (!IsArray()) ThrowMismatch("an array");
    if (index < 0 || index >= Count()) throw JsonException(Format("No item {0} in an array of {1}.", index, Count()));
    return items[index];
}

const Json& Json::operator[](std::string_view key) const {
    // Shared by the lookups that fail, and static so that the returned reference stays valid.
    static const Json missing;
    const Json* member = Find(key);
    return member ? *member : missing;
}

const Json* Json::Find(std::string_view key) const { return const_cast<Json*>(this)->Find(key); }

Json* Json::Find(std::string_view key) {
    for (Member& member : members) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

Json& Json::Add(Json item) {
    if (IsNull()) type = Type::Array;
    if (!IsArray()) ThrowMismatch("an array");
    // The reference lasts until the array grows again, since the vector may then move its items.
    return items.emplace_back(std::move(item));
}

Json& Json::Set(std::string_view key, Json value) {
    if (IsNull()) type = Type::Object;
    if (!IsObject()) ThrowMismatch("an object");
    if (Json* present = Find(key)) return *present = std::move(value);
    return SetNew(key, std::move(value));
}

Json& Json::SetNew(std::string_view key, Json value) {
    if (IsNull()) type = Type::Object;
    if (!IsObject()) ThrowMismatch("an object");
    // A key that is already present would be stored twice, and Find would go on giving the first.
    members.push_back({std::string(key), std::move(value)});
    return members.back().value;
}

bool Json::Remove(std::string_view key) {
    const auto found = std::ranges::find(members, key, &Member::key);
    if (found == members.end()) return false;
    members.erase(found);
    return true;
}

bool Json::operator==(const Json& other) const = default;

// A text is not quoted in the message: it could be a password or a token, and messages end up in logs.
void Json::ThrowMismatch(std::string_view expected) const {
    const std::string found = IsString() ? "a text" : IsArray() ? "an array" : IsObject() ? "an object" : ToString();
    throw JsonException(Format("Expected {0} but found {1}.", expected, found));
}

bool Json::ReadBool() const {
    if (IsBool() || IsInteger()) return integer != 0;
    if (const auto flag = TryParseBool(text)) return *flag;
    ThrowMismatch("true or false");
}

int64_t Json::ReadInteger(int64_t min, uint64_t max) const {
    // Stays empty unless a whole number is found: 3.0 gives 3, but 3.5, NaN and a Float of 2^63 or
    // beyond give nothing.
    std::optional<int64_t> value;
    if (IsInteger() || IsBool()) value = integer;
    // A fraction where a whole number belongs is no such number: rounded, it would be another one than was meant.
    if (IsFloat() && std::abs(real) < 0x1p63 && std::trunc(real) == real) value = static_cast<int64_t>(real);
    if (IsString()) value = TryParseNumber<int64_t>(text);
    if (!value) ThrowMismatch("an integer");
    // Refuses instead of wrapping, so 300 read as uint8_t throws and does not become 44. A plain
    // comparison with `max` would turn a negative value into a huge unsigned one.
    if (*value < min || std::cmp_greater(*value, max)) ThrowMismatch(Format("an integer from {0} to {1}", min, max));
    return *value;
}

double Json::ReadDouble() const {
    if (IsFloat()) return real;
    if (IsInteger()) return static_cast<double>(integer);
    if (const auto value = TryParseNumber<double>(text)) return *value;
    ThrowMismatch("a number");
}

std::string Json::ReadString() const {
    if (IsArray() || IsObject()) ThrowMismatch("a text");
    if (IsFloat()) return ToText(real, "R");
    // ToString fetches a String's text through this method, so a String must return `text` itself,
    // or the two would call each other without end.
    return IsString() || IsNull() ? text : ToString();
}
