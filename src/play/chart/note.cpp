/*
 * Holds what a play knows of a single note: its times, the judgement of its start and end, and the
 * family it shows. Open fills it from a chart event, AssignJudge writes the judgements, and Family
 * and IsMatchedFamily read them together with the shared environment. Close drops the records and
 * the environment; the times and the type stay.
 */
#include "play/chart/note.h"

#include <cmath>

namespace Program::InGame {

using FamilyType = Model::Domain::Type::FamilyType;

void NoteJudgedData::Open(bool start) {
    isStart = start;
    avBonusScore.Open(0);
    Reset();
}

void NoteJudgedData::Reset() {
    judgeSealed = false;
    judgeOriginal = judge = NoteJudgeType::NotYet;
    feverAssigned = false;
    fever = FeverStatus::Normal;
    hpDamage = hpHeal = 0;
    isCritical = false;
    baseScore = 0;
    avBonusScore.Open(0);
    score = 0;
    debugScore.clear();
}

NoteJudgedData NoteJudgedData::Clone() const {
    NoteJudgedData copy;
    copy.Open(isStart);
    copy.judgeSealed = judgeSealed;
    copy.judgeOriginal = judgeOriginal;
    copy.judge = judge;
    return copy;
}

FeverStatus NoteJudgedData::JudgedFever(const NoteEnvironment* environment) const {
    if (feverAssigned) return fever;
    return environment ? environment->feverStatus : FeverStatus::Normal;
}

Ref<Note> Note::Create(const EventNode& seqEvent, Ref<NoteEnvironment> environment) {
    Ref<Note> note = MakeRef<Note>();
    note->environment = std::move(environment);
    note->Open(seqEvent);
    return note;
}

// Not opened, so it has no judgement records: IsJudgeDone is true, but JudgedStart and
// JudgedRecent must not be called.
Ref<Note> Note::CreateGimmick() {
    Ref<Note> note = MakeRef<Note>();
    note->type = NoteType::Gimmick;
    return note;
}

void Note::Open(const EventNode& event) {
    seqEvent = event;
    duration = double(event.secEnd) - double(event.sec);
    type = event.duration > 0 ? NoteType::LongNote : NoteType::BasicNote;
    timeStart = event.sec;
    timeEnd = event.secEnd;
    judgedStart.emplace();
    judgedStart->Open(true);
    judgedEnd.reset();
    if (type == NoteType::LongNote) {
        judgedEnd.emplace();
        judgedEnd->Open(false);
    }
    Reset();
}

void Note::Reset() {
    familyBySkillAssigned = false;
    familyBySkill = FamilyType::Normal;
    if (judgedStart) judgedStart->Reset();
    if (judgedEnd) judgedEnd->Reset();
    assisted = isFinished = isHide = false;
}

void Note::Close() {
    judgedStart.reset();
    judgedEnd.reset();
    environment = nullptr;
}

void Note::AssignJudge(bool isStart, JudgeType judge) {
    // Finished unless a long note's start is hit. A Great start sets the end back to NotYet and
    // clears the flag; a later Good end sets it again. A missed start judges the end Miss too, so
    // no second call is needed.
    isFinished = true;
    if (!judgedStart) return;
    if (isStart) {
        judgedStart->judgeOriginal = judgedStart->judge = judge;
        if (judgedEnd) {
            if (judge != JudgeType::Miss) {
                judgedEnd->judgeOriginal = judgedEnd->judge = JudgeType::NotYet;
                isFinished = false;
            } else {
                judgedEnd->judgeOriginal = judgedEnd->judge = JudgeType::Miss;
            }
        }
    } else if (judgedEnd) {
        judgedEnd->judgeOriginal = judgedEnd->judge = judge;
    }
}

bool Note::IsJudgeDone() const {
    if (type == NoteType::Gimmick || !judgedStart) return true;
    if (type == NoteType::LongNote) {
        return judgedStart->judge != JudgeType::NotYet && judgedEnd->judge != JudgeType::NotYet;
    }
    return judgedStart->judge != JudgeType::NotYet;
}

Note::JudgedData& Note::JudgedRecent() {
    if (judgedEnd && judgedEnd->judge != JudgeType::NotYet) return *judgedEnd;
    return *judgedStart;
}

const Note::JudgedData& Note::JudgedRecent() const { return const_cast<Note*>(this)->JudgedRecent(); }

FamilyType Note::Family() const {
    if (familyBySkillAssigned) return familyBySkill;
    if (!judgedStart) return FamilyType::Normal;
    // A long note follows its start's level until the end is judged, then the end's. With a start
    // set to Fever and an end set to SuperFever it goes from its dealt family to Rainbow.
    switch (JudgedRecent().JudgedFever(environment.Get())) {
        case FeverStatus::Fever: return familyOriginal;
        case FeverStatus::SuperFever: return FamilyType::Rainbow;
        default: return FamilyType::Normal;
    }
}

bool Note::IsMatchedFamily() const {
    const FamilyType family = Family();
    if (family == FamilyType::Normal || family == FamilyType::Rainbow || family == FamilyType::Bonus) return false;
    // Sound events use channels from 4 up, which have no entry in `laneFamilies`.
    if (!environment || ChannelId() < 0 || ChannelId() >= ChannelCount) return false;
    const FamilyType cell = environment->laneFamilies[ChannelId()];
    return cell != FamilyType::Normal && cell == family;
}

// Near enough an exact comparison: a start of 0.1 stored from a float is about 1.5e-9 off the
// double 0.1 and does not match. Pass a time taken from a note.
bool Note::IsSameTimeStart(double time) const { return std::abs(timeStart - time) < 1.401298464324817e-45; }

}
