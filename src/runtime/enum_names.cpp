/*
 * Builds tables of an enumeration's names and values and searches them. FromDeclaration reads the
 * members' source text and works out their values, while FromSignature takes names from a printed
 * signature and values from their positions. Searches go in table order, so the first of several
 * members with one value supplies its name.
 */
#include "runtime/enum_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

/// Splits at the commas that are outside brackets, dropping blanks and digit separators.
std::vector<std::string> SplitItems(std::string_view text) {
    std::vector<std::string> items(1);
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            items.emplace_back();
        } else if (c != ' ' && c != '\'') {
            items.back() += c;
        }
    }
    // A comma at the end of the list leaves an empty item.
    if (items.back().empty()) items.pop_back();
    return items;
}

// Splits at '|' before "<<" because '|' binds less tightly: "1<<2|1" becomes 4 | 1 = 5. What
// remains is an earlier member's name or a number.
int64_t Evaluate(std::string_view text, const EnumTable& earlier) {
    if (size_t at = text.find('|'); at != std::string_view::npos) {
        return Evaluate(text.substr(0, at), earlier) | Evaluate(text.substr(at + 1), earlier);
    }
    if (size_t at = text.find("<<"); at != std::string_view::npos) {
        // Narrowed to 32 bits as an int would be, so 1<<31 gives -2147483648.
        return static_cast<int32_t>(Evaluate(text.substr(0, at), earlier) << Evaluate(text.substr(at + 2), earlier));
    }
    if (auto value = earlier.Parse(text)) return *value;

    const bool isHex = text.starts_with("0x");
    const char* end = text.data() + text.size();
    int64_t value = 0;
    const auto result = std::from_chars(text.data() + (isHex ? 2 : 0), end, value, isHex ? 16 : 10);
    // The number must use up the whole text, so "12u" throws instead of passing as 12.
    if (result.ec != std::errc() || result.ptr != end) {
        throw FormatException("NUVO_ENUM cannot work out the value " + std::string(text) + ".");
    }
    return value;
}

}

EnumTable EnumTable::FromDeclaration(std::string_view members) {
    EnumTable table;
    int64_t next = 0;
    for (const std::string& item : SplitItems(members)) {
        const size_t equals = item.find('=');
        if (equals != std::string::npos) next = Evaluate(std::string_view(item).substr(equals + 1), table);
        // Added at once, so later items can refer to it. "A, B = 5, C" gives 0, 5 and 6.
        table.members.push_back({item.substr(0, equals), next++});
    }
    return table;
}

EnumTable EnumTable::FromSignature(std::string_view signature, int64_t first) {
    // "... [Values = <(Suit)-1, Suit::Hearts, ...>]": a value without a name is printed as a cast.
    signature.remove_prefix(signature.find("= <") + 3);
    signature.remove_suffix(2);

    EnumTable table;
    int64_t value = first;
    int depth = 0;
    size_t start = 0;
    for (size_t at = 0; at <= signature.size(); ++at) {
        // A comma is imagined behind the end, so the last name is handled like the others.
        const char c = at < signature.size() ? signature[at] : ',';
        depth += (c == '(' || c == '<') - (c == ')' || c == '>');
        if (depth > 0) continue;
        // Moves the start past qualifiers and casts: "Suit::Hearts" leaves "Hearts", and
        // "(Suit)-1" leaves "-1", which the test below drops as unnamed.
        if (c == ':' || c == ')' || c == ' ') start = at + 1;
        if (c != ',') continue;
        const std::string_view name = signature.substr(start, at - start);
        if (name[0] != '-' && !std::isdigit(static_cast<unsigned char>(name[0]))) {
            table.members.push_back({std::string(name), value});
        }
        // Unnamed values count too: with first at -1, "(Suit)-1, Suit::Hearts" gives Hearts 0.
        ++value;
    }
    return table;
}

bool EnumTable::IsDefined(int64_t value) const {
    return std::ranges::find(members, value, &Member::value) != members.end();
}

std::string EnumTable::Name(int64_t value) const {
    const auto member = std::ranges::find(members, value, &Member::value);
    return member == members.end() ? std::to_string(value) : member->name;
}

std::optional<int64_t> EnumTable::Parse(std::string_view name, bool ignoreCase) const {
    // Taking an unsigned char keeps bytes above 127 from reaching tolower as negative numbers.
    const auto fold = [ignoreCase](unsigned char c) { return ignoreCase ? std::tolower(c) : c; };
    for (const Member& member : members) {
        if (std::ranges::equal(member.name, name, {}, fold, fold)) return member.value;
    }
    return std::nullopt;
}
