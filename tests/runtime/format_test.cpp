/*
 * Tests how values become text, both as items of a format string and alone by a number pattern.
 * Format picks an argument by its index, then applies the width and the pattern of the item; a
 * malformed item throws.
 */
#include "runtime/format.h"

#include <gtest/gtest.h>

#include "runtime/any.h"
#include "runtime/time/date_time.h"

namespace {

enum class Fruit { Apple, Pear = 7 };

struct Named : Object {
    std::string ToString() const override { return "Nuvo"; }
};

TEST(Format, FillsItemsOfEveryKind) {
    const char* noText = nullptr;
    // Doubled braces give one literal brace, so "{{{1}" is a brace followed by item 1.
    EXPECT_EQ(Format("{{{1}:{0}}} {1}", "a", 2), "{2:a} 2");
    // A positive width pads on the left, a negative one on the right. The Korean letter counts as
    // one character, not by its bytes, and a width of 1 does not cut "012".
    EXPECT_EQ(Format("[{0,4}|{1,-3}|{0,1:D3}]", 12, "가"), "[  12|가  |012]");
    EXPECT_EQ(Format("{0} {0:D2} {1} {2}", Fruit::Pear, true, 'c'), "Pear 07 True c");
    // A null reference, a null text and an empty optional all give nothing.
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4:N0}", MakeRef<Named>(), Ref<Named>(), noText, std::optional<int>(),
                     std::optional(1000)),
              "Nuvo||||1,000");
    EXPECT_EQ(Format("{0} {1}", IOException("full"), std::filesystem::path("a/b")), "IOException: full a/b");
    EXPECT_EQ(Format("{0:h:mm}", DateTime(2024, 3, 15, 13, 5)), "1:05");
    // A single List<Any> supplies the items itself; it is not item 0.
    EXPECT_EQ(Format("{0:N0} {1:0.#} {2} {3:yyyy}{4}", List<Any>{1234, 0.25f, Fruit::Pear, DateTime(2024, 1, 1), {}}),
              "1,234 0.3 Pear 2024");
    EXPECT_EQ(JoinValues(", ", List<int>{1, 2}), "1, 2");
}

TEST(Format, RefusesWhatIsMalformed) {
    // The only argument is a real, so {1} has nothing to show and D, meant for integers, is
    // refused.
    for (const char* format : {"{", "}", "{0", "{}", "{1}", "{-1}", "{a}", "{0,x}", "{0,99999999}", "{0:Q}", "{0:D}"}) {
        EXPECT_THROW(Format(format, 1.5), FormatException) << format;
    }
}

TEST(Format, WritesIntegersByPattern) {
    const std::tuple<int32_t, const char*, const char*> cases[] = {
        {-1234567, "N0", "-1,234,567"},
        {5, "N2", "5.00"},
        {-42, "D4", "-0042"},
        {255, "X2", "FF"},
        {-1, "x4", "ffffffff"},
        {0, "#,##0", "0"},
        {1000, "#,0", "1,000"},
        {7, "00", "07"},
        {123, "00", "123"},
        {0, "#", ""},
        {3, "+#;-#;0", "+3"},
        {-30, "+#;-#;0", "-30"},
        {0, "+#;-#;0", "0"},
        {12, "'No.'0\\#", "No.12#"},
        {1200, "0.", "1200"},
    };
    for (const auto& [value, pattern, expected] : cases) EXPECT_EQ(ToText(value, pattern), expected) << pattern;
    // The magnitude is one more than INT64_MAX, so simply negating the value would overflow.
    EXPECT_EQ(ToText(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
}

// 2.675 is stored slightly below that value and must still give 2.68. A number that rounds to zero
// loses its sign and takes the zero section, as 0.2 does.
TEST(Format, RoundsRealsHalfAwayFromZero) {
    const std::tuple<double, const char*, const char*> cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {2.675, "N2", "2.68"},
        {0.05, "0.#", "0.1"},
        {0.004, "0.##", "0"},
        {-0.04, "0.#", "0"},
        {999.96, "#,##0.#", "1,000"},
        {0.5, "0.000000", "0.500000"},
        {0.256, "P", "25.60 %"},
        {0.256, "0%", "26%"},
        {0.1 + 0.2, "", "0.3"},
        {1e15, "", "1E+15"},
        {0.0001, "", "0.0001"},
        {-0.000012, "", "-1.2E-05"},
        {100, "", "100"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.2, "+#;-#;0", "0"},
        {NAN, "N0", "NaN"},
    };
    for (const auto& [value, pattern, expected] : cases) EXPECT_EQ(ToText(value, pattern), expected) << pattern;
    // A float is written with its own seven digits, not with those it would have as a double.
    EXPECT_EQ(ToText(1.0f / 3), "0.3333333");
    EXPECT_EQ(ToText(0.35f, "0.#"), "0.4");
}

}
