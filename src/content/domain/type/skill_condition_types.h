#pragma once

namespace Program::Model::Domain::Type {

/// What a condition item of a skill or bonus mission tests. Sheets give it by name or number.
enum class SkillConditionType {
    ScNoteType,
    ScNoteFamilyType,
    ScNoteJudgeType,
    ScNoteInCellChannel,
    ScFeverLevel,
    ScFeverLevelTotalPlayTime,
    ScCellFamilyTypeCount,
    ScCellSameFamilyTypeMaxCount,
    ScCellFamilyTypeEachAll,
    ScAlwaysTrue,
    ScTotalScore,
    ScHpPercent,
    ScNoteTypeValidJudgeCount,
    ScNoteFamilyTypeValidJudgeCount,
    ScJudgeTypeCount,
    ScFeverLevelActiveCount,
    ScComboCount,
    ScTotalActivateSkillCount,
    ScCriticalCount,
    ScBestComboCount,
    ScNoteTypeValidJudgeMultipleCount,
    ScNoteFamilyTypeValidJudgeMultipleCount,
    ScJudgeTypeMultipleCount,
    ScFeverLevelActiveMultipleCount,
    ScComboMultipleCount,
    ScTotalActivateSkillMultipleCount,
    ScCriticalMultipleCount,
    ScClothesCode,
    ScClothesPartsNotDefault,
    ScClothesStyle,
    ScClothesHashTag,
    ScCellCode
};

/// How an observed value is held against a condition item's compare value.
enum class SkillConditionCompareType {
    SccEqual,
    SccNotEqual,
    SccNotEqualAll,
    SccGreaterThan,
    SccLessThan,
    SccGreaterThanEqual,
    SccLessThanEqual
};

}
