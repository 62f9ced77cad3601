#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/list.h"

namespace ReadWriteCsv::ReadWriteCsvExtension {

/// One step in writing a record. Plain and String each take the next field, and write nothing for an empty one.
struct CsvToJsonParseInfo {
    enum class TYPE { Plain, String, ArrayOpen, ArrayClose, ObjectOpen, ObjectClose };

    /// Empty for an item of an array.
    std::string key;
    TYPE type = TYPE::Plain;
};

/// An array with one object for each record. Without `headers`, the first record names columns of texts.
///
/// Read the result with Json::ParseLenient: it has trailing commas and raw line feeds. Only double quotes are escaped,
/// so a field can write a line feed as a backslash and 'n'.
std::string CsvToJson(std::string_view csv, const std::optional<List<CsvToJsonParseInfo>>& headers = std::nullopt,
                      bool useIndent = false, int skipRows = 0, int skipColumns = 0);

}
