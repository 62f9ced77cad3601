#include "foundation/text/simple_script_parser.h"

#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"

namespace Extension::SimpleScriptParser {

bool TryParseLine(std::string_view line, Data& data, std::string_view operatorKeyword, std::string_view trimChars) {
    const std::string trimmed = Trim(line, trimChars);
    const size_t at = trimmed.find(operatorKeyword);
    data = {trimmed.substr(0, at), std::nullopt};
    if (at >= trimmed.size()) return false;
    std::string_view value = std::string_view(trimmed).substr(at);
    TakeCharacter(value);
    data.value = value;
    return true;
}

List<Data> Parse(const List<std::string>& lines, std::string_view operatorKeyword, std::string_view trimChars) {
    List<Data> records;
    for (const std::string& line : lines) {
        if (Data data; TryParseLine(line, data, operatorKeyword, trimChars)) records.Add(std::move(data));
    }
    return records;
}

List<Data> Parse(std::string_view script, std::string_view operatorKeyword, std::string_view trimChars,
                 std::string_view separators) {
    return Parse(SplitAny(script, separators, EmptyPieces::Drop), operatorKeyword, trimChars);
}

}
