#include "features/stage/model/mission_rule.h"

#include <charconv>
#include <cmath>

#include "runtime/enum_names.h"

namespace Program::Model::Service::Content::MissionRule {

namespace {

std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A member by its name, or by its number when that names one.
template <class E>
std::optional<E> Member(std::string_view text) {
    if (const auto number = Number(text)) {
        const auto value = static_cast<int64_t>(*number);
        if (value == *number && EnumTableOf<E>().IsDefined(value)) return static_cast<E>(value);
        return std::nullopt;
    }
    return ParseEnum<E>(text);
}

std::pair<std::string_view, std::string_view> SplitOnce(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) return {text, {}};
    std::string_view rest = text.substr(at + 1);
    // Fields after a second separator are not read.
    if (const size_t next = rest.find(separator); next != std::string_view::npos) rest = rest.substr(0, next);
    return {text.substr(0, at), rest};
}

std::optional<Item> ParseItem(std::string_view text) {
    const auto [conditionPart, comparePart] = SplitOnce(text, '|');
    const auto [typeText, valueText] = SplitOnce(conditionPart, '#');
    const auto type = Member<ConditionType>(typeText);
    if (!type) return std::nullopt;
    Item item{.conditionType = *type, .conditionValue = std::string(valueText)};
    const auto [compareText, thresholdText] = SplitOnce(comparePart, '#');
    if (!compareText.empty()) {
        const auto compare = Member<CompareType>(compareText);
        if (!compare) return std::nullopt;
        item.compareType = *compare;
    }
    item.compareValue = std::string(thresholdText);
    return item;
}

bool IsMultiple(ConditionType type) {
    return type >= ConditionType::ScNoteTypeValidJudgeMultipleCount && type <= ConditionType::ScCriticalMultipleCount;
}

bool ObservesSuccess(ConditionType type) {
    return type == ConditionType::ScCellFamilyTypeEachAll ||
           (type >= ConditionType::ScClothesCode && type <= ConditionType::ScCellCode);
}

}

double Item::CompareNumber() const { return Number(compareValue).value_or(0); }

bool Item::DoCompare(double observed) const {
    const double threshold = CompareNumber();
    switch (compareType) {
        case CompareType::SccEqual: return std::abs(threshold - observed) < 0.000001;
        case CompareType::SccNotEqual: return observed != threshold;
        case CompareType::SccGreaterThan: return observed > threshold;
        case CompareType::SccLessThan: return observed < threshold;
        case CompareType::SccGreaterThanEqual: return observed >= threshold;
        case CompareType::SccLessThanEqual: return observed <= threshold;
        case CompareType::SccNotEqualAll: return false;
    }
    return false;
}

List<Item> Parse(std::string_view text) {
    List<Item> items;
    while (!text.empty()) {
        const size_t at = text.find(';');
        const std::string_view part = text.substr(0, at);
        text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
        if (part.empty()) continue;
        const std::optional<Item> item = ParseItem(part);
        if (!item) break;
        items.Add(*item);
    }
    return items;
}

bool IsMet(const Item& item, double value) {
    if (item.conditionType == ConditionType::ScAlwaysTrue) return true;
    if (ObservesSuccess(item.conditionType)) return value != 0;
    if (IsMultiple(item.conditionType)) {
        const auto divisor = static_cast<int64_t>(item.CompareNumber());
        const int64_t remainder = divisor == 0 ? 0 : static_cast<int64_t>(value) % divisor;
        if (item.compareType == CompareType::SccEqual) return remainder == 0;
        if (item.compareType == CompareType::SccNotEqual) return remainder != 0;
        return false;
    }
    return item.DoCompare(value);
}

int32_t MissionFlag(int index) {
    if (index == 1) return 2;
    if (index == 2) return 4;
    return 1;
}

}
