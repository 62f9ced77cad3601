#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/list.h"

namespace ReadWriteCsv {

/// The fields of one record.
class CsvRow : public List<std::string> {
public:
    /// The record as it stood in the text.
    const std::string& LineText() const { return lineText; }
    void SetLineText(std::string text) { lineText = std::move(text); }

private:
    std::string lineText;
};

/// Reads comma-separated records. A field in double quotes may hold commas, line breaks and doubled quotes.
class CsvFileReader {
public:
    explicit CsvFileReader(std::string_view csv);
    static CsvFileReader FromFile(const std::filesystem::path& path);

    /// False at the end, and also at an empty line. Throws when a quote is still open at the end.
    bool ReadRow(CsvRow& row);

private:
    std::optional<std::string_view> ReadLine();

    std::string text;
    size_t position = 0;
};

}
