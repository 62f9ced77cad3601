/*
 * Keeps the numbers of a play in fixed arrays indexed by enums, with one family of getters,
 * setters and adders for each table. Values such as scores and times are added as they are, while
 * the count adders go through AddCount, which keeps the slot whole. Access uses at(), so an index
 * outside a table throws instead of touching its neighbour. The judged-note pipeline feeds the
 * tables through the two ByJudgedNote methods; mission progress, revive use, times and the outcome
 * are set by callers through the accessors at the end.
 */
#pragma once

#include <array>

#include "play/chart/note.h"
#include "runtime/list.h"
#include "runtime/time/date_time.h"

namespace Program::InGame {

class DataManager;
class GameStartData;

// A result starts as Stop and keeps that until SetResultStatus is called. Reset does not put it
// back.
enum class ResultType { Success, Fail_Hp, Fail_Score, Stop };

/// The statistics of one play of the local player, fed note by note, and how the play ended. Every value is a double;
/// counts are whole numbers kept in doubles.
class GameResult : public Object {
public:
    // The enumerators are array indexes, so Count must stay last: it sizes the table and ends the
    // loop of the debug text.
    enum class NormalValueType {
        TotalNoteCount,
        // Grows as rainbow notes are judged, whereas TotalNoteCount is known from Reset on.
        TotalRainbowNoteCount,
        Score,
        ScoreAI,
        JudgeValidCount,
        JudgeValidCountBasicNote,
        JudgeValidCountLongNote,
        JudgeValidFamilyNormalCount,
        JudgeValidFamilyHealthCount,
        JudgeValidFamilyScoreCount,
        JudgeValidFamilyConvertCount,
        JudgeValidFamilyLuckyCount,
        JudgeValidFamilyRainbowCount,
        JudgeValidFamilyMatchedCount,
        ActivateCriticalCount,
        ActivateFeverCount,
        ActivateSuperFeverCount,
        ActivateSkillCount,
        // The number of combo steps over the whole play; a miss does not set it back.
        TotalComboCount,
        BestComboCount,
        Count
    };
    // JudgeConvertCount is filed under the judgement a note had before a skill changed it,
    // JudgeCount under the one it ended with.
    enum class JudgeValueType { JudgeCount, JudgeConvertCount, Score, CriticalCount, CriticalScore, Count };
    enum class ChannelValueType { TotalNoteCount, Score, FamilyMatchCount, ActivateSkillCount, Count };
    // GetNoteCountType maps a judgement to one of the five counts from MissCount to IgnoredCount.
    enum class NoteValueType { TotalNoteCount, MissCount, GoodCount, GreatCount, PerfectCount, IgnoredCount, Score, Count };
    // TotalFamilyCount leaves out Normal notes. The two matched values take only notes whose
    // IsMatchedFamily holds.
    enum class FamilyValueType { TotalFamilyCount, FamilyMatchedCount, FamilyMatchedScore, Count };
    // PlayTime is in chart seconds and is added when a level is left.
    enum class FeverValueType { PlayTime, Score, Count };
    enum class JudgeChannelValueType { JudgeCount, FamilyMatchCount, Count };
    // NotYet is not among these five, so a note must be judged before it is counted.
    static constexpr int JudgeSlots = 5; // Miss to Ignored
    static constexpr int NoteSlots = 3;
    // One slot for each family from Normal to Rainbow. A further family needs a larger number
    // here, or at() throws.
    static constexpr int FamilySlots = 6;

    // The terms come from the configuration when the result is opened; the count and the declined
    // flag belong to a single play and are cleared by Reset.
    struct ReviveInfo {
        int32_t revivePrice = 0;
        int32_t reviveRewardCode = 0;
        int32_t reviveLimit = 0;
        int32_t reviveCount = 0;
        bool reviveDeclined = false;
        bool isRankMode = false;
        // With a limit of 3, counts 0, 1 and 2 allow a revive and 3 does not. A limit of 0 turns
        // revives off, and ranked play never allows them.
        bool CanRevive() const { return reviveCount < reviveLimit && !reviveDeclined && !isRankMode; }
    };

    // Parallel arrays: index i of each describes the same mission slot. A code of -1 means the
    // slot is empty, so check it before reading the others.
    struct BonusMissionResult {
        std::array<int64_t, 3> code{-1, -1, -1};
        std::array<bool, 3> alreadyClear{};
        // Progress in this play. Reset sets it back to 0, and it is written from outside through
        // MissionResult().
        std::array<double, 3> value{};
        std::array<bool, 3> isClear{};
        void Open(const GameStartData& startData);
    };

    // Call it before Reset; it does not clear the tables by itself.
    void Open(const Ref<DataManager>& dataManager);
    /// Counts the chart's notes again and zeroes the rest.
    void Reset();
    void Close();

    double GetNormalValue(NormalValueType type) const { return normal.at(size_t(type)); }
    void SetNormalValue(NormalValueType type, double value) { normal.at(size_t(type)) = value; }
    void AddNormalValue(NormalValueType type, double value) { normal.at(size_t(type)) += value; }
    // Use the Count adders for whole numbers and the Value adders for scores and times: AddCount
    // would cut off a fraction already in the slot.
    void AddNormalCount(NormalValueType type, int count) { AddCount(normal.at(size_t(type)), count); }
    double GetJudgeValue(JudgeValueType type, Note::JudgeType judge) const { return judgeTypes.at(size_t(type)).at(size_t(judge)); }
    void SetJudgeValue(JudgeValueType type, Note::JudgeType judge, double value) { judgeTypes.at(size_t(type)).at(size_t(judge)) = value; }
    void AddJudgeValue(JudgeValueType type, Note::JudgeType judge, double value) { judgeTypes.at(size_t(type)).at(size_t(judge)) += value; }
    void AddJudgeCount(JudgeValueType type, Note::JudgeType judge, int count) { AddCount(judgeTypes.at(size_t(type)).at(size_t(judge)), count); }
    double GetChannelValue(ChannelValueType type, int channel) const { return channelTypes.at(size_t(type)).at(size_t(channel)); }
    void SetChannelValue(ChannelValueType type, int channel, double value) { channelTypes.at(size_t(type)).at(size_t(channel)) = value; }
    void AddChannelValue(ChannelValueType type, int channel, double value) { channelTypes.at(size_t(type)).at(size_t(channel)) += value; }
    void AddChannelCount(ChannelValueType type, int channel, int count) { AddCount(channelTypes.at(size_t(type)).at(size_t(channel)), count); }
    double GetNoteValue(NoteValueType type, Note::NoteType note) const { return noteTypes.at(size_t(type)).at(size_t(note)); }
    void SetNoteValue(NoteValueType type, Note::NoteType note, double value) { noteTypes.at(size_t(type)).at(size_t(note)) = value; }
    void AddNoteValue(NoteValueType type, Note::NoteType note, double value) { noteTypes.at(size_t(type)).at(size_t(note)) += value; }
    void AddNoteCount(NoteValueType type, Note::NoteType note, int count) { AddCount(noteTypes.at(size_t(type)).at(size_t(note)), count); }
    double GetFamilyValue(FamilyValueType type, Note::FamilyType family) const { return familyTypes.at(size_t(type)).at(size_t(family)); }
    void SetFamilyValue(FamilyValueType type, Note::FamilyType family, double value) { familyTypes.at(size_t(type)).at(size_t(family)) = value; }
    void AddFamilyValue(FamilyValueType type, Note::FamilyType family, double value) { familyTypes.at(size_t(type)).at(size_t(family)) += value; }
    void AddFamilyCount(FamilyValueType type, Note::FamilyType family, int count) { AddCount(familyTypes.at(size_t(type)).at(size_t(family)), count); }
    double GetFeverValue(FeverValueType type, FeverStatus fever) const { return feverTypes.at(size_t(type)).at(size_t(fever)); }
    void SetFeverValue(FeverValueType type, FeverStatus fever, double value) { feverTypes.at(size_t(type)).at(size_t(fever)) = value; }
    void AddFeverValue(FeverValueType type, FeverStatus fever, double value) { feverTypes.at(size_t(type)).at(size_t(fever)) += value; }
    void AddFeverCount(FeverValueType type, FeverStatus fever, int count) { AddCount(feverTypes.at(size_t(type)).at(size_t(fever)), count); }
    double GetJudgeChannelValue(JudgeChannelValueType type, int channel, Note::JudgeType judge) const {
        // The indexes run lane, judgement, type, which differs from the parameter order. The
        // setter and both adders below must keep to the same order.
        return judgeChannelTypes.at(size_t(channel)).at(size_t(judge)).at(size_t(type));
    }
    void SetJudgeChannelValue(JudgeChannelValueType type, int channel, Note::JudgeType judge, double value) {
        judgeChannelTypes.at(size_t(channel)).at(size_t(judge)).at(size_t(type)) = value;
    }
    void AddJudgeChannelValue(JudgeChannelValueType type, int channel, Note::JudgeType judge, double value) {
        judgeChannelTypes.at(size_t(channel)).at(size_t(judge)).at(size_t(type)) += value;
    }
    void AddJudgeChannelCount(JudgeChannelValueType type, int channel, Note::JudgeType judge, int count) {
        AddCount(judgeChannelTypes.at(size_t(channel)).at(size_t(judge)).at(size_t(type)), count);
    }

    static NoteValueType GetNoteCountType(Note::JudgeType judge);
    void AddCountByJudgedNote(Note& note, bool isValidJudge);
    void AddScoreByJudgedNote(Note& note, double score, Note::JudgeType judge);
    // Raises only the overall score. After this call the judgement, lane, note and fever tables
    // add up to less than the total.
    void OnGameEndHpToScore(double score) { AddNormalValue(NormalValueType::Score, score); }

    // Hands out the stored object itself, so what callers write is kept until the next Reset or
    // Open.
    BonusMissionResult& MissionResult() { return missionResult; }
    const BonusMissionResult& MissionResult() const { return missionResult; }
    ReviveInfo& Revive() { return reviveInfo; }
    DateTime StartTime() const { return startTime; }
    void SetStartTime(DateTime value) { startTime = value; }
    DateTime EndTime() const { return endTime; }
    void SetEndTime(DateTime value) { endTime = value; }
    float HpRatio() const { return hpRatio; }
    void SetHpRatio(float value) { hpRatio = value; }
    int32_t ObtainedGold() const { return obtainedGold; }
    ResultType ResultStatus() const { return resultStatus; }
    void SetResultStatus(ResultType value) { resultStatus = value; }

    std::string QAResultString() const;
    /// Every table, each value named by its members.
    std::string ToDebugString() const;

private:
    // Adding 0.5 and cutting to an integer rounds to the nearest whole number: a slot of 4.9999
    // plus 1 becomes 6.4999 and is stored as 6, where a bare cast would give 5. This holds for
    // sums that are not negative.
    static void AddCount(double& slot, int count) { slot = double(int64_t(count + slot + 0.5)); }

    std::array<double, size_t(NormalValueType::Count)> normal{};
    // The value type is the outer index and the judgement the inner one; the four tables below
    // follow the same pattern.
    std::array<std::array<double, JudgeSlots>, size_t(JudgeValueType::Count)> judgeTypes{};
    std::array<std::array<double, Note::ChannelCount>, size_t(ChannelValueType::Count)> channelTypes{};
    std::array<std::array<double, NoteSlots>, size_t(NoteValueType::Count)> noteTypes{};
    std::array<std::array<double, FamilySlots>, size_t(FamilyValueType::Count)> familyTypes{};
    std::array<std::array<double, FeverStatusCount>, size_t(FeverValueType::Count)> feverTypes{};
    // Lane outermost and value type innermost, the reverse of the tables above.
    std::array<std::array<std::array<double, size_t(JudgeChannelValueType::Count)>, JudgeSlots>, Note::ChannelCount>
        judgeChannelTypes{};
    // Set by Open and dropped by Close. Counting and scoring reach the live combo and fever level
    // through it.
    Handle<DataManager> dataManager;
    DateTime startTime;
    DateTime endTime;
    BonusMissionResult missionResult;
    // 1 means full HP; Reset returns to the same value.
    float hpRatio = 1;
    int32_t obtainedGold = 0;
    ResultType resultStatus = ResultType::Stop;
    ReviveInfo reviveInfo;
};

}
