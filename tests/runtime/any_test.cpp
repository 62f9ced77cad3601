/*
 * Tests the lookup of enumeration names and the Any box that holds a value of whatever type. As
 * converts where the value allows it and throws otherwise, while Is asks only for the type that
 * was put in.
 */
#include "runtime/any.h"

#include <gtest/gtest.h>

namespace {

// The gap between 0 and 7 leaves values without a name, such as the 3 tested below.
enum class Suit { None = -1, Hearts, Spades = 7 };
// Written to strain the macro: a digit separator, an expression, two names for one value and a
// trailing comma.
NUVO_ENUM(Code, Refused = -10'001, Later, Mask = 0x10 | 1 << 8, Alias = Refused, )

template <class, class>
struct Outer {
    enum class Mode : uint8_t { Off, On };
    NUVO_NESTED_ENUM(Wide, Far = 5000)
};

struct Animal : Object {};
struct Cat : Animal {};
struct Dog : Animal {};

TEST(EnumNames, GoBothWays) {
    using Nested = Outer<int, Suit>;
    EXPECT_EQ(EnumValues<Suit>(), (List<Suit>{Suit::None, Suit::Hearts, Suit::Spades}));
    EXPECT_EQ(EnumName(Suit::None), "None");
    // A value without a name gives its number.
    EXPECT_EQ(EnumName(Suit{3}), "3");
    EXPECT_EQ(EnumName(Nested::Mode::On), "On");
    EXPECT_EQ(EnumName(Nested::Wide::Far), "Far");
    // Alias is listed although it equals Refused, so names and not distinct values are counted.
    EXPECT_EQ(EnumValues<Code>(), (List<Code>{Code::Refused, Code::Later, Code::Mask, Code::Alias}));
    EXPECT_EQ(ParseEnum<Suit>("spades", true), Suit::Spades);
    EXPECT_EQ(ParseEnum<Suit>("spades"), std::nullopt);
}

TEST(Any, ConvertsBetweenIntegersAndEnumerationsWhenTheValueFits) {
    EXPECT_EQ(Any(7).As<Suit>(), Suit::Spades);
    EXPECT_EQ(Any(Suit::None).As<int64_t>(), -1);
    // 2^40 does not fit into 32 bits and must throw, not be cut off.
    EXPECT_THROW(Any(int64_t{1} << 40).As<int32_t>(), InvalidCastException);
    EXPECT_TRUE(Any(7).Is<int32_t>());
    // Is does not convert: 7 was stored as int32_t, although As<int64_t> could read it.
    EXPECT_FALSE(Any(7).Is<int64_t>());
    EXPECT_FALSE(Any(Suit::Spades).Is<int32_t>());
}

TEST(Any, CastsObjectsAndReadsNothingAsAnEmptyRef) {
    const Any cat = Ref<Animal>(MakeRef<Cat>());
    EXPECT_TRUE(cat.As<Handle<Cat>>());
    EXPECT_TRUE(cat.Is<Ref<Animal>>());
    EXPECT_THROW(cat.As<Ref<Dog>>(), InvalidCastException);
    // Nothing reads as an empty reference but not as a number, which throws below.
    EXPECT_FALSE(Any().As<Ref<Dog>>());
    EXPECT_FALSE(Any(Ref<Cat>()).HasValue());
}

TEST(Any, OtherMismatchesThrow) {
    EXPECT_THROW(Any().As<int>(), InvalidCastException);
    EXPECT_THROW(Any("1").As<int>(), InvalidCastException);
    EXPECT_THROW(Any(1).As<bool>(), InvalidCastException);
    EXPECT_THROW(Any(1).As<Ref<Cat>>(), InvalidCastException);
    // Lists are not converted item by item; only the exact list type matches.
    EXPECT_THROW(Any(List<int>{1}).As<List<float>>(), InvalidCastException);
    EXPECT_EQ(Any(List<int>{1}).As<List<int>>(), List<int>{1});
}

TEST(Any, HasATextForm) {
    const List<Any> values = {nullptr, true, Suit::Spades, -5, 0.1f, "text"};
    EXPECT_EQ(values.Map([](const Any& value) { return value.ToString(); }),
              (List<std::string>{"", "True", "Spades", "-5", "0.1", "text"}));
}

}
