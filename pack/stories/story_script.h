#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Pack::Stories {

/// One story, read from its short script: who says what, in front of which picture, with which face and choices.
///
///     story st10001             the story's name inside its bundle, or of its packaged template
///     packaged prefab/Content/Tutorial/Tutorial1   ships with the game instead of in a download
///     code 10001                its texts are 75000000 + code * 1000 + n
///     chapter 1                 and `stage 10001`: where the story belongs
///     music NUVO_Story_01       built-in music for the whole story
///
///     = label                   names the next line, for choices and jumps
///     bg park                   shows the picture story/park (sample/pictures/story/park.svg)
///     face smile                the heroine's face
///     hide nuvo                 or `show nuvo`: the heroine leaves or comes back; `show mallang` and `hide mallang`
///                               do the same for the first cell, who stands at her feet
///     sfx click_story.a         a built-in sound with the next line
///     event nickname            once the next line is typed out, the game asks the player's name
///     누보: 안녕!               a line: one tap each
///     * 좋아 -> label           a choice after the line above
///     -> label                  the line above goes on there, not to the next
struct Script {
    struct Choice {
        std::string caption;
        std::string target;
        int line = 0;
    };
    struct Line {
        std::string label;
        std::string speaker;
        std::string text;
        std::string background;
        int face = -1;
        int nuvoVisible = -1;
        int mallangVisible = -1;
        bool nicknameEvent = false;
        std::vector<std::string> sounds;
        std::vector<Choice> choices;
        std::string jump;
        int sourceLine = 0;
    };

    std::filesystem::path file;
    std::string name;
    std::string packagedPath;
    int64_t code = 0;
    int64_t chapter = 0;
    int64_t stage = 0;
    std::string music;
    std::vector<Line> lines;

    /// The pictures that its lines show, in order of first use.
    std::vector<std::string> Backgrounds() const;
};

struct Compiled {
    std::string name;
    /// The scene template, with its records, or for a packaged story with its views complete.
    std::string xml;
    /// Text id to text, for the texts sheet.
    std::map<int64_t, std::string> texts;
};

inline constexpr int64_t TextBase = 75000000;
inline constexpr int MaxChoices = 3;

/// Throws SourceError with the line for an unknown command, a choice without a line, an unknown label or face.
Script Parse(const std::filesystem::path& file, const std::string& text);
Compiled Compile(const Script& script);

}
