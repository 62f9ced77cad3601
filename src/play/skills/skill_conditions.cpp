// What each condition item observes in a play, and how it decides.
#include <algorithm>
#include <cmath>

#include "play/rules/skill_matching.h"
#include "play/session/data_manager.h"
#include "play/skills/cell_skill_rules.h"

namespace Program::InGame {

using namespace Model::Domain::Type;
using Model::Service::Content::CellSkill::FamilyMatches;
using Model::Service::Content::CellSkill::FamilyOf;
using Model::Service::Content::CellSkill::FeverMatches;
using Model::Service::Content::CellSkill::JudgeMatches;
using Model::Service::Content::CellSkill::NoteTypeMatches;
using Model::Service::Content::CellSkill::SkillValue;
using NormalValueType = GameResult::NormalValueType;
using Item = CellSkillRules::ConditionItem;

namespace {

// The families that MaxFamilyCount looks through. Normal and Rainbow are absent, just as
// ScCellFamilyTypeCount counts them as 0, so cells of those two never make up a largest group.
constexpr std::array<FamilyType, 4> CellFamilies{FamilyType::Health, FamilyType::Score, FamilyType::Convert,
                                                 FamilyType::Lucky};

/// A test of the note, lane or fever level: the member that means all holds whatever the compare type, a member
/// past the last one never holds, and the others go by the equality rule.
bool MatchMember(const Item& item, int member, int memberCount, bool matches) {
    if (member == 0) return true;
    // With a member count of 3, members 1 and 2 go on to the comparison, while -1 and 3 fail even
    // under a "not equal" compare type. The callers work out `matches` before this range test, so
    // the matching functions are also run with members outside the range.
    if (member < 0 || member >= memberCount) return false;
    return item.CompareEqual(matches);
}

/// An empty lane has no family; neither has a cell without a skill.
std::optional<FamilyType> CellFamily(const PlayCell& cell) {
    if (cell.code < 0 || !cell.skill) return std::nullopt;
    return cell.skill->FamilyType();
}

int FamilyCount(const SkillCheckParam& param, FamilyType family) {
    if (!param.cells) return 0;
    int count = 0;
    // A cell without a family yields an empty optional, which equals no family, so it adds nothing
    // to any count.
    for (const PlayCell& cell : *param.cells) count += CellFamily(cell) == family ? 1 : 0;
    return count;
}

// Health, Health, Score and an empty lane give 2; four empty lanes give 0. A result of 1 means
// that no counted family appears twice, which the SccNotEqualAll test relies on.
int MaxFamilyCount(const SkillCheckParam& param) {
    int most = 0;
    for (FamilyType family : CellFamilies) most = std::max(most, FamilyCount(param, family));
    return most;
}

// True when at least one lane is filled. It keeps the cell tests from passing on four empty lanes,
// which would all compare equal to each other.
bool HasCells(const SkillCheckParam& param) {
    return param.cells &&
           std::any_of(param.cells->begin(), param.cells->end(), [](const PlayCell& cell) { return cell.code >= 0; });
}

double Normal(const GameResult& result, NormalValueType type) { return std::trunc(result.GetNormalValue(type)); }

double JudgeCount(const GameResult& result, std::initializer_list<Note::JudgeType> judges) {
    double sum = 0;
    for (Note::JudgeType judge : judges) {
        sum += std::trunc(result.GetJudgeValue(GameResult::JudgeValueType::JudgeCount, judge));
    }
    return sum;
}

// The counts of the count conditions, each value truncated before they are added; 0 without a result.

double ValidJudgeCount(const SkillValue& value, const GameResult* result) {
    if (!result) return 0;
    // A value of another kind becomes -1, which matches no case and counts 0, so its number is not
    // mistaken for a note type.
    switch (value.Type() == SkillValue::ValueType::Note ? int(value.GetNumber()) : -1) {
        case int(SkillNoteType::SnShort): return Normal(*result, NormalValueType::JudgeValidCountBasicNote);
        case int(SkillNoteType::SnLong): return Normal(*result, NormalValueType::JudgeValidCountLongNote);
        case int(SkillNoteType::SnAll):
            return Normal(*result, NormalValueType::JudgeValidCountBasicNote) +
                   Normal(*result, NormalValueType::JudgeValidCountLongNote);
        default: return 0;
    }
}

// Finds the counter by position: the member's distance from SfNormal is added to
// JudgeValidFamilyNormalCount, so the third family member reads the third counter. Both
// enumerations must keep their families consecutive and in the same order; an entry inserted in
// just one of them would shift every count after it.
double FamilyValidJudgeCount(const SkillValue& value, const GameResult* result) {
    if (!result || value.Type() != SkillValue::ValueType::Family) return 0;
    const int member = int(value.GetNumber());
    if (member < int(SkillFamilyType::SfNormal) || member > int(SkillFamilyType::SfFamilyMatched)) return 0;
    const int first = int(NormalValueType::JudgeValidFamilyNormalCount);
    return Normal(*result, NormalValueType(first + member - int(SkillFamilyType::SfNormal)));
}

// Adds up the judgements that the member stands for. With 2 Miss, 3 Good, 5 Great and 10 Perfect,
// SjValid gives 18, SjLessThanEqualGood 5 and SjNormalJudgeAll 20. Ignored notes enter only
// SjIgnore, and a member without a case counts 0.
double JudgeTypeCount(const SkillValue& value, const GameResult* result) {
    if (!result || value.Type() != SkillValue::ValueType::Judge) return 0;
    using J = Note::JudgeType;
    switch (SkillJudgeType(int(value.GetNumber()))) {
        case SkillJudgeType::SjMiss: return JudgeCount(*result, {J::Miss});
        case SkillJudgeType::SjGood: return JudgeCount(*result, {J::Good});
        case SkillJudgeType::SjGreat: return JudgeCount(*result, {J::Great});
        case SkillJudgeType::SjPerfect: return JudgeCount(*result, {J::Perfect});
        case SkillJudgeType::SjIgnore: return JudgeCount(*result, {J::Ignored});
        case SkillJudgeType::SjValid: return JudgeCount(*result, {J::Good, J::Great, J::Perfect});
        case SkillJudgeType::SjGreaterThanEqualGreat: return JudgeCount(*result, {J::Great, J::Perfect});
        case SkillJudgeType::SjLessThanEqualGood: return JudgeCount(*result, {J::Miss, J::Good});
        case SkillJudgeType::SjLessThanEqualGreat: return JudgeCount(*result, {J::Miss, J::Good, J::Great});
        case SkillJudgeType::SjNormalJudgeAll: return JudgeCount(*result, {J::Miss, J::Good, J::Great, J::Perfect});
        default: return 0;
    }
}

// Counts how often a fever level was entered, not how long it lasted; FeverPlayTime gives the
// seconds. The normal level has no case here and counts 0.
double FeverActiveCount(const SkillValue& value, const GameResult* result) {
    if (!result || value.Type() != SkillValue::ValueType::FeverLevel) return 0;
    switch (SkillFeverLevelType(int(value.GetNumber()))) {
        case SkillFeverLevelType::SflFever: return Normal(*result, NormalValueType::ActivateFeverCount);
        case SkillFeverLevelType::SflSuperFever: return Normal(*result, NormalValueType::ActivateSuperFeverCount);
        case SkillFeverLevelType::SflFeverAndSuperFever:
            return Normal(*result, NormalValueType::ActivateFeverCount) +
                   Normal(*result, NormalValueType::ActivateSuperFeverCount);
        default: return 0;
    }
}

/// The seconds played in the fever levels that the value names, the level now counted up to this moment.
double FeverPlayTime(const SkillValue& value, const GameResult& result, const DataManager* data) {
    if (value.Type() != SkillValue::ValueType::FeverLevel) return 0;
    // Marks the levels to add, indexed by FeverStatus, so that the stored seconds and the running
    // stretch below use the same choice.
    std::array<bool, FeverStatusCount> counted{};
    switch (SkillFeverLevelType(int(value.GetNumber()))) {
        case SkillFeverLevelType::SflNormal: counted[size_t(FeverStatus::Normal)] = true; break;
        case SkillFeverLevelType::SflFever: counted[size_t(FeverStatus::Fever)] = true; break;
        case SkillFeverLevelType::SflSuperFever: counted[size_t(FeverStatus::SuperFever)] = true; break;
        case SkillFeverLevelType::SflFeverAndSuperFever:
            counted[size_t(FeverStatus::Fever)] = counted[size_t(FeverStatus::SuperFever)] = true;
            break;
        default: return 0;
    }
    double seconds = 0;
    for (int level = 0; level < FeverStatusCount; ++level) {
        if (counted[level]) seconds += result.GetFeverValue(GameResult::FeverValueType::PlayTime, FeverStatus(level));
    }
    if (data) {
        const DynamicData& state = *data->Dynamic();
        // Adds the stretch that is still running, measured from the last change of level. With 12
        // s stored for Fever, a new Fever since second 40 and the clock at 45.5, the result is
        // 17.5. Without `data` only the stored seconds count.
        if (counted[size_t(state.feverStatus())]) seconds += data->Time()->Elapsed() - state.feverStatusChangedTime;
    }
    return seconds;
}

/// A sheet's number as a whole number of 32 bits; one outside their range names nothing there is.
int32_t Whole(double number) {
    // The clamp comes before the cast because converting a double that does not fit into an int is
    // undefined. 3.7 becomes 3, 1e12 becomes 2147483647, and NaN or an infinity becomes -1.
    return std::isfinite(number) ? int32_t(std::clamp(std::trunc(number), -2147483648.0, 2147483647.0)) : -1;
}

// Null when the play has no start data or player. The optional it points to can itself be empty,
// so a caller has to test both before reading the list.
const std::optional<List<PlayClothes>>* Outfit(const DataManager* data) {
    if (!data || !data->StartData() || !data->StartData()->myPlayer) return nullptr;
    return &data->StartData()->myPlayer->bonusMissionOutfit;
}

// Looks for one worn piece that meets the test and reports what it found through `reached`, which
// stays 0 when none does. The part, style and hash tag tests do not look at the item's compare
// type; only the code test does.
bool CheckClothes(const Item& item, const DataManager* data, double& reached) {
    reached = 0;
    const auto* outfit = Outfit(data);
    if (!outfit || !*outfit) return false;
    const List<PlayClothes>& worn = **outfit;
    const double sought = item.CompareValue().GetNumber();
    switch (item.ConditionType()) {
        case SkillConditionType::ScClothesCode: {
            // The bound lies just inside the range of int64_t, so the cast below is defined.
            // Written as a negated "less than", it also turns away NaN, for which every comparison
            // is false.
            if (worn.IsEmpty() || !(std::abs(sought) < 9.2e18)) return false;
            const auto target = static_cast<int64_t>(sought);
            // The first fitting piece decides. With 10 sought and 10 and 20 worn, SccEqual reports
            // 10, while SccNotEqual skips the first piece and reports 20. Other compare types find
            // nothing.
            for (const PlayClothes& clothes : worn) {
                if (item.CompareType() == SkillConditionCompareType::SccEqual && clothes.code == target) {
                    reached = double(clothes.code);
                    return true;
                }
                if (item.CompareType() == SkillConditionCompareType::SccNotEqual && clothes.code != target) {
                    reached = double(clothes.code);
                    return true;
                }
            }
            return false;
        }
        case SkillConditionType::ScClothesPartsNotDefault:
            for (const PlayClothes& clothes : worn) {
                // The piece must be in the sought part and not be the default one; a default piece
                // there does not end the search. What is reported is the piece's code, not the
                // part.
                if (clothes.part == Whole(sought) && !clothes.isDefault) {
                    reached = double(clothes.code);
                    return true;
                }
            }
            return false;
        case SkillConditionType::ScClothesStyle:
            for (const PlayClothes& clothes : worn) {
                if (clothes.style == Whole(sought)) {
                    reached = clothes.style;
                    return true;
                }
            }
            return false;
        case SkillConditionType::ScClothesHashTag:
            for (const PlayClothes& clothes : worn) {
                // Either tag will do. The tags are compared as doubles without Whole, so a sought
                // 12.5 matches no tag, whereas the part and style tests would take it as 12.
                if (double(clothes.hashTag1) == sought || double(clothes.hashTag2) == sought) {
                    reached = sought;
                    return true;
                }
            }
            return false;
        default: return false;
    }
}

}

// The condition value says what to count, and the compare value gives the member or threshold to
// hold it against. A test that returns early for want of a note, result or play data leaves
// `reached` as it was, so the caller must set it beforehand.
bool CellSkillRules::CheckItem(const Item& item, const SkillCheckParam& param, double& reached) {
    DataManager* data = param.data.Get();
    const GameResult* result = param.gameResult.Get();
    const Note* note = param.note.Get();
    const SkillValue& value = item.ConditionValue();
    const SkillValue& compare = item.CompareValue();
    auto compareMember = [&](SkillValue::ValueType kind) {
        // A compare value of another kind reads as member 0, which MatchMember takes as "all":
        // such an item holds for whatever note or fever level there is.
        return compare.Type() == kind ? int(compare.GetNumber()) : 0;
    };
    // Stores the observed number for the caller and passes it on, so that the comparison and the
    // reported value cannot differ.
    auto observe = [&](double observed) {
        reached = observed;
        return observed;
    };
    switch (item.ConditionType()) {
        case SkillConditionType::ScNoteType: {
            if (!note) return false;
            observe(double(int(note->Type())));
            const int member = compareMember(SkillValue::ValueType::Note);
            return MatchMember(item, member, 3, NoteTypeMatches(SkillNoteType(member), *note));
        }
        case SkillConditionType::ScNoteFamilyType: {
            if (!note) return false;
            observe(double(int(note->Family())));
            const int member = compareMember(SkillValue::ValueType::Family);
            return MatchMember(item, member, 8, FamilyMatches(SkillFamilyType(member), *note));
        }
        case SkillConditionType::ScNoteJudgeType: {
            if (!note) return false;
            const Note::JudgeType judge = note->JudgedRecent().judge;
            observe(double(int(judge)));
            const int member = compareMember(SkillValue::ValueType::Judge);
            return MatchMember(item, member, 12, JudgeMatches(SkillJudgeType(member), judge));
        }
        case SkillConditionType::ScNoteInCellChannel:
            // Compares the note's lane with the slot whose skill is being tested, so channelIndex
            // must be set for each slot before the check.
            if (!note) return false;
            observe(note->ChannelId());
            return item.CompareEqual(note->ChannelId() == param.channelIndex);
        case SkillConditionType::ScFeverLevel: {
            if (!data) return false;
            const FeverStatus fever = data->Dynamic()->feverStatus();
            observe(double(int(fever)));
            const int member = compareMember(SkillValue::ValueType::FeverLevel);
            return MatchMember(item, member, 5, FeverMatches(SkillFeverLevelType(member), fever));
        }
        case SkillConditionType::ScFeverLevelTotalPlayTime:
            if (!result) return false;
            return item.DoCompare(observe(FeverPlayTime(value, *result, data)));
        case SkillConditionType::ScCellFamilyTypeCount: {
            const std::optional<FamilyType> family = FamilyOf(value.GetFamilyType());
            // A family that cannot be resolved, Normal and Rainbow count as 0. The item is still
            // compared, so a condition that 0 satisfies holds.
            const bool counted = family && *family != FamilyType::Normal && *family != FamilyType::Rainbow;
            return item.DoCompare(observe(counted ? FamilyCount(param, *family) : 0));
        }
        case SkillConditionType::ScCellSameFamilyTypeMaxCount: return item.DoCompare(observe(MaxFamilyCount(param)));
        case SkillConditionType::ScCellFamilyTypeEachAll: {
            if (!HasCells(param)) return false;
            reached = 0;
            bool holds = false;
            const auto& cells = *param.cells;
            const auto first = CellFamily(cells[0]);
            const bool allEqual = std::all_of(cells.begin(), cells.end(),
                                              [&](const PlayCell& cell) { return CellFamily(cell) == first; });
            // An empty lane differs from a filled one here: three Health cells and an empty lane
            // are not all equal. SccNotEqualAll ignores empty lanes instead, so Health, Score and
            // two empty lanes hold because the largest group is 1. Other compare types fail.
            switch (item.CompareType()) {
                case SkillConditionCompareType::SccEqual: holds = allEqual; break;
                case SkillConditionCompareType::SccNotEqual: holds = !allEqual; break;
                case SkillConditionCompareType::SccNotEqualAll: holds = MaxFamilyCount(param) == 1; break;
                default: break;
            }
            if (holds) reached = 1;
            return holds;
        }
        case SkillConditionType::ScAlwaysTrue: reached = 0; return true;
        case SkillConditionType::ScTotalScore:
            if (!result) return false;
            return item.DoCompare(observe(result->GetNormalValue(NormalValueType::Score)));
        case SkillConditionType::ScHpPercent: {
            if (!data) return false;
            const DynamicData& state = *data->Dynamic();
            const double most = state.avHpMax.Value();
            // Stands before the division, so a maximum of 0 fails the test instead of dividing by
            // it. Otherwise 30 hp of 120 is observed as 25.
            if (most <= 1.401298464324817e-45) return false;
            return item.DoCompare(observe(state.hp / most * 100));
        }
        case SkillConditionType::ScNoteTypeValidJudgeCount:
            // This count and the family, judge and fever counts below accept a missing result:
            // they observe 0 and still compare, where the score test returns false at once.
            return item.DoCompare(observe(ValidJudgeCount(value, result)));
        case SkillConditionType::ScNoteFamilyTypeValidJudgeCount:
            return item.DoCompare(observe(FamilyValidJudgeCount(value, result)));
        case SkillConditionType::ScJudgeTypeCount: return item.DoCompare(observe(JudgeTypeCount(value, result)));
        case SkillConditionType::ScFeverLevelActiveCount:
            return item.DoCompare(observe(FeverActiveCount(value, result)));
        case SkillConditionType::ScComboCount:
            if (!data) return false;
            return item.DoCompare(observe(data->Dynamic()->currentComboCount));
        case SkillConditionType::ScTotalActivateSkillCount:
        case SkillConditionType::ScCriticalCount:
        case SkillConditionType::ScBestComboCount: {
            if (!result) return false;
            // Three tests share this branch and differ only in the total they read. The total is
            // compared as stored, without the truncation that Normal applies.
            const NormalValueType counted = item.ConditionType() == SkillConditionType::ScTotalActivateSkillCount
                                                ? NormalValueType::ActivateSkillCount
                                            : item.ConditionType() == SkillConditionType::ScCriticalCount
                                                ? NormalValueType::ActivateCriticalCount
                                                : NormalValueType::BestComboCount;
            return item.DoCompare(observe(result->GetNormalValue(counted)));
        }
        case SkillConditionType::ScNoteTypeValidJudgeMultipleCount:
            // The multiple tests observe the same counts as their plain counterparts and differ
            // only in the comparison.
            return item.CompareMultiple(observe(ValidJudgeCount(value, result)), true);
        case SkillConditionType::ScNoteFamilyTypeValidJudgeMultipleCount:
            return item.CompareMultiple(observe(FamilyValidJudgeCount(value, result)), true);
        case SkillConditionType::ScJudgeTypeMultipleCount:
            return item.CompareMultiple(observe(JudgeTypeCount(value, result)), true);
        case SkillConditionType::ScFeverLevelActiveMultipleCount:
            return item.CompareMultiple(observe(FeverActiveCount(value, result)), true);
        case SkillConditionType::ScComboMultipleCount:
            if (!data) return false;
            return item.CompareMultiple(observe(data->Dynamic()->currentComboCount), true);
        case SkillConditionType::ScTotalActivateSkillMultipleCount:
        case SkillConditionType::ScCriticalMultipleCount: {
            if (!result) return false;
            const NormalValueType counted =
                item.ConditionType() == SkillConditionType::ScTotalActivateSkillMultipleCount
                    ? NormalValueType::ActivateSkillCount
                    : NormalValueType::ActivateCriticalCount;
            return item.CompareMultiple(observe(result->GetNormalValue(counted)), false);
        }
        case SkillConditionType::ScClothesCode:
        case SkillConditionType::ScClothesPartsNotDefault:
        case SkillConditionType::ScClothesStyle:
        case SkillConditionType::ScClothesHashTag: return CheckClothes(item, data, reached);
        case SkillConditionType::ScCellCode: {
            reached = 0;
            // The same range guard as for clothes codes, needed before the cast. The compare type
            // plays no part: the test asks only whether a cell with this code is present.
            if (!HasCells(param) || !(std::abs(compare.GetNumber()) < 9.2e18)) return false;
            const auto code = static_cast<int64_t>(compare.GetNumber());
            for (const PlayCell& cell : *param.cells) {
                // The sign test keeps empty lanes out, so a sought code of -1 does not match a
                // lane that holds no cell.
                if (cell.code >= 0 && cell.code == code) {
                    reached = double(code);
                    return true;
                }
            }
            return false;
        }
    }
    // A type written as a number that names no test.
    return false;
}

// All items must hold, and the first that fails ends the check. Each item writes over
// reachedValue, so the caller is left with the last observation: after a combo item and then a
// score item that both hold, it is the score. Item order therefore decides which number a mission
// shows as its value. An empty condition holds and leaves reachedValue untouched.
bool CellSkillRules::Check(const SkillCondition& condition, const SkillCheckParam& param, double& reachedValue) {
    for (const ConditionItem& item : condition.Conditions()) {
        if (!CheckItem(item, param, reachedValue)) return false;
    }
    return true;
}

}
