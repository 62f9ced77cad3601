#pragma once

#include <regex>
#include <string>

namespace Program::Presents {

/// A sheet text for a system dialog, whose message draws no rich text: its colour and size tags are left out, so the
/// dialog shows the words alone.
inline std::string DialogText(const std::string& text) {
    static const std::regex tag("<[^<>]*>");
    return std::regex_replace(text, tag, "");
}

}
