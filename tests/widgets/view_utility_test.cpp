/*
 * Checks the helpers that turn times, ranks and item types into locale ids with values, and the
 * one that swaps a view for a fresh prefab. Times are measured against a fixed moment passed in by
 * the caller, so the results do not depend on when the tests run. `Said` flattens an id and its
 * values into one string, which lets the tables compare both at once.
 */
#include "widgets/common/utility/view_utility.h"

#include "content/domain/code/locale_code.h"
#include "runtime/format.h"
#include "tests/widgets/widget_test.h"
#include "widgets/common/drag/range_slider.h"

namespace Program::View::Extensions {
namespace {

using namespace Model::Domain::Code::LocaleCode;

const DateTime Now = DateTime(2026, 3, 1, 12, 0, 0);

// Negative seconds give a moment before `Now`, used for expired times and for ages.
DateTime In(double seconds) { return Now.AddSeconds(seconds); }

/// The id and its values as text: "120001003 1 31".
std::string Said(const LocaleText& text) {
    // An empty text has to be told apart first, since its id would otherwise be printed like a
    // real one.
    if (text.empty) return "empty";
    std::string said = std::to_string(text.code);
    for (const Any& value : text.values) said += " " + Format("{0}", value);
    return said;
}

// The kinds of text round differently, and the tables pin that down. The shop adds a second: 90 s
// is 1 minute 30, shown as 1 31. Clothes take one off: 3 s shows 2, 2 s already counts as over,
// and 2 days 5 hours shows 2 4. The daily text adds a second too but keeps hours whole, so one
// second short of 30 hours shows 30 instead of a day and 6. The parcel box shows 59 s as it is and
// stops at 0.
TEST(ViewUtilityTest, TimesLeftShowMoreThanOneWholeUnitWithTheirOffsets) {
    struct Case {
        const char* what;
        LocaleText text;
        std::string expected;
    };
    const double hour = 3600, day = 86400;
    // Cases on either side of a unit's edge matter most, because that is where the id changes
    // along with the values. What happens after the end differs as well: the club and anvil texts
    // turn empty, while the ranking text has an id of its own.
    for (const Case& test : {
             Case{"shop 90 s", ViewUtility::LocaleTimeRemainShop(false, In(90), Now), "120001003 1 31"},
             Case{"shop 1 s", ViewUtility::LocaleTimeRemainShop(false, In(1), Now), "120001004 2"},
             Case{"shop past", ViewUtility::LocaleTimeRemainShop(false, In(-10), Now), "20002011"},
             Case{"clothes 3 s", ViewUtility::LocaleTimeRemainClothes(false, In(3), Now), "20002010 2"},
             Case{"clothes 2 s", ViewUtility::LocaleTimeRemainClothes(false, In(2), Now), "20002011"},
             Case{"clothes a day", ViewUtility::LocaleTimeRemainClothes(false, In(day + 1), Now), "20002008 0 0"},
             Case{"clothes 2 days", ViewUtility::LocaleTimeRemainClothes(false, In(2 * day + 5 * hour), Now),
                  "20002007 2 4"},
             Case{"mail 2 h", ViewUtility::LocaleTimeRemainMessenger(false, In(2 * hour), Now), "60000008 2 0"},
             Case{"club over", ViewUtility::LocaleTimeRemainCommunity(In(-5), Now), "empty"},
             Case{"ranking over", RankViewUtility::LocaleTimeRemainRanking(In(-5), Now), "20002011"},
             Case{"daily 30 h", ViewUtility::LocaleTimeRemainDaily(In(30 * hour - 1), Now), "120001101 30"},
             Case{"daily 59 s", ViewUtility::LocaleTimeRemainDaily(In(58), Now), "120001104 59"},
             Case{"anvil 59 s", RankViewUtility::LocaleTimeRemainOnTheAnvil(In(59), Now), "100000008 60"},
             Case{"anvil 61 s", RankViewUtility::LocaleTimeRemainOnTheAnvil(In(61), Now), "100000007 1 2"},
             Case{"anvil over", RankViewUtility::LocaleTimeRemainOnTheAnvil(In(0), Now), "empty"},
             Case{"box 59 s", ParcelBoxViewUtility::LocaleTimeRemainParcelBox(In(59), Now), "140002004 59"},
             Case{"box past", ParcelBoxViewUtility::LocaleTimeRemainParcelBox(In(-9), Now), "140002004 0"},
             Case{"box a day", ParcelBoxViewUtility::LocaleTimeRemainParcelBox(In(day), Now), "140002001 1 0"},
         }) {
        // The case's label is printed on failure, since the expected string alone does not tell
        // which helper was called.
        EXPECT_EQ(Said(test.text), test.expected) << test.what;
    }
    // The anvil's values are texts, the others numbers.
    EXPECT_TRUE(RankViewUtility::LocaleTimeRemainOnTheAnvil(In(59), Now).values[0].Is<std::string>());
    // Unlimited reads no clock, which is not even open here.
    EXPECT_EQ(Said(ViewUtility::LocaleTimeRemainShop(true, In(5))), "20002013");
}

// Given a plain number, the parcel box helper takes minutes: 1439 is 23 * 60 + 59 and shows 23 59,
// while 1440 becomes 1 day 0 hours. Ages drop the remainder, so 61 s ago is 1 minute, and a moment
// in the future gets the text without a value.
TEST(ViewUtilityTest, LockTimesAndAgesUseWholeMinutes) {
    struct Case {
        LocaleText text;
        std::string expected;
    };
    for (const Case& test : {
             Case{ParcelBoxViewUtility::LocaleTimeRemainParcelBox(1439), "140002002 23 59"},
             Case{ParcelBoxViewUtility::LocaleTimeRemainParcelBox(1440), "140002001 1 0"},
             Case{ParcelBoxViewUtility::LocaleTimeRemainParcelBox(59), "140002003 59 0"},
             Case{ParcelBoxViewUtility::LocaleTimeRemainParcelBox(0), "140002004 0"},
             Case{ParcelBoxViewUtility::LocaleRemainRewardCount(3), "60002502 3"},
             Case{ViewUtility::LocaleTimeAgo(In(-3 * 86400), Now), "100003104 3"},
             Case{ViewUtility::LocaleTimeAgo(In(-7200), Now), "100003103 2"},
             Case{ViewUtility::LocaleTimeAgo(In(-61), Now), "100003102 1"},
             Case{ViewUtility::LocaleTimeAgo(In(300), Now), "100003101"},
         }) {
        EXPECT_EQ(Said(test.text), test.expected);
    }
    EXPECT_TRUE(ViewUtility::IsExpiredTime(In(-1), Now));
    EXPECT_FALSE(ViewUtility::IsExpiredTime(In(1), Now));
    // What counts is the whole second, not the distance: 0.9 and 1.1 are 0.2 s apart but fall in
    // different seconds, while 0.1 and 0.9 share one.
    EXPECT_TRUE(ViewUtility::CompareSecond(In(0.9), In(1.1)));
    EXPECT_FALSE(ViewUtility::CompareSecond(In(0.1), In(0.9)));
}

TEST(ViewUtilityTest, RanksGiveTiersAndTexts) {
    struct Case {
        double rank;
        int tier;
    };
    // A rank of 1 or more is a place and one between 0 and 1 is a share of the field. Places 1 and
    // 100 give tier 6, but 150 gives 0; shares go down from 5 at 0.005 to 0 at 0.65. Zero and
    // below give 7.
    for (const Case& test : {Case{-1, 7}, Case{0, 7}, Case{1, 6}, Case{100, 6}, Case{150, 0}, Case{0.005, 5},
                             Case{0.01, 4}, Case{0.05, 4}, Case{0.07, 3}, Case{0.2, 2}, Case{0.5, 1}, Case{0.65, 0}, Case{0.9, 0}}) {
        EXPECT_EQ(RankViewUtility::GetCommunityTierByRank(test.rank), test.tier) << test.rank;
    }
    EXPECT_EQ(RankViewUtility::GetLocaleRank(0.0123).Render(), "상위 <size=120>1.2%</size>");
    // The share is capped, so 1.5 reads as 100% and not 150%.
    EXPECT_EQ(RankViewUtility::GetLocaleRankPercentage(1.5).Render(), "상위 <size=120>100%</size>");
    EXPECT_EQ(RankViewUtility::GetLocaleRank(7).Render(), "<size=130>7</size>위");
    // Two different ranks make a range with both values; equal ones use another id with a single
    // value.
    EXPECT_EQ(Said(RankViewUtility::GetLocaleRank(3, 5)), "80006003 3 5");
    EXPECT_EQ(Said(RankViewUtility::GetLocaleRank(3, 3)), "80006002 3");

    // As a label's data: the empty text hides it, a rendering callback writes the text, values become texts.
    EXPECT_TRUE(UILocale::Data::IsEmpty(RankViewUtility::LocaleTimeRemainOnTheAnvil(In(0), Now).ToData()));
    UILocale::Data top = RankViewUtility::GetLocaleRank(7).ToData();
    EXPECT_EQ(top.GetString(), "<size=130>7</size>위");
    const UILocale::Data shop = ViewUtility::LocaleTimeRemainShop(false, In(90), Now).ToData();
    EXPECT_TRUE(shop.format);
    EXPECT_EQ(shop.text.Code(), SHOP_TIME_REMAIN_LEVEL3);
    // Stops the test here if the count is wrong, as the next line indexes the second value.
    ASSERT_EQ(shop.values->Count(), 2);
    EXPECT_EQ((*shop.values)[1].Text(), "31");
    // Sprite indices do not simply follow the type: 0 and 3 map to themselves, 10 to 4 and 13 to
    // 7, and types without a sprite give -1.
    for (const auto& [type, index] : {std::pair{0, 0}, {3, 3}, {4, -1}, {10, 4}, {13, 7}, {100, -1}, {206, -1}})
        EXPECT_EQ(ViewUtility::GetEventBoxItemTypeToSpriteIndex(type), index) << type;
}

// Unlike the tests above, creating a prefab needs loaded nodes, hence the widget fixture.
class CreatePrefabTest : public ::Extension::Lumo3D::UI::WidgetTest {};

TEST_F(CreatePrefabTest, ReplacesTheViewsOfItsKindAndKeepsTheRest) {
    // `old` holds a `RangeSlider` and must give way to the new one; `keep` holds none and must
    // stay.
    const Handle<Node> parent = Load(R"(
        <Node name="slot">
          <Node name="keep"/>
          <Node name="old"><RangeSlider handleSlideArea="." rangeImage="bar" handleMin="a" handleMax="b"/>
            <Image name="bar"/><DraggableView name="a"/><DraggableView name="b"/></Node>
        </Node>)");
    const auto made = ViewUtility::CreatePrefab<Common::RangeSlider>(parent, "kit/range_slider");
    ASSERT_TRUE(made);
    EXPECT_FALSE(parent->Find("old"));
    EXPECT_TRUE(parent->Find("keep"));
    // Two children remain, `keep` and the new view, so the old one is gone from the list as soon
    // as the call returns.
    EXPECT_EQ(parent->Children().Count(), 2);
    EXPECT_EQ(made->GetNode()->Name(), "rangeSlider");
    // A path with no prefab behind it gives an empty result.
    EXPECT_FALSE(ViewUtility::CreatePrefab<Common::RangeSlider>(parent, "kit/no_such_view"));
    TakeLog("");
}

}
}
