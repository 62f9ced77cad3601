#include "runtime/text/particle.h"

#include <algorithm>
#include <array>

#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"

namespace {

using enum FinalSound;

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsLatin(char32_t c) { return IsUpper(c) || IsLower(c); }

/// Full-width digits and letters read as their narrow twins.
char32_t Narrow(char32_t c) { return c >= 0xFF10 && c <= 0xFF5A && c != 0xFF20 ? c - 0xFEE0 : c; }

/// What nobody reads aloud after a word: punctuation, symbols, arrows, shapes, emoji and their modifiers.
bool IsPassedOver(char32_t c) {
    if (c < 0x80) return !IsDigit(c) && !IsLatin(c);
    return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE30 && c <= 0xFE6F) ||
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0xE0000 && c <= 0xE007F);
}

/// "b", "/color" or "size=52": a tag of the markup that labels draw, which is not read.
bool IsTag(std::u32string_view inside) {
    if (inside.starts_with(U'/')) inside.remove_prefix(1);
    if (inside.empty() || !IsLatin(inside.front())) return false;
    const size_t name = inside.find_first_not_of(U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return name == inside.npos || inside[name] == U'=';
}

/// How a digit's name ends: 영, 삼 and 육 in a consonant, 일, 칠 and 팔 in ㄹ, 이, 사, 오 and 구 in a vowel.
FinalSound DigitName(char32_t digit) {
    switch (digit) {
        case U'0':
        case U'3':
        case U'6': return Consonant;
        case U'1':
        case U'7':
        case U'8': return Rieul;
        default: return Vowel;
    }
}

/// How a capital's name ends: 엘 and 알 in ㄹ, 엠 and 엔 in a consonant, every other (에이, 비, 씨, ...) in a vowel.
FinalSound LetterName(char32_t capital) {
    switch (capital) {
        case U'L':
        case U'R': return Rieul;
        case U'M':
        case U'N': return Consonant;
        default: return Vowel;
    }
}

// The unit that a number ends in when its last non-zero digit is in a higher group of four: 만 억 조 경 해.
constexpr std::array<FinalSound, 5> GroupUnits{Consonant, Consonant, Vowel, Consonant, Vowel};

/// A number ends in its last digit's name, or in the unit of its last non-zero place: 20 is 이십, 300 삼백, 1,000
/// 천, 20,000 이만. After a decimal point the digits are read one by one.
FinalSound ReadNumber(std::u32string_view number) {
    if (number.find(U'.') != number.npos) return DigitName(number.back());
    const size_t lastNonZero = number.find_last_not_of(U"0,");
    if (lastNonZero == number.npos) return Consonant;
    const size_t zeros = std::count(number.begin() + lastNonZero, number.end(), U'0');
    if (zeros >= 4) return zeros / 4 <= GroupUnits.size() ? GroupUnits[zeros / 4 - 1] : Unknown;
    // 십, 백 and 천 all end in a consonant.
    return zeros == 0 ? DigitName(number[lastNonZero]) : Consonant;
}

bool IsEnglishVowel(char32_t c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

/// A Latin word as it is usually said in Korean: 게임, 클럽 and 록 end in a consonant, 쿨 and 스타일 in ㄹ, 스타 and
/// 누보 in a vowel. Capitals and single letters are spelled out instead.
FinalSound ReadLatin(std::u32string_view word) {
    const bool spelled = word.size() == 1 || word.find_first_of(U"abcdefghijklmnopqrstuvwxyz") == word.npos;
    if (spelled) return LetterName(IsUpper(word.back()) ? word.back() : word.back() - (U'a' - U'A'));
    std::u32string lower(word);
    for (char32_t& c : lower) c = IsUpper(c) ? c + (U'a' - U'A') : c;
    const auto ends = [&lower](std::u32string_view end) { return lower.ends_with(end); };
    const auto at = [&lower](size_t fromEnd) {
        return fromEnd < lower.size() ? lower[lower.size() - 1 - fromEnd] : U'\0';
    };
    if (ends(U"l") || ends(U"le")) return Rieul;
    if (ends(U"m") || ends(U"n") || ends(U"ng") || ends(U"me") || ends(U"ne") || ends(U"ck")) return Consonant;
    const char32_t last = at(0);
    if ((last == 'k' || last == 'c') && IsEnglishVowel(at(1))) return Consonant;
    const bool shortVowel = IsEnglishVowel(at(1)) && !IsEnglishVowel(at(2));
    if ((last == 'p' || last == 'b' || last == 't' || last == 'g') && shortVowel) return Consonant;
    return Vowel;
}

FinalSound ReadCharacter(char32_t c) {
    if (c >= 0xAC00 && c <= 0xD7A3) {
        const int final = (c - 0xAC00) % 28;
        return final == 0 ? Vowel : final == 8 ? Rieul : Consonant;
    }
    // The letters of the alphabet by their names: ㄱ is 기역, ㄹ 리을, ㅏ 아.
    if (c >= 0x3131 && c <= 0x314E) return c == 0x3139 ? Rieul : Consonant;
    if (c >= 0x314F && c <= 0x3163) return Vowel;
    // Kana end in a vowel, but for ん (ㄴ) and the small つ (ㅅ).
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC) {
        return c == 0x3093 || c == 0x30F3 || c == 0x3063 || c == 0x30C3 ? Consonant : Vowel;
    }
    return Unknown;
}

struct Particle {
    std::string afterConsonant;
    std::string afterVowel;
    /// 으로 is 로 after ㄹ as after a vowel.
    bool rieulIsVowel = false;
};

/// After a vowel 이 falls away, and with the vowel after it makes one syllable: 이나 나, 이었 였, 이에요 예요.
std::string WithoutI(std::string_view rest) {
    for (const auto& [joined, contracted] : {std::pair{"어", "여"}, std::pair{"었", "였"}, std::pair{"에", "예"}}) {
        if (rest.starts_with(joined)) return contracted + std::string(rest.substr(std::string_view(joined).size()));
    }
    return std::string(rest);
}

std::optional<Particle> Find(std::string_view written) {
    static const std::array<std::pair<std::string_view, std::string_view>, 7> pairs{
        {{"을", "를"}, {"이", "가"}, {"은", "는"}, {"과", "와"}, {"아", "야"}, {"이여", "여"}, {"이에요", "예요"}}};
    for (const auto& [consonant, vowel] : pairs) {
        if (written == consonant || written == vowel) return Particle{std::string(consonant), std::string(vowel)};
    }
    for (const std::string_view ro : {"으로", "로"}) {
        if (written.starts_with(ro)) {
            const std::string rest(written.substr(ro.size()));
            return Particle{"으로" + rest, "로" + rest, true};
        }
    }
    constexpr std::string_view i = "이";
    if (written.starts_with(i) && written.size() > i.size()) {
        return Particle{std::string(written), WithoutI(written.substr(i.size()))};
    }
    return std::nullopt;
}

/// Both forms, for a word that cannot be read: 을(를), (으)로, (이)나.
std::string BothForms(const Particle& particle) {
    for (const std::string_view dropped : {"으", "이"}) {
        if (particle.afterConsonant == std::string(dropped) + particle.afterVowel) {
            return "(" + std::string(dropped) + ")" + particle.afterVowel;
        }
    }
    return particle.afterConsonant + "(" + particle.afterVowel + ")";
}

}

FinalSound FinalSoundOf(std::string_view text) {
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& c : characters) c = Narrow(c);
    std::u32string_view rest = characters;
    while (!rest.empty()) {
        const char32_t c = rest.back();
        if (c == U'>') {
            const size_t open = rest.rfind(U'<');
            const bool tag = open != rest.npos && IsTag(rest.substr(open + 1, rest.size() - open - 2));
            rest = rest.substr(0, tag ? open : rest.size() - 1);
            continue;
        }
        // 퍼센트
        if (c == U'%') return Vowel;
        if (IsWhiteSpace(c) || IsPassedOver(c)) {
            rest.remove_suffix(1);
            continue;
        }
        if (IsDigit(c)) {
            const size_t start = rest.find_last_not_of(U"0123456789,.");
            return ReadNumber(rest.substr(start == rest.npos ? 0 : start + 1));
        }
        if (IsLatin(c)) {
            size_t start = rest.size();
            while (start > 0 && IsLatin(rest[start - 1])) --start;
            return ReadLatin(rest.substr(start));
        }
        return ReadCharacter(c);
    }
    return Unknown;
}

std::optional<std::string> ParticleAfter(std::string_view text, std::string_view written) {
    const std::optional<Particle> particle = Find(written);
    if (!particle) return std::nullopt;
    switch (FinalSoundOf(text)) {
        case Consonant: return particle->afterConsonant;
        case Rieul: return particle->rieulIsVowel ? particle->afterVowel : particle->afterConsonant;
        case Vowel: return particle->afterVowel;
        case Unknown: break;
    }
    return BothForms(*particle);
}
