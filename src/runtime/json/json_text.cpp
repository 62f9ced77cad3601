// Json to and from text: the only file that includes the JSON library.

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "runtime/json/json.h"

namespace {

using Library = nlohmann::ordered_json;

/// Copying and freeing a Json recurse, so a hostile reply must not nest without bound.
constexpr size_t MaxDepth = 128;

/// Receives the parser's events; the names are the library's.
class Builder final : public nlohmann::json_sax<Library> {
public:
    explicit Builder(bool uniqueKeys = false) : uniqueKeys(uniqueKeys) {}

    Json TakeResult() { return std::move(root); }

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    bool number_unsigned(uint64_t value) override {
        // Json holds signed integers only, so 9223372036854775808 and above become a Float, which
        // may round, where the integer constructor would throw.
        return value > INT64_MAX ? Put(static_cast<double>(value)) : Put(value);
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(value); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(std::string& value) override {
        // Kept for the event that follows, which brings the value. Nested keys may overwrite it,
        // as Open has placed their container by then.
        nextKey = value;
        return true;
    }
    bool parse_error(size_t, const std::string&, const Library::exception& error) override {
        // Drops the library's bracketed prefix, such as "[json.exception.parse_error.101] ".
        // Throwing from here ends the parse, so the callers need not look at what sax_parse
        // returns.
        const std::string_view message = error.what();
        throw JsonException(std::string(message.substr(message.find("] ") + 2)));
    }

private:
    Json& Place(Json value) {
        if (open.empty()) return root = std::move(value);
        Json& parent = *open.back();
        if (parent.IsArray()) return parent.Add(std::move(value));
        // Set alone would search the members at every key, which makes a reply of many keys take minutes.
        const bool isNew = keys.back().insert(nextKey).second;
        if (!isNew && uniqueKeys) throw JsonException("The key \"" + nextKey + "\" is given twice.");
        return isNew ? parent.SetNew(nextKey, std::move(value)) : parent.Set(nextKey, std::move(value));
    }
    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container) {
        if (open.size() == MaxDepth) throw JsonException("The text is nested too deeply.");
        // The pointer stays valid while the container is open: until it closes, new values go into
        // it or its children, so the parent's vector cannot grow and move it.
        open.push_back(&Place(std::move(container)));
        keys.emplace_back();
        return true;
    }
    bool Close() {
        open.pop_back();
        keys.pop_back();
        return true;
    }

    bool uniqueKeys;
    Json root;
    std::vector<Json*> open;
    /// Those of each open object, in step with `open`; an array's set stays empty.
    std::vector<std::unordered_set<std::string>> keys;
    std::string nextKey;
};

/// Copies the string that starts at `at` with its control characters escaped, and returns where it ends.
size_t CopyString(std::string_view text, size_t at, std::string& out) {
    constexpr std::string_view Digits = "0123456789abcdef";
    out += '"';
    for (++at; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < ' ') {
            out.append("\\u00").append({Digits[byte >> 4], Digits[byte & 15]});
            continue;
        }
        out += text[at];
        if (byte == '"') break;
        // Takes the escaped character along, so that an escaped quote does not end the string.
        if (byte == '\\' && at + 1 < text.size()) out += text[++at];
    }
    return at;
}

std::string ToStrict(std::string_view text) {
    std::string strict;
    strict.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            at = CopyString(text, at, strict);
        } else if (c == '/' && text.substr(at).starts_with("//")) {
            // Stops one short, so that the loop's ++at lands on the line feed, which is kept for
            // the parser's line count.
            at = std::min(text.find('\n', at), text.size()) - 1;
        } else if (c == '/' && text.substr(at).starts_with("/*")) {
            // Ends on the closing slash, or past the text if the comment is never closed. The
            // search starts behind the opening mark, so that its star cannot serve the closing one
            // too.
            at = std::min(text.find("*/", at + 2), text.size()) + 1;
        } else {
            if (c == '}' || c == ']') {
                // `strict` holds no comments, so a comma is found even with one between it and the
                // bracket. A comma inside a string is shielded by the closing quote.
                const size_t last = strict.find_last_not_of(" \t\r\n");
                if (last != strict.npos && strict[last] == ',') strict[last] = ' ';
            }
            strict += c;
        }
    }
    return strict;
}

Library ToLibrary(const Json& json) {
    switch (json.Kind()) {
        case Json::Type::Null: break;
        case Json::Type::Bool: return json.As<bool>();
        case Json::Type::Integer: return json.As<int64_t>();
        case Json::Type::Float: return json.As<double>();
        case Json::Type::String: return json.As<std::string>();
        case Json::Type::Array: {
            Library array = Library::array();
            for (const Json& item : json.Items()) array.push_back(ToLibrary(item));
            return array;
        }
        case Json::Type::Object: {
            Library::object_t object;
            object.reserve(json.Count());
            // Appends to the underlying vector, as a keyed insertion would search the earlier
            // members every time.
            for (const auto& [key, value] : json.Members()) object.emplace_back(key, ToLibrary(value));
            return object;
        }
    }
    return nullptr;
}

}

Json Json::Parse(std::string_view text) {
    Builder builder;
    Library::sax_parse(text.data(), text.data() + text.size(), &builder);
    return builder.TakeResult();
}

Json Json::ParseUniqueKeys(std::string_view text) {
    Builder builder(true);
    Library::sax_parse(text.data(), text.data() + text.size(), &builder);
    return builder.TakeResult();
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        // Only a JsonException means bad text; others, such as std::bad_alloc, reach the caller.
        return Parse(text);
    } catch (const JsonException&) {
        return std::nullopt;
    }
}

Json Json::ParseLenient(std::string_view text) { return Parse(ToStrict(text)); }

std::string Json::ToString() const { return ToIndentedString(-1); }

std::string Json::ToIndentedString(int spaces) const {
    // Bytes that are not valid UTF-8 are written as U+FFFD, where the library would throw by
    // default. With -1 spaces there are no line breaks.
    return ToLibrary(*this).dump(spaces, ' ', false, Library::error_handler_t::replace);
}
