#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "content/domain/type/family_type.h"
#include "play/rules/affect_values.h"
#include "runtime/object.h"

namespace Program::InGame {

enum class FeverStatus { Normal, Fever, SuperFever };
inline constexpr int FeverStatusCount = 3;

/// One lane event of a chart, copied out of the sequencer.
struct EventNode {
    int32_t tick = 0;
    int32_t duration = 0; // in ticks; above 0 for a long note
    int32_t channelId = 0; // 0 to 3 are lanes, 4 and up are sounds
    int32_t eventId = 0; // unique within a chart
    float sec = 0;
    float secEnd = 0;
};

/// What a note needs to know of the play it belongs to: the fever level now, and the family of each lane's cell.
/// The play's state owns it and writes the level; the notes only read.
class NoteEnvironment : public Object {
public:
    FeverStatus feverStatus = FeverStatus::Normal;
    /// Normal for a lane without a cell, or with a cell without a skill.
    std::array<Model::Domain::Type::FamilyType, 4> laneFamilies{
        Model::Domain::Type::FamilyType::Normal, Model::Domain::Type::FamilyType::Normal,
        Model::Domain::Type::FamilyType::Normal, Model::Domain::Type::FamilyType::Normal};
};

enum class NoteJudgeType { NotYet = -1, Miss, Good, Great, Perfect, Ignored };

/// The judgement of one point of a note, and what it earned.
class NoteJudgedData {
public:
    void Open(bool start);
    void Reset();
    /// A record with the same start flag, seal and judgements; the rest fresh.
    NoteJudgedData Clone() const;
    bool JudgeChanged() const { return judge != judgeOriginal; }
    /// The level the point was judged in; until then the level now.
    FeverStatus JudgedFever(const NoteEnvironment* environment) const;
    void SetJudgedFever(FeverStatus value) {
        fever = value;
        feverAssigned = true;
    }

    bool isStart = true;
    bool judgeSealed = false;
    NoteJudgeType judgeOriginal = NoteJudgeType::NotYet;
    NoteJudgeType judge = NoteJudgeType::NotYet;
    bool feverAssigned = false;
    FeverStatus fever = FeverStatus::Normal;
    double hpDamage = 0;
    double hpHeal = 0;
    bool isCritical = false;
    double baseScore = 0;
    AffectValues avBonusScore;
    double score = 0;
    std::string debugScore;
};

/// One note of a play: its lane and times, its kind, its family, and the judgement of its start and, for a long note,
/// of its end.
class Note : public Object {
public:
    using FamilyType = Model::Domain::Type::FamilyType;
    enum class NoteType { None = -1, BasicNote, LongNote, Gimmick };
    using JudgeType = NoteJudgeType;
    static constexpr int ChannelCount = 4;
    /// Miss to Perfect.
    static constexpr int JudgeTypeCount = 4;

    /// One touch judgement, on its way from the input to the judgement.
    struct Judged {
        bool isStart = true;
        JudgeType judge = JudgeType::NotYet;
    };

    using JudgedData = NoteJudgedData;

    static Ref<Note> Create(const EventNode& seqEvent, Ref<NoteEnvironment> environment = {});
    static Ref<Note> CreateGimmick();

    void Open(const EventNode& seqEvent);
    /// Back to not judged; the dealt family stays.
    void Reset();
    void Close();

    /// Marks the note finished; a long note whose start is not a miss is held on.
    void AssignJudge(bool isStart, JudgeType judge);
    bool IsJudgeDone() const;
    static bool IsValidJudge(JudgeType judge) {
        return judge == JudgeType::Good || judge == JudgeType::Great || judge == JudgeType::Perfect;
    }
    /// The note's family is that of its lane's cell.
    bool IsMatchedFamily() const;
    bool IsSameTimeStart(double time) const;

    double TimeStart() const { return timeStart; }
    double TimeEnd() const { return timeEnd; }
    double Duration() const { return duration; }
    NoteType Type() const { return type; }
    int ChannelId() const { return seqEvent.channelId; }
    int EventId() const { return seqEvent.eventId; }
    const EventNode& SeqEvent() const { return seqEvent; }
    bool IsOutsideChannel() const { return ChannelId() == 0 || ChannelId() == ChannelCount - 1; }
    FamilyType FamilyOriginal() const { return familyOriginal; }
    void SetFamilyOriginal(FamilyType value) { familyOriginal = value; }
    FamilyType FamilyBySkill() const { return familyBySkill; }
    void SetFamilyBySkill(FamilyType value) {
        familyBySkill = value;
        familyBySkillAssigned = true;
    }
    bool FamilyBySkillAssigned() const { return familyBySkillAssigned; }
    /// The colour it shows and scores with: a skill's, else by the level it was (or would now be) judged in.
    FamilyType Family() const;
    JudgedData& JudgedStart() { return *judgedStart; }
    const JudgedData& JudgedStart() const { return *judgedStart; }
    /// None unless a long note.
    JudgedData* JudgedEnd() { return judgedEnd ? &*judgedEnd : nullptr; }
    const JudgedData* JudgedEnd() const { return judgedEnd ? &*judgedEnd : nullptr; }
    /// The end's record once the end is judged, else the start's.
    JudgedData& JudgedRecent();
    const JudgedData& JudgedRecent() const;
    bool Assisted() const { return assisted; }
    void SetAssisted(bool value) { assisted = value; }
    bool IsFinished() const { return isFinished; }
    bool IsHide() const { return isHide; }
    void SetIsHide(bool value) { isHide = value; }
    const Ref<NoteEnvironment>& Environment() const { return environment; }

private:
    EventNode seqEvent;
    double timeStart = 0;
    double timeEnd = 0;
    double duration = 0;
    NoteType type = NoteType::None;
    FamilyType familyOriginal = FamilyType::Normal;
    bool familyBySkillAssigned = false;
    FamilyType familyBySkill = FamilyType::Normal;
    std::optional<JudgedData> judgedStart;
    std::optional<JudgedData> judgedEnd;
    bool assisted = false;
    bool isFinished = false;
    bool isHide = false;
    Ref<NoteEnvironment> environment;
};

}
