#pragma once

namespace Program::Model::Domain::Type {

/// Players know the five grades as Normal, Rare, Epic, Legend and Prime.
enum class CellGradeType { Lv00, Lv01, Lv02, Lv03, Lv04, Lock };

enum class CellSpecialType { Common, Bonus };

enum class CellDeckSeqType { Seq1, Seq2, Seq3, Seq4 };

/// A deck's four places; they travel as 1 to 4.
enum class CellDeckSlotType { None, Slot1, Slot2, Slot3, Slot4 };

enum class MixGaugeGradeType { Unknown = -1, Lv00, Lv01, Lv02, Lv03, Lv04 };

/// The moment of play at which the condition of a skill or bonus mission is tested. Sheets give it by name.
enum class SkillCheckTimingType {
    SctGameStart,
    SctGameComplete,
    SctGameUpdate,
    SctNoteJudgeConvertBefore,
    SctNoteJudgeConvertAfter,
    SctNoteJudgeFeverBefore,
    SctFeverLevelChange,
    SctNoteJudgeFeverAfter,
    SctNoteJudgeHpBefore,
    SctHpDamageAll,
    SctHpDamage,
    SctHpHeal,
    SctNoteJudgeHpAfter,
    SctNoteJudgeScoreBefore,
    SctCritical,
    SctNoteJudgeScoreAfter,
    SctActiveSkill
};

}
