#include "foundation/text/csv_file_reader.h"

#include <algorithm>

#include "runtime/system/file.h"
#include "runtime/text/utf8.h"

namespace ReadWriteCsv {
namespace {

/// Takes the field that starts `rest`, up to its comma.
std::string TakeField(std::string_view& rest) {
    std::string field;
    const bool quoted = rest.starts_with('"');
    if (quoted) {
        rest.remove_prefix(1);
        while (!rest.empty() && (rest[0] != '"' || rest.starts_with("\"\""))) {
            field += rest[0];
            rest.remove_prefix(rest[0] == '"' ? 2 : 1);
        }
    }
    const size_t end = std::min(rest.find(','), rest.size());
    if (!quoted) field = rest.substr(0, end);
    rest.remove_prefix(end);
    return field;
}

}

CsvFileReader::CsvFileReader(std::string_view csv) : text(WithoutByteOrderMark(csv)) {}

CsvFileReader CsvFileReader::FromFile(const std::filesystem::path& path) { return CsvFileReader(File::ReadAll(path)); }

std::optional<std::string_view> CsvFileReader::ReadLine() {
    if (position >= text.size()) return std::nullopt;
    const std::string_view rest = std::string_view(text).substr(position);
    const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
    position += line.size() + (rest.substr(line.size()).starts_with("\r\n") ? 2 : 1);
    return line;
}

bool CsvFileReader::ReadRow(CsvRow& row) {
    std::string record(ReadLine().value_or(""));
    if (record.empty()) return false;
    for (auto quotes = std::ranges::count(record, '"'); quotes % 2 != 0;) {
        const auto more = ReadLine();
        if (!more) throw Exception("Miss Match \"");
        record.append("\n").append(*more);
        quotes += std::ranges::count(*more, '"');
    }

    row.Clear();
    for (std::string_view rest = record;; rest.remove_prefix(1)) {
        row.Add(TakeField(rest));
        if (rest.empty()) break;
    }
    row.SetLineText(std::move(record));
    return true;
}

}
