/*
 * Maps reward kinds to the text ids of their names, and cell grades to reward kinds.
 */
#include "content/domain/type/event_box_item_type.h"

namespace Program::Model::Domain::Type {

TextId NameOf(EventBoxItemType type) {
    using enum EventBoxItemType;
    // The numbering has gaps, and the comparisons below would place a number such as 50 in the
    // bonus cell group.
    if (!IsEnumDefined(type)) return -1;

    // The texts of each group of kinds are numbered like the kinds themselves.
    const auto inGroup = [type](EventBoxItemType first, TextId text) { return text + int32_t(type) - int32_t(first); };
    // Must come before the clothes test: EventBox is 206, which would otherwise give 300020007.
    if (type == EventBox) return 300030001;
    // Groups are tested from the highest start down, so the first match is the right one.
    // Currency_Gold, 101, gives 300010002.
    if (type >= Clothes_Hair) return inGroup(Clothes_Hair, 300020001);
    if (type >= Currency_Diamond) return inGroup(Currency_Diamond, 300010001);
    if (type >= Cell_Bonus_Normal) return inGroup(Cell_Bonus_Normal, 300000101);
    return inGroup(Cell_Normal, 300000001);
}

// The cast works because grades Lv00 to Lv04 and Cell_Normal to Cell_Prime both run from 0 to 4.
// Lock and out-of-range grades become Cell_Normal.
EventBoxItemType ToEventBoxItemType(CellGradeType grade) {
    const bool isGrade = grade >= CellGradeType::Lv00 && grade <= CellGradeType::Lv04;
    return isGrade ? static_cast<EventBoxItemType>(grade) : EventBoxItemType::Cell_Normal;
}

}
