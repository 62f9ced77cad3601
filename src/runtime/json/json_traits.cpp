/*
 * Holds the parts of the JSON conversions that need no type, for the templates in json_traits.h to
 * call. As an error leaves nested reads, each level adds its own key or index, so the message ends
 * up with the path to the bad value.
 */
#include "runtime/json/json.h"
#include "runtime/text/parse_number.h"

namespace RuntimeDetail {

void RethrowWithin(std::string_view place, const JsonException& error) {
    constexpr std::string_view Lead = "At ";
    const std::string& inner = error.Message();
    // With the place "items", an inner "At 3: bad" becomes "At items/3: bad", and a plain "bad"
    // becomes "At items: bad".
    const std::string rest = inner.starts_with(Lead) ? "/" + inner.substr(Lead.size()) : ": " + inner;
    throw JsonException(std::string(Lead).append(place).append(rest));
}

std::optional<int64_t> ReadEnumName(const Json& json, const EnumTable& (*names)()) {
    if (!json.IsString()) return std::nullopt;
    const auto name = json.As<std::string>();
    // Text that is a number gives no name here, so the enum's Read goes on to convert it as the
    // underlying type.
    if (TryParseNumber<int64_t>(name)) return std::nullopt;
    if (const auto value = names().Parse(name, true)) return value;
    json.ThrowMismatch("a member of the enumeration");
}

void ForEachItem(const Json& array, void* target, JsonNaming naming, void (*read)(const Json&, void*, JsonNaming)) {
    const std::span<const Json> items = array.Items();
    for (size_t index = 0; index < items.size(); ++index) {
        try {
            read(items[index], target, naming);
        } catch (const JsonException& error) {
            RethrowWithin(std::to_string(index), error);
        }
    }
}

}
