/*
 * Checks text records and the labels that render them. A record holds a text, values and sometimes
 * a callback; a label renders it when it is set, when it is enabled and when the shared registry
 * announces a new language. The tests count renderings to show which of these events reach a
 * label.
 */
#include "tests/support/engine_test.h"
#include "view/text/ui_locale.h"

namespace {

using namespace Program;
using namespace View;
using Data = UILocale::Data;
using Value = UILocale::Value;

class UILocaleTest : public EngineTest {
protected:
    // The registry is static and outlives a test, so labels left in it would change the counts of
    // the next one.
    ~UILocaleTest() override { UILocaleManager::Clear(); }

    static Handle<UILocale> Label(std::string_view name) {
        return Load<UILocale>(Format("<Text name='{0}' size='400 60'><UILocale/></Text>", name));
    }
    static std::string Shown(const Handle<UILocale>& label) { return label->Target()->GetText(); }
};

TEST_F(UILocaleTest, ARecordRendersItsTextOrFillsItsFormat) {
    // Two value slots that are never filled render as "0" each.
    Data placeholders(true, 2, nullptr);
    placeholders.text = Value(std::string("{0}-{1}"));
    Data unformatted = Data::Formatted(std::string("{0}등"), 3);
    // With the flag off the text is returned as it stands, although a value is present.
    unformatted.format = false;

    // A width of 4 pads on the left and -3 pads on the right. Double braces become single ones
    // only if the format is really filled; without values the text is left untouched. Codes given
    // as values print as their numbers.
    const std::pair<Data, std::string> cases[] = {
        {Data("안녕"), "안녕"},
        {Data::Formatted(std::string("{0} 골드, {1,4}|{2,-3}|"), 1500, "별", 7), "1500 골드,    별|7  |"},
        {unformatted, "{0}등"},
        {Data::Formatted(std::string("{{0}} {0}"), "x"), "{0} x"},
        {Data::Formatted(std::string("{{그대로}} {0}")), "{{그대로}} {0}"},
        {placeholders, "0-0"},
        {Data::Formatted(std::string("{0}"), Model::Domain::Code::LocaleCode::COMMON_OK), "900000003"},
        {Data(static_cast<Model::Domain::TextId>(Model::Domain::Code::LocaleCode::UNDEFINED)), "-1"},
    };
    for (auto [data, expected] : cases) EXPECT_EQ(data.GetString(), expected) << expected;
}

TEST_F(UILocaleTest, AValueKeepsTheDigitsItHadWhenTheRecordWasMade) {
    int gold = 10;
    Data data = Data::Formatted(std::string("{0}"), gold);
    // The record took the digits when it was made, so this change does not reach it.
    gold = 20;
    EXPECT_EQ(data.GetString(), "10");

    int calls = 0;
    // The callback runs before each rendering and writes the text itself: SetDatas makes call 1
    // and UpdateLocale call 2.
    Data live([&calls](Data& self) {
        self.text = Value(ToText(++calls) + "초");
    });
    const auto label = Label("timer");
    label->SetDatas(live);
    label->UpdateLocale();
    EXPECT_EQ(Shown(label), "2초");
}

TEST_F(UILocaleTest, ABadFormatLeavesTheTextAsItWas) {
    const auto label = Label("score");
    label->SetDatas(Data("점수"));
    // The format needs two values and gets one. The exception reaches the caller before the
    // label's text is replaced.
    EXPECT_THROW(label->SetDatas(Data::Formatted(std::string("{0} {1}"), 1)), FormatException);
    EXPECT_EQ(Shown(label), "점수");
    EXPECT_THROW(Data::Formatted(std::string("{0"), 1).GetString(), FormatException);
}

TEST_F(UILocaleTest, TwoLabelsOfOneRecordShareItsValues) {
    const auto first = Label("first");
    const auto second = Label("second");
    // Both labels get the same list of values, so a write through the first shows up in the second
    // at its next update.
    const Data data = Data::Formatted(std::string("{0}명"), 3);
    first->SetDatas(data);
    second->SetDatas(data);
    (*first->Values())[0] = Value(std::string("5"));
    first->UpdateLocale();
    second->UpdateLocale();
    EXPECT_EQ(Shown(first), "5명");
    EXPECT_EQ(Shown(second), "5명");
}

TEST_F(UILocaleTest, OnlyARecordWithoutValuesIsEmpty) {
    EXPECT_TRUE(Data::IsEmpty(Data::Empty()));
    EXPECT_TRUE(Data::IsEmpty(Data(false, 0, nullptr)));
    EXPECT_TRUE(Data::IsEmpty(Data()));
    EXPECT_FALSE(Data::IsEmpty(Data("")));
    // One value slot makes a record count as filled, even if nothing was written into it.
    EXPECT_FALSE(Data::IsEmpty(Data(true, 1, nullptr)));
    EXPECT_EQ(Data::Empty().GetString(), "");
}

TEST_F(UILocaleTest, EnabledLabelsRenderAgainWhenTheLanguageChangesUntilTheRegistryIsCleared) {
    int renders = 0;
    const auto label = Label("clock");
    label->SetDatas(Data([&renders](Data& self) { self.text = Value(ToText(++renders)); }));
    EXPECT_EQ(UILocaleManager::Count(), 1);
    // A second registration of the same label is ignored; otherwise one language change would
    // render it twice.
    UILocaleManager::Register(label.As<UILocaleManager::IListener>());
    EXPECT_EQ(UILocaleManager::Count(), 1);

    UILocaleManager::UpdateLocale();
    EXPECT_EQ(Shown(label), "2");
    label->SetEnabled(false);
    UILocaleManager::UpdateLocale();
    EXPECT_EQ(Shown(label), "2");

    // Enabling renders at once, which makes 3, since the language may have changed while the label
    // was disabled.
    label->SetEnabled(true);
    EXPECT_EQ(Shown(label), "3");
    UILocaleManager::Clear();
    UILocaleManager::UpdateLocale();
    EXPECT_EQ(Shown(label), "3");
    // Clearing cut the label off. Enabling it again registers it anew and renders 4, and the
    // update renders 5.
    label->SetEnabled(false);
    label->SetEnabled(true);
    UILocaleManager::UpdateLocale();
    EXPECT_EQ(Shown(label), "5");
}

}
