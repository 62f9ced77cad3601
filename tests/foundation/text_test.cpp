/*
 * Checks the text helpers: number and date formats, JSON layout, keyword conditions, addresses,
 * versions, Roman numerals, scripts and CSV. They are tested as plain functions from input to
 * output, so no engine fixture is needed. Many cases are damaged or unusual texts, because the
 * helpers differ in how they answer them: some throw, some fall back to a default and some skip
 * what they cannot read.
 */
#include <gtest/gtest.h>

#include "foundation/text/csv_to_json.h"
#include "foundation/text/make_file_uri.h"
#include "foundation/text/roman_numerals.h"
#include "foundation/text/simple_script_parser.h"
#include "foundation/text/string_cond.h"
#include "foundation/text/string_extension.h"
#include "foundation/text/uri_query.h"
#include "foundation/text/version_parser.h"
#include "foundation/text/worldwide.h"
#include "runtime/json/json.h"

namespace {

using namespace Extension;
using namespace Extension::StringExtension;
using namespace ReadWriteCsv::ReadWriteCsvExtension;
using Columns = List<CsvToJsonParseInfo>;
using enum CsvToJsonParseInfo::TYPE;

TEST(StringExtension, WritesNumbers) {
    EXPECT_EQ(ToCommaSeparatedStringI(-1234567, 4), "-1,234,567");
    EXPECT_EQ(ToCommaSeparatedStringF(12.3456f, 3, 3, true), "12.346");
    EXPECT_EQ(ToCommaSeparatedStringR(1200, 3, 3, false), "1,200");
    // The width counts digits only; the sign comes on top.
    EXPECT_EQ(ToZeroFilledString(-42, 5), "-00042");
    EXPECT_EQ(ToLong(ToZeroFilledString(-5, 4, 12), 2), -5);
    EXPECT_EQ(ToLong("abc"), 0);
    // Six digits do not fit into a width of three.
    EXPECT_THROW(ToZeroFilledString(123456, 3, std::nullopt, true), ArgumentOutOfRangeException);
}

TEST(StringExtension, LaysOutJsonEvenWhenItIsDamaged) {
    // The key holds an escaped quote, a comma and a colon, which must not end the string or break
    // the line. The value is an escaped backslash, after which the quote does close.
    EXPECT_EQ(FormatJson(R"({"a\",:":[1,"\\"]})", 2), "{\n  \"a\\\",:\": [\n    1,\n    \"\\\\\"\n  ]\n}");
    // Surplus closing brackets do not push the depth below zero, so the bracket that opens
    // afterwards indents by one normal level.
    EXPECT_EQ(FormatJson("]][1", 2), "\n]\n][\n  1");
}

TEST(StringExtension, ChecksAndSplitsTexts) {
    // The day is not compared with the length of the month, so 31 passes for February.
    EXPECT_EQ(ToYYYY_MM_DD("2024.02.31").ToString(), "2024.02.31");
    for (const char* bad : {"2024.13.01", "2024-01-01", "2024.1.01", "2024.00.10", "2024.01.01\n"}) {
        EXPECT_EQ(ToYYYY_MM_DD(bad).ToString(), YYYY_MM_DD::DefaultText);
    }
    // An address inside a longer text is enough, but capital letters are not accepted.
    EXPECT_TRUE(IsValidEmail("to a.b@c.de today"));
    EXPECT_FALSE(IsValidEmail("A.B@C.DE"));
    EXPECT_EQ(GetUnicodeString("A가"), "\\u0041\\uac00");
    try {
        ToArray<int>("1;x;3", Worldwide::ParseInt32, ";");
        // Reached only if ToArray returns without throwing.
        FAIL();
    } catch (const ToArrayFailedException& failure) {
        EXPECT_EQ(failure.Index(), 1);
        // The parser's own exception is kept inside, next to the index of the part that failed.
        EXPECT_THROW(std::rethrow_exception(failure.Except()), FormatException);
    }
}

TEST(Worldwide, ReadsEveryStyle) {
    // Brackets and a trailing minus both mean negative, a currency sign is skipped, and a fraction
    // or exponent is fine if the result is whole: 1500e-2 = 15.
    const std::pair<const char*, int> cases[] = {{" (1,234) ", -1234}, {"1e3", 1000}, {"12-", -12},
                                                 {"¤007.00", 7},       {"-0", 0},     {"1500e-2", 15}};
    for (const auto& [text, value] : cases) EXPECT_EQ(Worldwide::ParseInt32(text), value) << text;
    // A number that is well formed but not whole, such as 1.5, counts as overflow and not as a
    // format error.
    for (const char* text : {"1.5", "3e9", "1e999999"}) EXPECT_THROW(Worldwide::ParseInt32(text), OverflowException);
    for (const char* text : {"", "-", "(1", "-1-", "7a", "NaN"})
        EXPECT_THROW(Worldwide::ParseInt32(text), FormatException);
    // A detour through double would miss this value, which double cannot hold exactly.
    EXPECT_EQ(Worldwide::ParseInt64("9,223,372,036,854,775,807"), INT64_MAX);
    // Group separators are dropped wherever they stand, without a check for groups of three.
    EXPECT_EQ(Worldwide::ParseDouble("1,5.25"), 15.25);
}

TEST(StringCond, CombinesKeywords) {
    using Keyword = StringCond::Keyword;
    const List<Keyword> keywords{{"ab", Keyword::Cond::Prefix}, {"yz", Keyword::Cond::Suffix}};
    StringCond cond{List<StringCond::Chunk>{{keywords, StringCond::Chunk::Operator::Or}}};
    EXPECT_TRUE(cond.Evaluate("xyz"));
    EXPECT_FALSE(cond.Evaluate("b"));
    // Chunks must all hold: "xyz" passes the first by its suffix but is refused by the excluded
    // "x", while "abc" passes both.
    cond.chunks->Add({List<Keyword>{{"x", Keyword::Cond::Exclude}}});
    EXPECT_FALSE(cond.Evaluate("xyz"));
    EXPECT_TRUE(cond.Evaluate("abc"));
    EXPECT_EQ(cond.chunks->Last().ToString(), R"({"keywords": [{"value": "x", "cond": "Exclude"}], "oper": "And"})");
    // A condition without chunks matches nothing.
    EXPECT_FALSE(StringCond().Evaluate("abc"));
}

TEST(UriQuery, HasAPlainAndADecodingForm) {
    const char* uri = R"(a/b?x="1"&y=b=c&z=a%20b+&flag)";
    EXPECT_EQ(UriQuery::Parse(uri).headText, "a/b");
    // The plain form strips quotes and leaves %20 as it is. It drops y, whose value holds another
    // equals sign, and flag, which has none.
    EXPECT_EQ(UriQuery::ExtractKeyValues(uri), (UriQuery::KeyValues{{"x", "1"}, {"z", "a%20b+"}}));
    // The decoding form keeps y and turns %20 into a space, but a plus stays a plus.
    EXPECT_EQ(UriQuery::Parse(uri, false).keyValues, (UriQuery::KeyValues{{"x", "1"}, {"y", "b=c"}, {"z", "a b+"}}));
    EXPECT_THROW(UriQuery::Parse("?a=1&a=2"), ArgumentException);
}

TEST(MakeFileUri, ConvertsBetweenPathsAndAddresses) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"data/a", "file:///data/a", "/data/a"},
        {"/data/a", "file:///data/a", "/data/a"},
        {"", "file:///", "/"},
        {"/sd/C:/x", "file:///C:/x", "C:/x"},
        {"FILE://x", "FILE://x", "x"},
        {"Jar:x", "Jar:x", "Jar:x"},
    };
    for (const auto& [text, uri, path] : cases) {
        EXPECT_EQ(MakeFileUri::Rebuild(text), uri);
        // The extra text is appended to the path, also where the address had no file scheme to
        // remove.
        EXPECT_EQ(MakeFileUri::ExtractPath(uri, {".ver"}), std::string(path) + ".ver");
    }
    EXPECT_FALSE(MakeFileUri::IsUrl("tenletters://x"));
}

TEST(VersionParser, IsPositiveWhenTheRightIsNewer) {
    // Parts are compared as numbers: 2 is less than 10, although "2" sorts after "10" as text.
    EXPECT_EQ(VersionParser::Compare("1.2", "1.10"), 1);
    EXPECT_EQ(VersionParser::Compare("2.0", "1.9.9"), -1);
    // Missing and unreadable parts count as 0.
    EXPECT_EQ(VersionParser::Compare("", "0.x.0"), 0);
    // An index beyond the end gives the last part, whereas a negative one gives 0.
    EXPECT_EQ(VersionParser::ParseAt("1.2.3", 5), 3);
    EXPECT_EQ(VersionParser::ParseAt("1.2.3", -1), 0);
}

TEST(RomanNumerals, RoundTrip) {
    // Thousands are written in brackets: 12 is XII, and the remaining 994 is CMXCIV.
    EXPECT_EQ(RomanNumerals::ToString(12994), "(XII)CMXCIV");
    // The odd step changes the thousands and the lower digits together, and 0 is covered as well.
    for (int value = 0; value < 4'000'000; value += 1999) {
        ASSERT_EQ(RomanNumerals::ToInt(RomanNumerals::ToString(value)), value);
    }
    // Case does not matter and the unknown letter A is skipped, which leaves X and IX.
    EXPECT_EQ(RomanNumerals::ToInt("xAix"), 19);
    EXPECT_THROW(RomanNumerals::ToString(4'000'000), ArgumentOutOfRangeException);
    EXPECT_THROW(RomanNumerals::ToInt("(IV"), ArgumentOutOfRangeException);
}

TEST(SimpleScriptParser, TrimsOnlyTheEndsOfALine) {
    // The empty line and the line without a separator give no record. The space before the
    // separator is kept, and so is a carriage return at the end.
    const auto records = SimpleScriptParser::Parse(" key == value \n\nplain\nb==2\r", "==");
    ASSERT_EQ(records.Count(), 2);
    EXPECT_EQ(records[0].keyword, "key ");
    EXPECT_EQ(records[0].value, "= value");
    EXPECT_EQ(records[1].value, "=2\r");
}

TEST(CsvToJson, ReadsQuotedFieldsAndStopsAtAnEmptyLine) {
    const std::string json =
        CsvToJson("id,x,y,z\r\n0,\"a,\"\"\r\nb\"junk,,c\n0,d,e,\n\n0,f,g,h", std::nullopt, false, 0, 1);
    // The text has to be read leniently, since the converter leaves a comma after the last item.
    EXPECT_EQ(Json::ParseLenient(json).ToString(), R"([{"x":"a,\"\nb","z":"c"},{"x":"d","y":"e"}])");
    EXPECT_THROW(CsvToJson("x\n\"open"), Exception);
    // A row must have as many fields as the title line, here two.
    EXPECT_THROW(CsvToJson("x,y\n1"), Exception);
}

TEST(CsvToJson, NestsAndIndents) {
    const Columns nested{{"n", Plain}, {"list", ArrayOpen}, {"", Plain}, {"", Plain}, {"", ArrayClose}};
    // ArrayOpen and ArrayClose take no field, so three values fill five columns. The 1 skips the
    // title line.
    EXPECT_EQ(CsvToJson("title\n7,1,2", nested, false, 1), R"([{"n": 7,"list": [1,2,],},])");
    EXPECT_EQ(CsvToJson("1,A", Columns{{"c", Plain}, {"t", String}}, true),
              "[\n    {\n        \"c\": 1,\n        \"t\": \"A\",\n    },\n]\n");
}

}
