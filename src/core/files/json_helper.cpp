/*
 * Reads, writes and picks apart small JSON files so that a failed read or a value of the wrong
 * kind comes back as null, and a failed write as false.
 */
#include "core/files/json_helper.h"

#include "runtime/system/file.h"

namespace Program::Core::JsonHelper {
namespace {

// The null is static because GetArray and GetObject hand the reference on to their callers.
const Json& OfKind(const Json& value, Json::Type kind) {
    static const Json null;
    return value.Kind() == kind ? value : null;
}

}

Json LoadFromFile(const std::string& path) {
    try {
        return OfKind(Json::Parse(File::ReadAllText(path)), Json::Type::Object);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool SaveToFile(const Json& json, const std::string& path) {
    // Refused before the write, so that an old file stays as it is.
    if (json.IsNull()) return false;
    try {
        File::WriteAtomic(path, json.ToIndentedString());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Json& AddProperty(Json& json, std::string_view key, Json value) {
    if (json.Has(key)) throw ArgumentException("The object already has a property " + std::string(key) + ".");
    return json.Set(key, std::move(value));
}

const Json& GetArray(const Json& json, std::string_view key) { return OfKind(json[key], Json::Type::Array); }

const Json& GetObject(const Json& json, std::string_view key) { return OfKind(json[key], Json::Type::Object); }

}
