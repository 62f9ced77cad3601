#include "foundation/text/csv_to_json.h"

#include "foundation/text/csv_file_reader.h"
#include "foundation/text/string_extension.h"

namespace ReadWriteCsv::ReadWriteCsvExtension {
namespace {

using TYPE = CsvToJsonParseInfo::TYPE;

class Writer {
public:
    explicit Writer(bool useIndent) : useIndent(useIndent) {}

    void Line(std::string_view line) {
        if (useIndent) Extension::StringExtension::AppendIndent(text, depth, 4);
        text.append(line).append(useIndent ? "\n" : "");
    }
    void Open(std::string_view bracket) {
        Line(bracket);
        ++depth;
    }
    void Close(std::string_view bracket) {
        --depth;
        Line(bracket);
    }
    std::string Finish() { return text.append(useIndent ? "]\n" : "]"); }

private:
    bool useIndent;
    int depth = 0;
    std::string text;
};

void WriteRecord(Writer& writer, const CsvRow& row, const List<CsvToJsonParseInfo>& columns, int cursor) {
    writer.Open("{");
    for (const auto& [key, type] : columns) {
        const std::string name = key.empty() ? "" : '"' + key + "\": ";
        if (type == TYPE::ArrayOpen || type == TYPE::ObjectOpen) {
            writer.Line(name);
            writer.Open(type == TYPE::ArrayOpen ? "[" : "{");
        } else if (type == TYPE::ArrayClose || type == TYPE::ObjectClose) {
            writer.Close(type == TYPE::ArrayClose ? "]," : "},");
        } else if (type == TYPE::Plain || type == TYPE::String) {
            if (cursor >= row.Count()) {
                throw Exception(
                    Format("Field count must match header count. row.Count:{0}, dataColumn:{1}", row.Count(), cursor));
            }
            const std::string& field = row[cursor++];
            if (field.empty()) continue;
            writer.Line(name + (type == TYPE::Plain ? field : '"' + Replace(field, "\"", "\\\"") + '"') + ',');
        }
    }
    writer.Close("},");
}

}

std::string CsvToJson(std::string_view csv, const std::optional<List<CsvToJsonParseInfo>>& headers, bool useIndent,
                      int skipRows, int skipColumns) {
    CsvFileReader reader(csv);
    CsvRow row;
    for (int i = 0; i < skipRows; ++i) reader.ReadRow(row);

    List<CsvToJsonParseInfo> columns = headers.value_or(List<CsvToJsonParseInfo>());
    if (!headers && reader.ReadRow(row)) {
        for (int i = skipColumns; i < row.Count(); ++i) columns.Add({row[i], TYPE::String});
    }

    Writer writer(useIndent);
    writer.Open("[");
    while (reader.ReadRow(row)) WriteRecord(writer, row, columns, skipColumns);
    return writer.Finish();
}

}
