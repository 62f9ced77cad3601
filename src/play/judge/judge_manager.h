#pragma once

#include "play/session/data_manager.h"
#include "play/session/skill_activator.h"

namespace Program::InGame {

class PlayerManager;

/// Decides once a frame which notes are hit, with which judgement, and which are missed, and passes every judged note
/// through statistics, fever, HP and score with the skills' hooks between the stages. With touch assist on, touches
/// also help neighbouring lanes and chords; such help is held back until its note reaches the miss line, and the
/// better of two judgements of one note wins.
class JudgeManager : public Object {
public:
    using JudgeType = Note::JudgeType;
    using Judged = Note::Judged;
    using SkillCheckTimingType = Model::Domain::Type::SkillCheckTimingType;

    void Open(Ref<PlayerManager> player, Ref<ISkillRules> rules);
    void Close();

    void OnPlayStart();
    void OnPlayEnd();
    /// The frame's judgement at chart second `elapsed`, while the chart plays.
    void OnUpdate(double elapsed);
    /// Ends held long notes as misses.
    void OnPlayPuase();
    /// Misses what passed the line while a ranked match was away.
    void OnProcessResumeRank(double deltaTime);

    // The judged-note pipeline and the fever.
    void ProcessJudgedNotes(double elapsed);
    void ProcessFeverGauge(double elapsed, const Ref<Note>& note, JudgeType judged);
    void OnChangeFeverStatus(double elapsed, FeverStatus fever, const Ref<Note>& note, bool isUp);
    void SuperFeverCoolDown(double elapsed, double deltaTime, int channelIndex);

    // The steps of a frame, open for the rule tests.
    void ProcessMoveJudgeAreaByTime(double elapsed);
    JudgeType JudgeStartInput(double timeStart) const;
    JudgeType JudgeEndInput(double endTime, JudgeType judgedStart) const;
    Judged JudgeTouchNote(const Ref<Note>& note, double elapsed, bool inputStart, bool inputPress, bool inputEnd) const;
    Judged JudgeMissNote(const Ref<Note>& note, double bottomMissTime) const;
    void ProcessTrackPassedMissNotes(double elapsed);
    void ProcessInputJudge(double elapsed);
    void AssignJudge(double elapsed, const Ref<Note>& note, Judged judgeNew, const Ref<Note>& assistedNote, bool assist);

    const Ref<SkillActivator>& Activator() const { return skillActivator; }

private:
    DataManager& Data() const;
    bool TouchAssist() const;
    void AddAssistNote(const Ref<Note>& note);
    void FinalizeAssistedNote(const Ref<Note>& assistedNote, const Ref<Note>& note);
    bool ContainsNote(int lane, const Ref<Note>& note) const;
    Ref<Note> GetFirstNotJudgedNote(int lane) const;
    Ref<Note> GetSencondNotJudgedNote(int lane) const;
    Ref<Note> GetAssistedNoteByLPatternNote(const Ref<Note>& note);
    void ProcessDeferredInputBetterJudge(double elapsed, const Ref<Note>& assistedNote, const Ref<Note>& note,
                                         Judged judgeNew, bool assist);
    bool DeferredJudgeToNearestNote(double elapsed, const Ref<Note>& note);
    bool ProcessDeferredInputJudge(double elapsed, int channelIndex, double bottomMissTime);
    void HpDrain(double deltaTime);
    void Hook(SkillCheckTimingType timing, int lane, const Ref<Note>& note);

    Handle<PlayerManager> player;
    Handle<DataManager> dataManager;
    Ref<SkillActivator> skillActivator;
};

}
