/*
 * Judges touches against the notes of the lanes, frame by frame. OnUpdate moves the time windows
 * to the present, misses what has passed them, collects the visible notes, judges the input and
 * hands the results to ProcessJudgedNotes. Results meet in currentFrameJudgedStaticNotes, which
 * holds a note at most once per lane through AssignJudge. With touch assist, a helped grade first
 * waits in deferredInputs, where a real touch can still improve on it, and is recorded once the
 * note's start falls behind the windows. Open has to come before all play events, since the data
 * manager is used unchecked.
 */
#include "play/judge/judge_manager.h"

#include <cmath>
#include <limits>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "play/session/player_manager.h"

namespace Program::InGame {

namespace ConfigCode = Model::Domain::Code::ConfigCode;

using JudgeType = Note::JudgeType;
using Judged = Note::Judged;
using NoteType = Note::NoteType;
using InputData = DynamicData::InputData;

void JudgeManager::Open(Ref<PlayerManager> owner, Ref<ISkillRules> rules) {
    player = owner;
    dataManager = owner->DataManager();
    skillActivator = MakeRef<SkillActivator>();
    skillActivator->Open(owner->DataManager(), std::move(rules));
}

// The check lets Close run without Open or twice. Afterwards Hook does nothing, but whatever goes
// through Data() must wait for the next Open.
void JudgeManager::Close() {
    if (skillActivator) skillActivator->Close();
    skillActivator = nullptr;
    player = nullptr;
    dataManager = nullptr;
}

DataManager& JudgeManager::Data() const { return *dataManager; }

bool JudgeManager::TouchAssist() const { return Data().StartData()->myPlayer->touchAssist; }

// Events that concern the whole play pass lane -1 and no note.
void JudgeManager::Hook(SkillCheckTimingType timing, int lane, const Ref<Note>& note) {
    if (skillActivator) skillActivator->OnEvent(timing, lane, note);
}

void JudgeManager::OnPlayStart() {
    skillActivator->Reset();
    Hook(SkillCheckTimingType::SctGameStart, -1, nullptr);
}

void JudgeManager::OnPlayEnd() { Hook(SkillCheckTimingType::SctGameComplete, -1, nullptr); }

void JudgeManager::OnUpdate(double elapsed) {
    DataManager& data = Data();
    if (data.Time()->IsDone()) return;
    const double deltaTime = data.Time()->GetDeltaTime();
    // Has to be first: the miss pass, the range of visible notes and the input judging all read
    // the times it sets.
    ProcessMoveJudgeAreaByTime(elapsed);
    // Runs on the notes collected in the previous frame, before the list is refilled, so a note
    // that is about to drop out of the visible range still gets its miss.
    ProcessTrackPassedMissNotes(elapsed);
    const DynamicData& state = *data.Dynamic();
    const double drop = data.Notes()->NoteDropTime();
    // showTopGameTime already holds one drop time, so the range reaches two ahead. With a drop
    // time of 1.0, a present of 10.0 and a bottom window of 0.2, it runs from 8.8 to 12.0.
    data.Notes()->CollectCurrentFrameNotes(state.showBottomGameTime - drop, drop + state.showTopGameTime);
    data.Inputs()->OnUpdate(elapsed);
    ProcessInputJudge(elapsed);
    skillActivator->OnUpdate();
    Hook(SkillCheckTimingType::SctGameUpdate, -1, nullptr);
    HpDrain(deltaTime);
    if (data.Dynamic()->feverStatus() == FeverStatus::SuperFever) SuperFeverCoolDown(elapsed, deltaTime, -1);
    ProcessJudgedNotes(elapsed);
    if (data.NoHp() && !data.Time()->IsPaused() && player) player->Pause();
}

// Spreads minLife evenly over the length of the song, given in milliseconds. With 120000 and a
// minLife of 600 the loss is 5 a second, so a frame of 0.02 seconds costs 0.1.
void JudgeManager::HpDrain(double deltaTime) {
    DataManager& data = Data();
    const Ref<PlaySong>& song = data.StartData()->myPlayer->song;
    const float seconds = float(song ? song->playBackTime : 0) * 0.001f;
    // A missing song or a length of zero means no drain and no hook, and keeps the division below
    // from a zero divisor.
    if (seconds <= 0.00001f) return;
    const Ref<PlayGameInfo>& info = data.StartData()->myPlayer->gameInfo;
    const float perSecond = float(info ? info->minLife : 0) / seconds;
    data.Dynamic()->hp = std::max(0.0, data.Dynamic()->hp - deltaTime * perSecond);
    Hook(SkillCheckTimingType::SctHpDamageAll, -1, nullptr);
}

// Turns the window widths into times on the chart, so that judging is a plain comparison with a
// note's time. The player's syncTouch shifts all of them alike: at 10.0 with a shift of 0.05, a
// window of 0.1 both ways takes notes from 9.95 to 10.15.
void JudgeManager::ProcessMoveJudgeAreaByTime(double elapsed) {
    DynamicData& state = *Data().Dynamic();
    const StaticData::AreaInfo& area = Data().Static()->areaInfo;
    const double at = elapsed + Data().StartData()->myPlayer->syncTouch;
    for (int i = 0; i < 4; ++i) {
        state.currentFrameJudgeTopTime[i] = at + area.judgeTopTime[i];
        state.currentFrameJudgeBottomTime[i] = at - area.judgeBottomTime[i];
    }
    state.judgeMissTime = state.currentFrameJudgeBottomTime[0];
    state.showBottomGameTime = at - area.judgeBottomTime[0];
    state.showTopGameTime = at + Data().Notes()->NoteDropTime();
}

// Tries the highest grade first, because a time inside a narrow window usually lies in the wider
// ones too. With windows of 0.05 for 3 and 0.1 for 2 around 10.0, a note at 10.07 fails 3 and gets
// 2. Both edges count as inside. NotYet means the touch hits no window and the note stays open.
JudgeType JudgeManager::JudgeStartInput(double t) const {
    const DynamicData& state = *Data().Dynamic();
    for (int i = 3; i >= 0; --i) {
        if (state.currentFrameJudgeBottomTime[i] <= t && t <= state.currentFrameJudgeTopTime[i]) return JudgeType(i);
    }
    return JudgeType::NotYet;
}

// A release is too early when the note's end still lies beyond the top of window 1. With that top
// at 10.15, an end at 10.3 is a miss, while one at 10.1 keeps the grade of the start.
JudgeType JudgeManager::JudgeEndInput(double endTime, JudgeType judgedStart) const {
    return Data().Dynamic()->currentFrameJudgeTopTime[1] < endTime ? JudgeType::Miss : judgedStart;
}

// Works out a result without recording it. The flag in the result tells whether the grade belongs
// to the start or the end of the note, and NotYet tells the caller to do nothing. A null note is
// accepted, so callers may pass on the result of GetFirstNotJudgedNote directly.
Judged JudgeManager::JudgeTouchNote(const Ref<Note>& note, double elapsed, bool inputStart, bool inputPress,
                                    bool inputEnd) const {
    if (!note || note->IsJudgeDone() || note->Type() == NoteType::Gimmick) return {true, JudgeType::NotYet};
    const JudgeType start = note->JudgedStart().judge;
    if (note->Type() == NoteType::LongNote && start != JudgeType::NotYet) {
        // A long note held to its end completes without a release. An assisted one needs no finger
        // at all, which the last judging loop of ProcessInputJudge relies on.
        if ((inputPress || note->Assisted()) && note->TimeEnd() <= elapsed) {
            return {false, start == JudgeType::Ignored ? JudgeType::Perfect : start};
        }
        if (inputEnd && !note->Assisted()) return {false, JudgeEndInput(note->TimeEnd(), start)};
        return {true, JudgeType::NotYet};
    }
    // Only a fresh touch can start a note; a finger that merely rests on the lane cannot.
    if (inputStart) return {true, JudgeStartInput(note->TimeStart())};
    return {true, JudgeType::NotYet};
}

// Once its start is judged, a long note is measured by its end. With the miss time at 9.8, one
// that ran from 9.0 to 10.5 is still open, but is missed at its start if that was never judged. A
// time equal to the miss time is not yet a miss.
Judged JudgeManager::JudgeMissNote(const Ref<Note>& note, double bottomMissTime) const {
    if (note->Type() == NoteType::Gimmick) return {true, JudgeType::NotYet};
    if (note->Type() == NoteType::LongNote && note->JudgedStart().judge != JudgeType::NotYet) {
        return bottomMissTime > note->TimeEnd() ? Judged{false, JudgeType::Miss} : Judged{true, JudgeType::NotYet};
    }
    return bottomMissTime > note->TimeStart() ? Judged{true, JudgeType::Miss} : Judged{true, JudgeType::NotYet};
}

void JudgeManager::ProcessTrackPassedMissNotes(double elapsed) {
    DynamicData& state = *Data().Dynamic();
    const auto& visible = Data().Notes()->CurrentFrameNotes();
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        // Waiting grades go first. Otherwise the loop below would give the same notes a miss and
        // the stored help would be lost.
        if (TouchAssist() && !state.deferredInputs[lane].IsEmpty()) {
            ProcessDeferredInputJudge(elapsed, lane, state.judgeMissTime);
        }
        for (const Ref<Note>& note : visible[lane]) {
            if (note->IsJudgeDone()) continue;
            // The lane is ordered by start, so no later note can have passed either.
            if (note->TimeStart() >= state.judgeMissTime) break;
            const Judged result = JudgeMissNote(note, state.judgeMissTime);
            if (result.judge != JudgeType::NotYet) AssignJudge(elapsed, note, result, nullptr, false);
        }
    }
}

// Compares event ids, so a note's start and end cannot both be recorded through AssignJudge in one
// frame.
bool JudgeManager::ContainsNote(int lane, const Ref<Note>& note) const {
    for (const Ref<Note>& judged : Data().Dynamic()->currentFrameJudgedStaticNotes[lane]) {
        if (judged->EventId() == note->EventId()) return true;
    }
    return false;
}

// Records a grade for the frame. NotYet, finished notes, notes outside the lanes and notes already
// recorded this frame are dropped silently, so callers need not check for them.
void JudgeManager::AssignJudge(double, const Ref<Note>& note, Judged judgeNew, const Ref<Note>& assistedNote,
                               bool assist) {
    if (!note || judgeNew.judge == JudgeType::NotYet || note->IsJudgeDone()) return;
    const int lane = note->ChannelId();
    if (lane < 0 || lane >= Note::ChannelCount || ContainsNote(lane, note)) return;
    const InputDatas::ChannelInfo& input = Data().Inputs()->CurrentFrameInputResult()[lane];
    // A grade other than a miss, in a lane with neither a fresh touch nor a held finger, marks the
    // note as assisted even if the caller did not ask for it.
    const bool flag = judgeNew.judge != JudgeType::Miss && !input.start && !input.press;
    note->AssignJudge(judgeNew.isStart, judgeNew.judge);
    Data().Dynamic()->currentFrameJudgedStaticNotes[lane].Add(note);
    // Clears the waiting entries for this note, so that a stored grade is not applied after it. It
    // comes before AddAssistNote, which may list the note itself as a later partner.
    FinalizeAssistedNote(assistedNote, note);
    note->SetAssisted(assist || flag);
    if (note->Assisted()) AddAssistNote(note);
}

void JudgeManager::AddAssistNote(const Ref<Note>& note) {
    if (!note->Assisted()) return;
    List<Ref<Note>>& assisted = Data().Dynamic()->assistedNotes[note->ChannelId()];
    for (const Ref<Note>& listed : assisted) {
        if (listed && listed->EventId() == note->EventId()) return;
    }
    assisted.Add(note);
}

void JudgeManager::FinalizeAssistedNote(const Ref<Note>& assistedNote, const Ref<Note>& note) {
    if (!assistedNote && !note) return;
    DynamicData& state = *Data().Dynamic();
    int lane;
    if (assistedNote) {
        lane = assistedNote->ChannelId();
        state.assistedNotes[lane].RemoveAll([&](const Ref<Note>& listed) { return !listed || listed == assistedNote; });
    } else {
        lane = note->ChannelId();
    }
    // The null checks matter: without them a missing assistedNote would equal that of each entry
    // without a partner and wipe those too.
    state.deferredInputs[lane].RemoveAll([&](const InputData& input) {
        return (assistedNote && input.assistedNote == assistedNote) || (note && input.targetNote == note);
    });
}

Ref<Note> JudgeManager::GetFirstNotJudgedNote(int lane) const {
    for (const Ref<Note>& note : Data().Notes()->CurrentFrameNotes()[lane]) {
        if (!note->IsJudgeDone()) return note;
    }
    return nullptr;
}

Ref<Note> JudgeManager::GetSencondNotJudgedNote(int lane) const {
    bool first = true;
    for (const Ref<Note>& note : Data().Notes()->CurrentFrameNotes()[lane]) {
        if (note->IsJudgeDone()) continue;
        if (!first) return note;
        first = false;
    }
    return nullptr;
}

// The passes build on each other: real touches are judged first, so help goes to notes they left
// open. Help is stored as a deferred grade, not recorded at once.
void JudgeManager::ProcessInputJudge(double elapsed) {
    DataManager& data = Data();
    DynamicData& state = *data.Dynamic();
    const auto& inputs = data.Inputs()->CurrentFrameInputResult();
    const bool assist = TouchAssist();

    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        const InputDatas::ChannelInfo& input = inputs[lane];
        if (!input.exist) continue;
        const Ref<Note> note = GetFirstNotJudgedNote(lane);
        if (!note) continue;
        const Judged result = JudgeTouchNote(note, elapsed, input.start, input.press, input.end);
        if (result.judge == JudgeType::NotYet) continue;
        // A fresh touch may follow an assisted note in the same lane. The partner then goes along,
        // so that recording this note also takes the partner off the assisted list.
        const Ref<Note> partner = assist && input.start ? GetAssistedNoteByLPatternNote(note) : nullptr;
        if (result.isStart && partner) {
            ProcessDeferredInputBetterJudge(elapsed, partner, note, result, false);
        } else {
            AssignJudge(elapsed, note, result, nullptr, false);
        }
    }
    if (assist) {
        const double great = state.currentFrameJudgeTopTime[2];
        // A finger held in one of the lanes 0 and 3 helps the next unstarted note of the other,
        // once that note is within the top of window 2. While the finger stays down, later frames
        // can raise the stored grade but not lower it.
        for (auto [pressed, other] : {std::pair{0, 3}, std::pair{3, 0}}) {
            if (!inputs[pressed].press) continue;
            const Ref<Note> note = GetFirstNotJudgedNote(other);
            if (!note || note->JudgedStart().judge != JudgeType::NotYet || note->TimeStart() > great) continue;
            const JudgeType judge = JudgeStartInput(note->TimeStart());
            if (judge != JudgeType::Miss) ProcessDeferredInputBetterJudge(elapsed, nullptr, note, {true, judge}, true);
        }
        for (int lane = 0; lane < Note::ChannelCount; ++lane) {
            // Walk by index: helping a chord may record on another lane, never on this one.
            auto& judged = state.currentFrameJudgedStaticNotes[lane];
            for (int i = 0; i < judged.Count(); ++i) {
                const Ref<Note> note = judged[i];
                const Note::JudgedData& recent = note->JudgedRecent();
                // Only a start that was not itself assisted passes its grade on, so help does not
                // spread from one helped note to the next.
                if (!recent.isStart || note->Assisted() || !Note::IsValidJudge(recent.judge)) continue;
                const JudgeType judge = recent.judge;
                Ref<Note> target;
                for (const Ref<Note>& same : data.Notes()->GetSameStartNotes(note->TimeStart())) {
                    if (same->ChannelId() != lane && !same->IsJudgeDone() &&
                        (same->IsOutsideChannel() || note->IsOutsideChannel())) {
                        // Kept in a Ref of its own, because the list that the query returned is
                        // refilled by the next query.
                        target = same;
                        break;
                    }
                }
                if (target) ProcessDeferredInputBetterJudge(elapsed, nullptr, target, {true, judge}, true);
            }
        }
        for (int lane = 0; lane < Note::ChannelCount; ++lane) {
            const InputDatas::ChannelInfo& input = inputs[lane];
            // Assist touches count only where nothing was recorded in the lane this frame, so one
            // frame does not serve two notes there.
            if (!input.existAssist || !state.currentFrameJudgedStaticNotes[lane].IsEmpty()) continue;
            const Ref<Note> note = GetFirstNotJudgedNote(lane);
            const Judged result = JudgeTouchNote(note, elapsed, input.startAssist, input.pressAssist, input.endAssist);
            if (result.isStart && result.judge != JudgeType::NotYet) {
                ProcessDeferredInputBetterJudge(elapsed, nullptr, note, result, true);
            }
        }
    }
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        const Ref<Note> note = GetFirstNotJudgedNote(lane);
        if (!note || note->Type() != NoteType::LongNote || !note->Assisted() || ContainsNote(lane, note)) continue;
        // Without any input, the one grade this can give is that of an assisted long note whose
        // end has come.
        const Judged result = JudgeTouchNote(note, elapsed, false, false, false);
        if (result.isStart || result.judge == JudgeType::NotYet) continue;
        // Recorded directly, since AssignJudge could put the finished note back on the assisted
        // list that the last call here takes it off.
        note->AssignJudge(false, result.judge);
        state.currentFrameJudgedStaticNotes[lane].Add(note);
        FinalizeAssistedNote(note, note);
    }
    for (auto& judged : state.currentFrameJudgedStaticNotes) {
        // The passes add notes in their own order, not by time, so a lane with several results is
        // sorted before they are processed.
        if (judged.Count() >= 2) NoteDatas::SortByStart(judged);
    }
}

// Merges a new grade with the one waiting for the same note and keeps the higher. With `assist`
// the result waits on, one entry per note; without it the result is recorded now, so a stored 3
// and a touch worth 2 give 3.
void JudgeManager::ProcessDeferredInputBetterJudge(double elapsed, const Ref<Note>& assistedNote, const Ref<Note>& note,
                                                   Judged judgeNew, bool assist) {
    auto& deferred = Data().Dynamic()->deferredInputs[note->ChannelId()];
    const int found = deferred.FindIndex([&](const InputData& input) { return input.targetNote == note; });
    std::optional<InputData> combined;
    if (found >= 0) {
        // A repeated assist touch may be meant for the next note. If that one is nearer, it takes
        // the touch and the entry of this note stays as it was.
        if (assist && DeferredJudgeToNearestNote(elapsed, note)) return;
        // The nearer-note step may have changed the list: find the entry again.
        const int again = deferred.FindIndex([&](const InputData& input) { return input.targetNote == note; });
        if (again >= 0) {
            const InputData& entry = deferred[again];
            combined = InputData{entry.elapsed, entry.assist, entry.assistedNote, note,
                                 {entry.judged.isStart, std::max(entry.judged.judge, judgeNew.judge)}};
        }
    }
    if (assist) {
        const int at = deferred.FindIndex([&](const InputData& input) { return input.targetNote == note; });
        if (combined && at >= 0) deferred[at] = *combined;
        else deferred.Add({elapsed, true, assistedNote, note, judgeNew});
        return;
    }
    AssignJudge(elapsed, note, combined ? combined->judged : judgeNew, assistedNote, false);
}

// Compares distances from the present: at 10.0, with notes at 9.92 and 10.05, the second is nearer
// by 0.05 against 0.08 and takes the touch. At equal distance the first note keeps it.
bool JudgeManager::DeferredJudgeToNearestNote(double elapsed, const Ref<Note>& note) {
    const Ref<Note> second = GetSencondNotJudgedNote(note->ChannelId());
    if (!second || !(std::abs(second->TimeStart() - elapsed) < std::abs(note->TimeStart() - elapsed))) return false;
    const Judged judged = JudgeTouchNote(second, elapsed, true, false, false);
    auto& deferred = Data().Dynamic()->deferredInputs[second->ChannelId()];
    const int found = deferred.FindIndex([&](const InputData& input) { return input.targetNote == second; });
    if (found >= 0) {
        InputData& entry = deferred[found];
        // The new value is complete before it is assigned, so std::max still reads the old grade.
        entry = {elapsed, true, note, second, {judged.isStart, std::max(entry.judged.judge, judged.judge)}};
    } else {
        deferred.Add({elapsed, true, note, second, judged});
    }
    return true;
}

bool JudgeManager::ProcessDeferredInputJudge(double elapsed, int channelIndex, double bottomMissTime) {
    auto& deferred = Data().Dynamic()->deferredInputs[channelIndex];
    bool recorded = false;
    // Runs from the back, so removing an entry does not shift those still to be visited.
    for (int i = deferred.Count() - 1; i >= 0; --i) {
        if (i >= deferred.Count()) continue; // recording removes entries
        // A copy, because AssignJudge removes the entry from this list while its fields are still
        // in use.
        const InputData entry = deferred[i];
        if (entry.judged.judge == JudgeType::Miss || !entry.targetNote || entry.targetNote->IsJudgeDone()) {
            deferred.RemoveAt(i);
            continue;
        }
        const Ref<Note>& target = entry.targetNote;
        const bool unstarted =
            target->Type() == NoteType::BasicNote ||
            (target->Type() == NoteType::LongNote && target->JudgedStart().judge == JudgeType::NotYet);
        // Until the start has fallen behind the miss time, the grade waits, as a real touch could
        // still better it.
        if (unstarted && target->TimeStart() < bottomMissTime) {
            AssignJudge(elapsed, target, entry.judged, entry.assistedNote, entry.assist);
            recorded = true;
        }
    }
    return recorded;
}

Ref<Note> JudgeManager::GetAssistedNoteByLPatternNote(const Ref<Note>& note) {
    const double limit = Model::Service::Content::Config::GetDouble(ConfigCode::L_PATTERN_RECOGNIZE_TIME_INTERVAL, std::numeric_limits<double>::quiet_NaN(), true);
    // A missing setting arrives as NaN and means no partner, as does any limit above one second.
    if (std::isnan(limit) || limit > 1.0) return nullptr;
    DynamicData& state = *Data().Dynamic();
    auto& assisted = state.assistedNotes[note->ChannelId()];
    Ref<Note> partner;
    for (int i = assisted.Count() - 1; i >= 0; --i) {
        if (i >= assisted.Count()) continue;
        const Ref<Note> candidate = assisted[i];
        if (!candidate) {
            assisted.RemoveAt(i);
            continue;
        }
        if (candidate->TimeStart() < state.judgeMissTime) {
            FinalizeAssistedNote(candidate, note);
            continue;
        }
        // The latest listed match wins, yet the walk goes on so that older entries past the miss
        // time are still cleared. With a limit of 0.2 and a note at 10.0, a candidate at 9.85 fits
        // and one at 9.7 does not.
        if (!partner && note->TimeStart() - candidate->TimeStart() <= limit) partner = candidate;
    }
    return partner;
}

// A pause ends the long notes under way: those with a judged start and an open end miss their end.
// The results are processed at once and do not wait for the next update.
void JudgeManager::OnPlayPuase() {
    DynamicData& state = *Data().Dynamic();
    bool closed = false;
    for (const auto& lane : Data().Notes()->CurrentFrameNotes()) {
        for (const Ref<Note>& note : lane) {
            // The type is tested first, so JudgedEnd is followed for long notes only.
            if (note->Type() != NoteType::LongNote || note->JudgedStart().judge == JudgeType::NotYet ||
                note->JudgedEnd()->judge != JudgeType::NotYet) {
                continue;
            }
            note->AssignJudge(false, JudgeType::Miss);
            state.currentFrameJudgedStaticNotes[note->ChannelId()].Add(note);
            FinalizeAssistedNote(nullptr, note);
            closed = true;
        }
    }
    if (closed) ProcessJudgedNotes(Data().Time()->Elapsed());
}

// Misses the open notes in the stretch of `deltaTime` before the miss time. The windows are moved
// first, as the range hangs on them: a miss time of 9.8 and a delta of 0.5 cover 9.3 to 9.8.
void JudgeManager::OnProcessResumeRank(double deltaTime) {
    DataManager& data = Data();
    ProcessMoveJudgeAreaByTime(data.Time()->Elapsed());
    DynamicData& state = *data.Dynamic();
    bool missed = false;
    for (const Ref<Note>& note : data.Notes()->GetNotesByTimeRange(state.judgeMissTime - deltaTime, state.judgeMissTime)) {
        if (note->IsJudgeDone()) continue;
        note->AssignJudge(true, JudgeType::Miss);
        state.currentFrameJudgedStaticNotes[note->ChannelId()].Add(note);
        FinalizeAssistedNote(nullptr, note);
        missed = true;
    }
    if (missed) ProcessJudgedNotes(data.Time()->Elapsed());
}

}
