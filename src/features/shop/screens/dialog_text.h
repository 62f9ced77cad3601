#pragma once

#include <string>
#include <string_view>

namespace Program::Presents {

/// A sheet text for a system dialog, whose message draws no rich text: its colour and size tags are left out, so the
/// dialog shows the words alone. A tag runs from "<" to the next ">" with no "<" between; a "<" that opens none stays.
/// The sheets come with the downloaded content, so this is one walk over the text, whatever it holds.
inline std::string DialogText(std::string_view text) {
    std::string words;
    words.reserve(text.size());
    while (!text.empty()) {
        const size_t open = text.find('<');
        words.append(text.substr(0, open));
        if (open == std::string_view::npos) break;
        text.remove_prefix(open);
        const size_t end = text.find_first_of("<>", 1);
        if (end != std::string_view::npos && text[end] == '>') {
            text.remove_prefix(end + 1);
        } else {
            words += '<';
            text.remove_prefix(1);
        }
    }
    return words;
}

}
