/*
 * Supplies the vocabulary that skill conditions, effects and values are written in; it holds no
 * logic. SkillValue picks one of the four value enumerations from the first letters of a name,
 * looks the whole name up there and keeps only the member's number. A getter asked for a different
 * kind falls back to number 0, so the "all" member has to stay first in each of those four.
 */
#pragma once

namespace Program::Model::Domain::Type {

// The words of the skill texts. Sheets write them by name, so the names are part of the format.

enum class SkillNoteType { SnAll, SnShort, SnLong };

// SjAll must keep the number 0: SkillValue::GetJudgeType returns it for a number, an empty value
// or a member of another enumeration.
enum class SkillJudgeType {
    SjAll,
    SjNotYet,
    SjMiss,
    SjGood,
    SjGreat,
    SjPerfect,
    SjIgnore,
    SjValid,
    SjGreaterThanEqualGreat,
    SjLessThanEqualGood,
    SjLessThanEqualGreat,
    SjNormalJudgeAll
};

// No member here may begin with "Sfl" in lower case, since SkillValue::Parse takes that prefix for
// a fever level. SfLucky is still read as a family because its third letter is a capital.
enum class SkillFamilyType { SfAll, SfNormal, SfHealth, SfScore, SfConvert, SfLucky, SfRainbow, SfFamilyMatched };

// The lower-case "l" after "Sf" is what separates these names from the families, so a new member
// needs the full "Sfl" prefix to be found.
enum class SkillFeverLevelType { SflAll, SflNormal, SflFever, SflSuperFever, SflFeverAndSuperFever };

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

enum class SkillConditionCompareType {
    SccEqual,
    SccNotEqual,
    SccNotEqualAll,
    SccGreaterThan,
    SccLessThan,
    SccGreaterThanEqual,
    SccLessThanEqual
};

/// What an effect acts on.
enum class SkillTargetType {
    StNoteAll,
    StNoteActivateSkill,
    StNoteActivateSkillNext,
    StNoteAllTime,
    StNoteAfterDropTime,
    StNoteInCellChannelCount,
    StNoteInCellChannelTime,
    StNoteInScreen,
    StMaxHp,
    StHp,
    StHpDamage,
    StFeverLevel,
    StFeverGaugeCharge,
    StSuperFeverGaugeDecrease,
    StFeverGauge,
    StCellScoreTotal
};

/// Filters on the notes that an effect acts on.
enum class SkillTargetStatusType { StsNoteType, StsNoteFamilyType, StsNoteJudgeType, StsFeverLevel };

/// How an effect changes its target.
enum class SkillApplyType {
    SaNoteFamilyType,
    SaNoteJudgeType,
    SaNoteCriticalScoreActive,
    SaNoteFinalBonusScore,
    SaNoteFinalBonusScorePercent,
    SaNoteFinalBonusScoreHealAmount,
    SaAssign,
    SaIncrease,
    SaDecrease,
    SaAssignPercent,
    SaIncreasePercent,
    SaDecreasePercent
};

/// When an effect ends.
enum class SkillDestroyType { SdCount, SdTimeOut, SdTimeOutTick };

}
