#pragma once

#include <optional>
#include <string>
#include <string_view>

// A Korean particle takes one of two forms by the sound that the word before it ends in: 책을 but 노래를, 셀로 but
// 골드로 and 물로. A format writes the particle as an item, "{1}{을} 얻었어요", and Format picks the form that suits
// what stands before it once the values are in.

/// How a text ends when it is read aloud.
enum class FinalSound {
    /// No final consonant: 노래, "2" (이), "A" (에이).
    Vowel,
    /// A final consonant other than ㄹ: 책, "3" (삼), "10" (십), "M" (엠).
    Consonant,
    /// The final consonant ㄹ, before which 으로 is 로: 물, "1" (일), "L" (엘).
    Rieul,
    /// Nothing that can be read: an empty text, a name in a script without a Korean reading.
    Unknown,
};

/// The sound of the last thing in `text` that is read. Markup tags, spaces, punctuation and emoji after it are passed
/// over. Digits are read as Korean numbers (1,000 is 천, 20 is 이십, 1.5 is 일 점 오), a capital or a lone Latin letter
/// by its name, a Latin word by how its ending is usually said in Korean, and kana by their sound.
FinalSound FinalSoundOf(std::string_view text);

/// The form of the particle `written` (either form of its pair: "을" or "를", "으로" or "로", "이나") that follows
/// `text`, or nothing when `written` is no particle that varies. When `text` cannot be read, both forms are given the
/// usual way, as "을(를)".
std::optional<std::string> ParticleAfter(std::string_view text, std::string_view written);
