/*
 * Covers the JSON type, its strict and lenient readers, and the records that map JSON members to
 * fields. Text is parsed to a Json, which As turns into numbers, lists or records; writing goes
 * the other way and keeps the order of members. A record lists its fields once with a macro, and
 * that list serves both directions. Much of the testing is about refusal: a value that does not
 * fit must throw, not turn into a similar one.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "runtime/format.h"
#include "runtime/json/no_error_settings.h"
#include "runtime/json/record.h"
#include "runtime/ordered_map.h"
#include "tests/support/cpu_time.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Grade { None = -1, Member, Master };

template <class Key>
struct Row : Record {
    // Listed twice below: read under "c" or "code", but written only as "c".
    Key code{};

    RECORD(Record, FIELD(code, "c"), FIELD_ALIAS(code, "code"))
};

// A field without a key of its own goes by its name, so grade stays "grade" while count becomes
// "n". The defaults of -1 make it visible when a member was absent.
struct Box : Row<int64_t> {
    int32_t count = -1;
    Grade grade = Grade::None;
    std::optional<float> weight;
    List<Ref<Box>> inner;
    OrderedMap<int64_t, std::string> labels;
    Json extra;

    RECORD(Row, FIELD(count, "n"), FIELD(grade), FIELD_UNLESS_NULL(weight, "w"), FIELD(inner), FIELD(labels),
           FIELD(extra))
};

TEST(Json, KeepsOrderIntegersAndWholeFloats) {
    const std::string text = R"({"z":9223372036854775807,"a":[1.0,-2,true,null],"한":"\"글\n"})";
    // The text must come back unchanged: the largest 64-bit integer loses no digit, which a double
    // could not manage, and 1.0 does not shrink to 1.
    EXPECT_EQ(Json::Parse(text).ToString(), text);
    // The second "b" replaces the value but keeps the first place, and an enumeration is written
    // as its number.
    EXPECT_EQ(
        Json::Object({{"b", 0.1f}, {"a", Json::Array({Grade::Master, List<int>{2}, "x"})}, {"b", 2.0}}).ToString(),
        R"({"b":2.0,"a":[1,[2],"x"]})");
    // JSON has no NaN, so null stands in for it, and a byte that is not valid UTF-8 becomes the
    // replacement character.
    EXPECT_EQ(Json::Array({0.1f, NAN, "\xff"}).ToString(), "[0.1,null,\"\uFFFD\"]");
    EXPECT_EQ(Json::Array({Json::Array()}).ToString(), "[[]]");
}

TEST(Json, TypedReadsConvertOrThrow) {
    const Json json = Json::Parse(R"({"text":"12","big":4294967296,"real":2.5,"none":null})");
    EXPECT_EQ(json["text"].As<int32_t>(), 12);
    EXPECT_EQ(json["big"].As<std::string>(), "4294967296");
    // A null member counts as absent here and gives the fallback.
    EXPECT_EQ(json.Get("none", 5), 5);
    // Looking inside a missing member gives another empty value, so a chain of keys needs no
    // checks between them.
    EXPECT_EQ(json["missing"]["deeper"].As<std::optional<int>>(), std::nullopt);
    // 4294967296 is 2^32, one more than 32 bits can hold.
    EXPECT_THROW(json["big"].As<int32_t>(), JsonException);
    EXPECT_THROW(json["none"].As<double>(), JsonException);
    EXPECT_THROW(json.As<List<int>>(), JsonException);
    EXPECT_THROW(Json::Array()[0], JsonException);
}

// A number read where a whole one belongs is that number or nothing: rounding a fraction would give one that the
// writer never meant, as a tutorial mask of 134217727.5 would turn into bit 27.
TEST(Json, AWholeNumberIsReadExactlyAndAFractionIsNone) {
    const struct {
        const char* text;
        std::optional<int64_t> read;
    } cases[] = {
        {"7", 7},       {"2.0", 2},           {"1e2", 100},       {"-0.0", 0},
        {"-3.0", -3},   {"2.5", std::nullopt}, {"-0.5", std::nullopt}, {"134217727.5", std::nullopt},
        {"1e-300", std::nullopt}, {"\"4\"", 4},
    };
    for (const auto& [text, read] : cases) {
        const Json json = Json::Parse(text);
        if (read) {
            EXPECT_EQ(json.As<int64_t>(), *read) << text;
            // Both widths are read because each must refuse a fraction, and the whole numbers here
            // fit either.
            EXPECT_EQ(json.As<int32_t>(), *read) << text;
        } else {
            EXPECT_THROW(json.As<int64_t>(), JsonException) << text;
            EXPECT_THROW(json.As<int32_t>(), JsonException) << text;
        }
    }
}

TEST(Json, OnlyTheLenientReaderTakesLooseText) {
    // The string holds a comma before a bracket and two slashes, which the lenient reader must
    // keep, while it drops the same signs outside.
    const std::string loose = "[{\"t\": \"a,]\n\\\"//b\",}, // note\n /* , */ ]";
    EXPECT_EQ(Json::ParseLenient(loose).ToString(), R"([{"t":"a,]\n\"//b"}])");
    // The strict reader refuses them all. The 100,000 open brackets must end as a plain failure,
    // not use up the stack.
    for (const std::string& bad : {loose, std::string(), std::string("{} x"), std::string(100'000, '[')}) {
        EXPECT_FALSE(Json::TryParse(bad));
    }
    // The text ends right after a backslash, where the reader must not look for the escaped
    // character.
    EXPECT_THROW(Json::ParseLenient("[\"open\\"), JsonException);
}

TEST(Json, AnObjectOfManyKeysParsesAtOnceAndARepeatedKeyKeepsTheFirstPlaceAndTheLastValue) {
    // A reply from a hostile server: reading it must not take longer with every key than with the one before.
    std::string many = "{";
    for (int key = 0; key < 100'000; ++key) many += Format("\"k{0}\":{0},", key);
    // Repeats the first key at the very end, so 100,001 members are written and 100,000 remain.
    many += "\"k0\":-1}";
    // Processor time, not the clock, so that a busy machine does not fail the test.
    const auto start = ProcessCpuTime();
    const Json json = Json::Parse(many);
    EXPECT_LT(ProcessCpuTime() - start, std::chrono::seconds(5));
    ASSERT_EQ(json.Count(), 100'000);
    EXPECT_EQ(json.Members().front().key, "k0");
    EXPECT_EQ(json["k0"].As<int>(), -1);
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":{"a":2},"a":3})").ToString(), R"({"a":3,"b":{"a":2}})");
    // Where that would hide a fault, the strict reader refuses it, at any depth; the same key in two objects is no
    // repetition.
    EXPECT_EQ(Json::ParseUniqueKeys(R"({"a":1,"b":{"a":2}})").ToString(), R"({"a":1,"b":{"a":2}})");
    // The second text repeats a key with the same value and is refused too; in the third, only the
    // repetition inside one object counts.
    for (const char* text : {R"({"a":1,"b":2,"a":3})", R"({"b":{"a":2,"a":2}})", R"([{"a":1},{"a":1,"a":1}])"}) {
        EXPECT_THROW(Json::ParseUniqueKeys(text), JsonException) << text;
    }
}

TEST(Record, ReadsAndWritesByKey) {
    // Both names of code are present and the later one wins, giving 2. The unknown member is
    // passed over, and the missing count keeps its default.
    const auto box = Json::Parse(R"({"c":1,"code":2,"unknown":0,"grade":1,"labels":{"7":"x"},"extra":[{}],
                                     "inner":[{"n":"3","w":0.5},null]})")
                         .As<Ref<Box>>();
    EXPECT_EQ(box->code, 2);
    EXPECT_EQ(box->count, -1);
    EXPECT_EQ(box->inner[0]->weight, 0.5f);
    EXPECT_FALSE(box->inner[1]);
    box->inner.RemoveAt(0);
    // The fields of the base come first. The empty weight is left out, while the null inside the
    // list stays.
    EXPECT_EQ(Json(box).ToString(), R"({"c":2,"n":-1,"grade":1,"inner":[null],"labels":{"7":"x"},"extra":[{}]})");
}

TEST(Record, ReadsSourcesByFieldNameAndSaysWhereTheyAreWrong) {
    // By field name, "count" is the key and "n" is not, names of enumeration values are accepted,
    // and an unknown member is an error instead of being skipped.
    const auto read = [](const char* text) { return Json::Parse(text).As<Ref<Box>>(JsonNaming::FieldNames); };
    EXPECT_EQ(read(R"({"inner":[{"count":4,"grade":"Master"}]})")->inner[0]->grade, Grade::Master);
    // The path in the message counts list items from 0, so the second box is inner/1.
    EXPECT_THAT([&] { read(R"({"inner":[{},{"n":4}]})"); },
                ThrowsMessage<JsonException>(HasSubstr("At inner/1/n: Box has no such field")));
    EXPECT_THROW(read(R"({"grade":"King"})"), JsonException);
    EXPECT_THROW(read(R"({"count":null})"), JsonException);
}

TEST(Record, AnObjectWithoutARequiredMemberIsNoSuchRecord) {
    struct Owned : Record {
        int64_t id = 0;
        int32_t level = 1;

        // The alias satisfies the requirement as well, but writing uses "id".
        RECORD(Record, FIELD_REQUIRED(id), FIELD_ALIAS(id, "objectId"), FIELD(level))
    };
    EXPECT_EQ(Json::Parse(R"({"id":7})").As<Ref<Owned>>()->level, 1);
    EXPECT_EQ(Json::Parse(R"({"objectId":7,"level":3})").As<Ref<Owned>>()->id, 7);
    EXPECT_EQ(Json(Json::Parse(R"({"id":7})").As<Ref<Owned>>()).ToString(), R"({"id":7,"level":1})");
    // Keys are matched with their case, so "ID" does not count as id.
    for (const char* text : {"{}", R"({"level":3})", R"({"ID":7})"}) {
        EXPECT_THAT([&] { Json::Parse(text).As<Ref<Owned>>(); },
                    ThrowsMessage<JsonException>(HasSubstr("Owned lacks its id")))
            << text;
    }
    // At any depth, and read by field name too.
    EXPECT_THROW(Json::Parse(R"([{"id":1},{"level":2}])").As<List<Ref<Owned>>>(), JsonException);
    EXPECT_THROW(Json::Parse(R"({"level":2})").As<Ref<Owned>>(JsonNaming::FieldNames), JsonException);
}

TEST(Record, TextSkipsAFieldThatCannotBeWritten) {
    struct Wide : Record {
        // Above the largest signed 64-bit integer, which is what makes this field impossible to
        // write.
        uint64_t tooBig = UINT64_MAX;
        bool fine = true;

        RECORD(Record, FIELD(tooBig), FIELD(fine))
    } record;
    EXPECT_THROW(record.ToJson(), JsonException);
    // ToJson throws for the whole record, whereas ToString leaves out the bad field and keeps the
    // rest.
    EXPECT_EQ(record.ToString(), "{\n  \"fine\": true\n}");
    // The error that ToString passed over is not lost: it is kept here.
    EXPECT_TRUE(NoErrorSettings::LastError());
}

}
