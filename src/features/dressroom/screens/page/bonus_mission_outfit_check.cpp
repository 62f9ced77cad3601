/*
 * Compares an outfit, or a single piece, with the clothes conditions of the stage's missions. Each
 * query first reduces the missions to a short list of kind and number, then goes through it with a
 * switch of its own, so a new clothes condition needs a case in FillPanel, IsMatched,
 * MatchMissionCount and MarksOf. Nothing is kept between calls but the missions themselves, and
 * the outfit's styles and hash tags must have been collected by the caller. The panel and the
 * overall verdict treat unknown values differently: the panel shows them unchecked, while the
 * verdict lets them pass.
 */
#include "features/dressroom/screens/page/bonus_mission_outfit_check.h"

#include <cmath>

#include "content/domain/code/locale_code.h"
#include "features/stage/model/play_rules.h"

namespace Program::Presents::Helper {

using Model::Service::Content::BonusMission;
using View::UILocale;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using TextId = Model::Domain::TextId;

List<BonusMissionOutfitCheck::Condition> BonusMissionOutfitCheck::Conditions() const {
    List<Condition> conditions;
    for (const Ref<BonusMission>& mission : missions) {
        // Null missions and those without conditions leave no gap, so an index into the result is
        // not a mission index.
        if (!mission || mission->Condition().Conditions().IsEmpty()) continue;
        const auto& item = mission->Condition().Conditions()[0];
        // The number arrives as a double, and converting one outside the 64-bit range is
        // undefined. The limit of 9.2e18 lies just below the largest value, about 9.22e18. So
        // 1203.9 becomes 1203, while 1e19 becomes -1.
        const double number = item.CompareValue().GetNumber();
        // A value that is no number, or past what a code can hold, names nothing.
        const int64_t value = std::isfinite(number) && std::abs(number) < 9.2e18 ? static_cast<int64_t>(std::trunc(number)) : -1;
        conditions.Add({item.ConditionType(), value});
    }
    return conditions;
}

Ref<BonusMissionOutfitCheck::Clothes> BonusMissionOutfitCheck::AskedPiece() const {
    for (const Condition& condition : Conditions()) {
        if (condition.kind != Kind::ScClothesCode) continue;
        // A code the catalogue does not know is passed over, so a later mission can still supply
        // the piece.
        if (Ref<Clothes> clothes = Clothes::GetData(condition.value)) return clothes;
    }
    return nullptr;
}

// Pieces are compared by code and not by reference, and empty places are skipped.
bool BonusMissionOutfitCheck::Worn(const PartsItems& wearing, int64_t code) {
    for (int index = 0; index < Clothes::PartsCount; ++index) {
        if (const Ref<Clothes>& worn = wearing.At(index); worn && worn->Code() == code) return true;
    }
    return false;
}

bool BonusMissionOutfitCheck::NotDefaultAt(const PartsItems& wearing, int64_t part) {
    // The range is tested on the full 64-bit value, before the cast. Cast first, 4294967296 would
    // turn into 0 and pass for the first place.
    if (part < 0 || part >= Clothes::PartsCount) return false;
    const Ref<Clothes>& worn = wearing.At(static_cast<int>(part));
    // An empty place counts like a default piece: nothing was chosen for it.
    return worn && !worn->IsDefault();
}

void BonusMissionOutfitCheck::FillPanel(Params& params, const Outfit& outfit) const {
    // The flags say which rows are in use and also steer the search below, so those of the
    // previous fill must go first.
    for (MissionParam& param : params) {
        param.conditionClothes = param.conditionNotDefaultParts = param.conditionStyle = param.conditionHashTag = false;
    }
    // Hands out the first record whose flag for this kind is still free, and claims it. Each kind
    // counts on its own: a code, a style and another code give record 0 the first code and the
    // style, and record 1 the second code. When all records are claimed the result is null and the
    // condition is dropped.
    const auto take = [&params](bool MissionParam::*flag) -> MissionParam* {
        for (MissionParam& param : params) {
            if (!(param.*flag)) {
                param.*flag = true;
                return &param;
            }
        }
        return nullptr;
    };
    for (const Condition& condition : Conditions()) {
        switch (condition.kind) {
            case Kind::ScClothesCode:
                if (MissionParam* param = take(&MissionParam::conditionClothes)) {
                    // Name and check are reset because the record may still hold those of an
                    // earlier fill. A code unknown to the catalogue then leaves an empty,
                    // unchecked row.
                    param->localeClothesName = UILocale::Data::Empty();
                    param->checkClothes = false;
                    if (const Ref<Clothes> clothes = Clothes::GetData(condition.value)) {
                        param->checkClothes = Worn(outfit.wearing, condition.value);
                        param->localeClothesName = UILocale::Data(static_cast<TextId>(clothes->LocaleName()));
                    }
                }
                break;
            case Kind::ScClothesPartsNotDefault:
                if (MissionParam* param = take(&MissionParam::conditionNotDefaultParts)) {
                    param->parts = static_cast<Clothes::PartsType>(static_cast<int32_t>(condition.value));
                    // A value that names no place shows unchecked.
                    param->checkParts = NotDefaultAt(outfit.wearing, condition.value);
                }
                break;
            case Kind::ScClothesStyle:
                if (MissionParam* param = take(&MissionParam::conditionStyle)) {
                    const auto style = static_cast<Clothes::StyleType>(static_cast<int32_t>(condition.value));
                    param->style = style;
                    // The style's name is set into the tag form, as a text within a text.
                    param->localeStyle = UILocale::Data::Formatted(
                        static_cast<TextId>(Codes::CLOTHES_TAG_FORM),
                        UILocale::Value(static_cast<TextId>(Clothes::GetStyleLocale(style))));
                    param->checkStyle = outfit.styles.Contains(style);
                }
                break;
            case Kind::ScClothesHashTag:
                if (MissionParam* param = take(&MissionParam::conditionHashTag)) {
                    // A hash tag's code is itself the id of its text, so the one number serves
                    // both for the label and for the comparison.
                    param->localeHashTag = UILocale::Data(static_cast<TextId>(condition.value));
                    param->checkHashTag = outfit.hashTags.Contains(condition.value);
                }
                break;
            default: break;
        }
    }
}

// All conditions must hold, and the first that fails ends the search. With no conditions at all
// the outfit matches.
bool BonusMissionOutfitCheck::IsMatched(const Outfit& outfit) const {
    for (const Condition& condition : Conditions()) {
        bool met = true;
        switch (condition.kind) {
            case Kind::ScClothesCode:
                // A piece the catalogue does not hold cannot be put on, so asking for it counts as
                // met rather than blocking the match for good.
                met = !Clothes::GetData(condition.value) || Worn(outfit.wearing, condition.value);
                break;
            case Kind::ScClothesPartsNotDefault:
                // A number that names no place is let through in the same way, since NotDefaultAt
                // would refuse it for every outfit.
                met = condition.value < 0 || condition.value >= Clothes::PartsCount ||
                      NotDefaultAt(outfit.wearing, condition.value);
                break;
            case Kind::ScClothesStyle:
                met = outfit.styles.Contains(static_cast<Clothes::StyleType>(static_cast<int32_t>(condition.value)));
                break;
            case Kind::ScClothesHashTag: met = outfit.hashTags.Contains(condition.value); break;
            default: break;
        }
        if (!met) return false;
    }
    return true;
}

// Each comparison adds 0 or 1. With conditions for style 2, hash tag 501 and a piece on some other
// part, a piece of style 2 that carries tag 501 scores 2. The list builder puts higher scores
// first.
int BonusMissionOutfitCheck::MatchMissionCount(const Clothes& clothes) const {
    int count = 0;
    for (const Condition& condition : Conditions()) {
        switch (condition.kind) {
            case Kind::ScClothesCode: count += clothes.Code() == condition.value; break;
            case Kind::ScClothesPartsNotDefault:
                // A default piece does not count even on the right part, which agrees with
                // NotDefaultAt.
                count += static_cast<int64_t>(clothes.Parts()) == condition.value && !clothes.IsDefault();
                break;
            case Kind::ScClothesStyle: count += static_cast<int64_t>(clothes.Style()) == condition.value; break;
            case Kind::ScClothesHashTag:
                // One condition adds at most 1, even if both tags of the piece equal its value.
                count += clothes.HashTag1Code() == condition.value || clothes.HashTag2Code() == condition.value;
                break;
            default: break;
        }
    }
    return count;
}

// Marks are gathered with |=, so a later condition can add a mark but never take one away. Code,
// part and style share a single mark, while two hash tag conditions can light both tags of one
// piece.
BonusMissionOutfitCheck::Marks BonusMissionOutfitCheck::MarksOf(const Clothes& clothes) const {
    Marks marks;
    for (const Condition& condition : Conditions()) {
        switch (condition.kind) {
            case Kind::ScClothesCode: marks.style |= clothes.Code() == condition.value; break;
            case Kind::ScClothesPartsNotDefault:
                marks.style |= static_cast<int64_t>(clothes.Parts()) == condition.value && !clothes.IsDefault();
                break;
            case Kind::ScClothesStyle: marks.style |= static_cast<int64_t>(clothes.Style()) == condition.value; break;
            case Kind::ScClothesHashTag:
                // A negative code means that the piece has no such tag, and a condition value that
                // could not be read is -1 as well. Without the test for zero or more the two would
                // be taken for a match.
                marks.hashTag1 |= clothes.HashTag1Code() >= 0 && clothes.HashTag1Code() == condition.value;
                marks.hashTag2 |= clothes.HashTag2Code() >= 0 && clothes.HashTag2Code() == condition.value;
                break;
            default: break;
        }
    }
    return marks;
}

}
