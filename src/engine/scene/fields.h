#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "runtime/enum_names.h"
#include "runtime/list.h"

/// Inside a plain struct, so that it can be a field of a component or an item of a list: `STRUCT_FIELDS(icon, count);`.
#define STRUCT_FIELDS(...)                                                               \
    void DescribeFields(::Engine::Fields& described) { ENGINE_ADD_FIELDS(__VA_ARGS__); } \
    static_assert(true)

#define ENGINE_ADD_FIELDS(...)                                \
    using ::Engine::Named, ::Engine::Optional, ::Engine::Own; \
    described.Add(#__VA_ARGS__, {__VA_ARGS__})

namespace Engine {

class Fields;
struct Markup;

/// How a value is read from a scene file; false means that the text is no such value. To make a type of your own a
/// field, declare one more of these in its namespace.
bool ParseField(std::string_view text, bool& value);
bool ParseField(std::string_view text, uint8_t& value);
bool ParseField(std::string_view text, int32_t& value);
bool ParseField(std::string_view text, uint32_t& value);
bool ParseField(std::string_view text, int64_t& value);
bool ParseField(std::string_view text, float& value);
bool ParseField(std::string_view text, double& value);
bool ParseField(std::string_view text, std::string& value);
/// "x y", or one number for both.
bool ParseField(std::string_view text, Vector2& value);
/// "x y z", "x y" (z is kept), or one number for all.
bool ParseField(std::string_view text, Vector3& value);
/// Four numbers, or one for all.
bool ParseField(std::string_view text, Vector4& value);
/// "x y width height".
bool ParseField(std::string_view text, Rect& value);
/// What Color::Parse reads, which may be followed by an alpha: "ink 0.5".
bool ParseField(std::string_view text, Color& value);
bool ParseField(std::string_view text, Color32& value);
/// Member names or numbers, joined by "|" for flags.
bool ParseEnumField(std::string_view text, const EnumTable& table, int64_t& value);
/// Reads numbers parted by blanks. Gives their count, or -1 when there are too many or one is no number.
int ParseNumbers(std::string_view text, std::span<float> numbers);

/// What loading, cloning and clips can do with a field without knowing its type. Only the operations of its kind are
/// set.
struct FieldType {
    enum class Kind { Value, Reference, Sequence, Struct };
    Kind kind = Kind::Value;

    bool (*parse)(void* field, std::string_view text) = nullptr;
    /// For a resource that can be written in place, as a child element.
    void (*read)(void* field, const Markup& element) = nullptr;
    void (*copy)(void* field, const void* source) = nullptr;
    std::shared_ptr<void> (*duplicate)(const void* field) = nullptr;
    /// How many floats the value consists of, when a clip can blend it; otherwise 0.
    int floatCount = 0;

    Object* (*target)(const void* field) = nullptr;
    /// False when the object is of another type; the field is then empty.
    bool (*bind)(void* field, Object* target) = nullptr;

    const FieldType* itemType = nullptr;
    int (*count)(const void* field) = nullptr;
    void (*resize)(void* field, int count) = nullptr;
    void* (*item)(void* field, int index) = nullptr;

    void (*describe)(void* field, Fields& fields) = nullptr;
};

namespace FieldDetail {

std::shared_ptr<void> Share(void* value, void (*free)(void*));

template <class T>
concept Described = requires(T& value, Fields& fields) { value.DescribeFields(fields); };

template <class T>
T& As(const void* field) {
    return *static_cast<T*>(const_cast<void*>(field));
}

template <class T>
inline constexpr int FloatCount =
    std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
            std::is_same_v<T, Vector4> || std::is_same_v<T, Rect> || std::is_same_v<T, Color>
        ? sizeof(T) / sizeof(float)
        : 0;

template <class T>
constexpr FieldType ValueType(bool (*parse)(void*, std::string_view)) {
    return {.parse = parse,
            .copy = [](void* field, const void* source) { As<T>(field) = As<T>(source); },
            .duplicate =
                [](const void* field) { return Share(new T(As<T>(field)), [](void* copy) { delete &As<T>(copy); }); },
            .floatCount = FloatCount<T>};
}

template <class T>
struct Traits {
    static constexpr FieldType Make() {
        if constexpr (Described<T>) {
            return {.kind = FieldType::Kind::Struct,
                    .describe = [](void* field, Fields& fields) { As<T>(field).DescribeFields(fields); }};
        } else if constexpr (std::is_enum_v<T>) {
            return ValueType<T>([](void* field, std::string_view text) {
                int64_t value = 0;
                if (!ParseEnumField(text, EnumTableOf<T>(), value)) return false;
                As<T>(field) = static_cast<T>(value);
                return true;
            });
        } else {
            return ValueType<T>([](void* field, std::string_view text) { return ParseField(text, As<T>(field)); });
        }
    }
};

template <class T>
inline constexpr FieldType TypeOf = Traits<T>::Make();

template <class T>
struct Traits<Handle<T>> {
    static constexpr FieldType Make() {
        return {
            .kind = FieldType::Kind::Reference,
            .target = [](const void* field) { return RuntimeDetail::ObjectOf(As<Handle<T>>(field).Get()); },
            .bind = [](void* field, Object* target) { return bool(As<Handle<T>>(field) = dynamic_cast<T*>(target)); }};
    }
};

/// A resource by its path, or a described object that the field owns.
template <class T>
struct Traits<Ref<T>> {
    static constexpr FieldType Make() {
        if constexpr (std::is_base_of_v<Resource, T>) {
            FieldType type = ValueType<Ref<T>>([](void* field, std::string_view path) {
                As<Ref<T>>(field) = path.empty() ? nullptr : Resources::Load<T>(path);
                return path.empty() || As<Ref<T>>(field);
            });
            if constexpr (requires(const Markup& element) { T::FromMarkup(element); }) {
                type.read = [](void* field, const Markup& element) { As<Ref<T>>(field) = T::FromMarkup(element); };
            }
            return type;
        } else {
            return {.kind = FieldType::Kind::Struct, .describe = [](void* field, Fields& fields) {
                        if (!As<Ref<T>>(field)) As<Ref<T>>(field) = MakeRef<T>();
                        As<Ref<T>>(field)->DescribeFields(fields);
                    }};
        }
    }
};

template <class T>
struct Traits<List<T>> {
    static constexpr FieldType Make() {
        return {.kind = FieldType::Kind::Sequence,
                .itemType = &TypeOf<T>,
                .count = [](const void* field) { return As<List<T>>(field).Count(); },
                .resize = [](void* field, int count) { As<List<T>>(field).Resize(count, T()); },
                .item = [](void* field, int index) -> void* { return &As<List<T>>(field)[index]; }};
    }
};

}

/// One described member of a component or struct.
struct Field {
    template <class T>
        requires(!std::is_same_v<std::remove_const_t<T>, Field>)
    Field(T& member) : address(&member), type(&FieldDetail::TypeOf<T>) {}
    Field(void* address, const FieldType* type) : address(address), type(type) {}

    void* address;
    const FieldType* type;
    std::string_view name;
    bool isOptional = false;
    bool isOwn = false;
};

/// A reference that may stay unbound.
Field Optional(Field field);
/// A reference that binds by default to the component's own node instead of a descendant.
Field Own(Field field);
/// A member that scene files know by another name.
Field Named(std::string_view name, Field field);

/// The described members of one object, those of its bases first.
class Fields {
public:
    /// `spelling` is the list as it stands in the source, from which the names are taken.
    void Add(std::string_view spelling, std::initializer_list<Field> added);

    /// Of two with one name, the subclass's. Null when there is none.
    const Field* Find(std::string_view name) const;
    std::span<const Field> All() const { return fields; }

private:
    std::vector<Field> fields;
};

}
