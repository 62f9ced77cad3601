#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/exception.h"

/// Text that is not JSON, or a value that does not fit the type that it is read as.
NUVO_EXCEPTION(JsonException, Exception);

/// How the members of a JSON object are matched with the fields of a record.
enum class JsonNaming {
    /// By JSON key, as on the wire and in files. Unknown members are ignored.
    Keys,
    /// By the field's name in the code, as in hand-written sources. An unknown member is an error.
    FieldNames,
};

/// How a type is read and written. For one of your own that is no Record, specialise it with
///
///     static void Read(const Json& json, T& value, JsonNaming naming);
///     static Json Write(const T& value);
template <class T>
struct JsonTraits {};

/// A JSON value. It copies deeply, keeps the order of an object's members and holds 64-bit integers exactly.
///
///     Json body = Json::Object({{"score", 1200}, {"deck", deckIds}, {"user", userRecord}});
///     int32_t score = Json::Parse(text)["score"].As<int32_t>();
///
/// Make one with `=` or parentheses; braces are only for the lists given to Array and Object.
class Json {
public:
    enum class Type : uint8_t { Null, Bool, Integer, Float, String, Array, Object };
    struct Member;

    Json();
    Json(std::nullptr_t) : Json() {}
    template <std::same_as<bool> T>
    Json(T value) : Json(Type::Bool, value) {}
    /// An unsigned value above the greatest int64_t throws.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T value) : Json(Type::Integer, static_cast<int64_t>(value)) {
        if (value > 0 && integer < 0) ThrowMismatch("a signed 64-bit integer");
    }
    /// Keeps the float's shortest decimal form: 0.1f is written as 0.1.
    Json(float value);
    Json(double value);
    Json(std::string value);
    Json(std::string_view value) : Json(std::string(value)) {}
    Json(const char* value) : Json(std::string(value)) {}
    /// Enumerations (as numbers), optionals, lists, maps, records and whatever else has JsonTraits.
    template <class T>
        requires requires { &JsonTraits<T>::Write; }
    Json(const T& value) : Json(JsonTraits<T>::Write(value)) {}

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array(std::initializer_list<Json> items = {});
    static Json Object();
    static Json Object(std::initializer_list<Member> members);

    /// Throws JsonException with the line and column of the fault.
    static Json Parse(std::string_view text);
    /// As Parse, and an object that gives one key twice throws too: where the later one would silently win.
    static Json ParseUniqueKeys(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);
    /// Also accepts comments, a comma before a closing bracket, and raw line feeds and tabs in strings.
    static Json ParseLenient(std::string_view text);

    Type Kind() const { return type; }
    bool IsNull() const { return type == Type::Null; }
    bool IsBool() const { return type == Type::Bool; }
    bool IsInteger() const { return type == Type::Integer; }
    bool IsFloat() const { return type == Type::Float; }
    bool IsNumber() const { return IsInteger() || IsFloat(); }
    bool IsString() const { return type == Type::String; }
    bool IsArray() const { return type == Type::Array; }
    bool IsObject() const { return type == Type::Object; }

    /// A typed read. It converts between numbers, flags and their texts ("12" reads as 12), and reads an enumeration
    /// from its number or its name. Null gives an empty text, list, map, optional or Ref. Anything else that does not
    /// fit throws JsonException, whose message says where.
    template <class T>
    T As(JsonNaming naming = JsonNaming::Keys) const {
        T value{};
        ReadInto(value, naming);
        return value;
    }
    template <class T>
    void ReadInto(T& value, JsonNaming naming = JsonNaming::Keys) const;

    /// The member as a T, or `fallback` when it is missing or null.
    template <class T>
    T Get(std::string_view key, T fallback = {}) const {
        const Json& member = (*this)[key];
        if (!member.IsNull()) member.ReadInto(fallback);
        return fallback;
    }

    /// The items of an array or the members of an object; 0 for anything else.
    int Count() const;

    /// Null has no items and no members; any other value of the wrong kind throws.
    std::span<const Json> Items() const;
    std::span<const Member> Members() const;

    /// A bad index throws.
    const Json& operator[](int index) const;
    /// A null value when the member is missing or this is no object, so that lookups can be chained.
    const Json& operator[](std::string_view key) const;

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    /// Null when the member is missing. Never keep the pointer.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);

    /// Add turns a null value into an array, and Set turns one into an object. Both return the value where it now lies.
    Json& Add(Json item);
    /// A member that is already there keeps its place.
    Json& Set(std::string_view key, Json value);
    /// Set for a key that the caller knows to be new, without searching the members for it.
    Json& SetNew(std::string_view key, Json value);
    bool Remove(std::string_view key);

    /// The JSON text without any white space. A whole Float is written as 1.0, and one that is not finite as null.
    std::string ToString() const;
    std::string ToIndentedString(int spaces = 2) const;

    /// The order of members matters, and the Integer 1 is not the Float 1.0.
    bool operator==(const Json& other) const;

    /// For JsonTraits: "Expected <expected> but found <this value>."
    [[noreturn]] void ThrowMismatch(std::string_view expected) const;

private:
    Json(Type type, int64_t integer);

    bool ReadBool() const;
    int64_t ReadInteger(int64_t min, uint64_t max) const;
    double ReadDouble() const;
    std::string ReadString() const;

    Type type = Type::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<Member> members;
};

struct Json::Member {
    std::string key;
    Json value;

    bool operator==(const Member&) const = default;
};

template <class T>
void Json::ReadInto(T& value, [[maybe_unused]] JsonNaming naming) const {
    if constexpr (std::is_same_v<T, Json>) {
        value = *this;
    } else if constexpr (std::is_same_v<T, bool>) {
        value = ReadBool();
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(ReadDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = ReadString();
    } else {
        JsonTraits<T>::Read(*this, value, naming);
    }
}

// After the class, so that whoever has a Json can also convert the runtime's own types.
#include "runtime/json/json_traits.h"
