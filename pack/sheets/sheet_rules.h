#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Pack::Sheets {

/// A field whose value names something that must exist.
struct Reference {
    enum class Kind {
        /// The code of a row of the sheet `target`.
        Row,
        /// The id of a text of the text sheet.
        Text,
    };
    std::string_view rowType;
    std::string_view field;
    Kind kind;
    std::string_view target = {};
    /// A value of 0 or less names nothing, as a stage's missing bonus mission or the first lesson's chapter does.
    bool zeroIsNone = false;
};

std::span<const Reference> References();

/// A picture that a row names: the code of a folder row, and a file below that folder.
struct PictureField {
    std::string_view rowType;
    std::string_view folderField;
    std::string_view fileField;
};
std::span<const PictureField> PictureFields();

/// The configuration keys that the game reads without a default it could live with.
struct RequiredKey {
    int64_t code;
    std::string_view name;
};
std::span<const RequiredKey> RequiredConfigKeys();

/// Keys whose texts are used as they stand, so a picture's version "v=" in them would be taken for a picture.
std::span<const RequiredKey> PlainTextKeys();

}
