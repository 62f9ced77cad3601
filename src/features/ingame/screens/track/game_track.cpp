/*
 * Moves pooled note objects down four lanes in time with the song. `Open` prepares pools and lane
 * positions, and each `OnUpdate` carries every note still in the window from `notesPrev` to
 * `notesCurr`, reusing its objects by event id or taking new ones. What stays behind in
 * `notesPrev` has left the window and is handed back; then the current notes become the previous
 * ones for the next frame. `UpdateNote` decides height, stretch and the held state, while the hit
 * bursts run apart from this cycle.
 */
#include "features/ingame/screens/track/game_track.h"

#include "play/chart/note_datas.h"

namespace Program::View::Content::InGame {

using namespace Pool;
using FamilyType = Model::Domain::Type::FamilyType;

REGISTER_COMPONENT(GameTrack, isNormalizedBeat, Optional(cautionGroup), Optional(aniCaution), poolNote,
                   poolEffectBeat, poolEffectBreak, Optional(poolEffectJudgeChanged), poolEffectPressLongNote,
                   gimmickCautionY);

// Clearing the handles makes a second call harmless and keeps this entry from touching an object
// that the pool has since given to another note.
void GameTrack::UINote::HideAll() {
    if (note) note->Close();
    if (beatFx) beatFx->Close();
    if (pressLongFx) pressLongFx->Close();
    note = nullptr;
    beatFx = nullptr;
    pressLongFx = nullptr;
}

// The long press effect is left out: it is placed once on the judge line and stays there while the
// note is held.
void GameTrack::UINote::SetNotePosition(Vector2 position) {
    if (note) note->SetPosition(position);
    if (beatFx) beatFx->SetPosition(position);
}

void GameTrack::Open(Ref<::Program::InGame::DataManager> data) {
    // Returns whatever an earlier play left. It also clears `dataManager`, so the new one may be
    // stored only afterwards.
    Close();
    dataManager = std::move(data);
    if (poolNote) poolNote->Open(false, true);
    if (poolEffectBeat) poolEffectBeat->Open(false, true);
    if (poolEffectBreak) poolEffectBreak->Open(true, false);
    if (poolEffectJudgeChanged) poolEffectJudgeChanged->Open(true, false);
    if (poolEffectPressLongNote) poolEffectPressLongNote->Open(true, false);
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        notesCurr[lane].Reserve(LaneCapacity);
        notesPrev[lane].Reserve(LaneCapacity);
    }
    // Once a play: a later change of the track's width moves no lane.
    const float width = TrackWidth(), quarter = width / 4;
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        // Lane centres measured from the middle of the track: a width of 400 gives -150, -50, 50
        // and 150.
        channelPosXs[lane] = quarter * static_cast<float>(lane) - (width * 0.5f - quarter * 0.5f);
    }
}

void GameTrack::Close() {
    dataManager = nullptr;
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        for (auto& [id, shown] : notesPrev[lane]) shown.HideAll();
        notesPrev[lane].Clear();
        for (UINote& shown : notesCurr[lane]) shown.HideAll();
        notesCurr[lane].Clear();
    }
    // The pools close after the loop above has returned and forgotten the notes' objects.
    for (const auto* pool : {&poolNote, &poolEffectBeat, &poolEffectBreak, &poolEffectJudgeChanged,
                             &poolEffectPressLongNote}) {
        if (*pool) (*pool)->Close();
    }
}

void GameTrack::OnDestroy() {
    Close();
    Base::OnDestroy();
}

void GameTrack::OnUpdate(float t) {
    if (!dataManager) return;
    const auto& dynamic = *dataManager->Dynamic();
    const double top = dynamic.showTopGameTime;
    const double miss = dynamic.judgeMissTime;
    const auto& lanes = dataManager->Notes()->CurrentFrameNotes();
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        Shown& prev = notesPrev[lane];
        for (const Ref<Note>& note : lanes[lane]) {
            // A note that ended before the miss time is not carried over, so its objects stay in
            // `prev` and are hidden below.
            if (note->TimeEnd() < miss) continue;
            UINote uiNote;
            const int found = prev.FindIndex([&](const auto& entry) { return entry.first == note->EventId(); });
            if (found >= 0) {
                // Swapped out in place: the map's order is of no account.
                uiNote = prev[found].second;
                prev[found] = prev[prev.Count() - 1];
                prev.RemoveAt(prev.Count() - 1);
            } else {
                uiNote.channelIndex = lane;
                if (poolNote) uiNote.note = poolNote->UseItem<PoolItemNote>();
                if (poolEffectBeat) uiNote.beatFx = poolEffectBeat->UseItem<PoolItemBeat>();
                if (uiNote.note) uiNote.note->OnInit(note->Type());
            }
            // The share of the way already fallen: 0 at the top, 1 on the judge line, more once
            // past it. With the clock at 10, the top at 12 and a start of 11.5 it is 0.25. The top
            // time must lie after `t`.
            const double p = (top - note->TimeStart()) / (top - t);
            // On false the note's objects have already been returned, so the entry is simply
            // dropped.
            if (UpdateNote(uiNote, *note, t, channelPosXs[lane], p)) notesCurr[lane].Add(uiNote);
        }
    }
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        // Only entries that no current note claimed are left here.
        for (auto& [id, shown] : notesPrev[lane]) shown.HideAll();
        notesPrev[lane].Clear();
        for (const UINote& shown : notesCurr[lane]) {
            if (!shown.note) continue;
            const int id = shown.note->NoteEventId();
            if (notesPrev[lane].FindIndex([id](const auto& entry) { return entry.first == id; }) < 0) {
                notesPrev[lane].Add({id, shown});
            }
        }
        notesCurr[lane].Clear();
    }

    // Every note and ring pulses with the beat.
    const float pulse = isNormalizedBeat ? dynamic.normalizedBeat
                        : dataManager->Static()->beatPerSecond > 0
                            ? static_cast<float>(t - std::trunc(dynamic.beat) / dataManager->Static()->beatPerSecond)
                            : 0.0f;
    for (const Shown& shown : notesPrev) {
        for (const auto& [id, uiNote] : shown) {
            // The pulse is either a fraction of the beat or the seconds since the last whole beat,
            // and each kind needs its own setter. At 2 beats a second, beat 5.5 at 2.75 seconds
            // gives 2.75 - 5 / 2 = 0.25. A rate of zero gives 0 rather than a division by zero.
            if (isNormalizedBeat) {
                if (uiNote.note) uiNote.note->SetNormalizedTime(pulse);
                if (uiNote.beatFx) uiNote.beatFx->SetNormalizedTime(pulse);
            } else {
                if (uiNote.note) uiNote.note->SetCurrentTime(pulse);
                if (uiNote.beatFx) uiNote.beatFx->SetCurrentTime(pulse);
            }
        }
    }
}

// Places one note for this frame and returns whether it is still shown; `p` is the share of its
// fall, as worked out in `OnUpdate`.
bool GameTrack::UpdateNote(UINote& uiNote, Note& note, float t, float x, double p) {
    if (note.IsFinished()) {
        note.SetIsHide(true);
        uiNote.HideAll();
        return false;
    }
    const double drop = dataManager->Notes()->NoteDropTime();
    const double height = TrackHeight();
    if (uiNote.note) uiNote.note->SetNoteFamily(note);
    if (p < 1) {
        // Length follows duration at the falling speed: 0.8 seconds with a drop of 1.6 on a track
        // 1000 high gives 500.
        if (uiNote.note && drop > 0) uiNote.note->SetHeight(static_cast<int>(note.Duration() / drop * height));
    } else {
        const Note::JudgedData* end = note.JudgedEnd();
        // Held means that the start is judged and the end is not; a note with no end judgement at
        // all counts as held too.
        const bool held = note.JudgedStart().judge != Note::JudgeType::NotYet &&
                          (!end || end->judge == Note::JudgeType::NotYet);
        if (held) {
            // The effect is kept in `uiNote` across frames, so it is taken and started just once
            // per hold.
            if (note.Type() == Note::NoteType::LongNote && !uiNote.pressLongFx && poolEffectPressLongNote) {
                uiNote.pressLongFx = poolEffectPressLongNote->UseItem<PoolItemPressLong>();
                if (uiNote.pressLongFx) {
                    uiNote.pressLongFx->Set(note.Family());
                    uiNote.pressLongFx->SetPosition({x, 0});
                    uiNote.pressLongFx->Play();
                }
            }
            if (uiNote.note && drop > 0) {
                // Only the part still to come is drawn: 0.2 seconds into that same note, 0.6 / 1.6
                // * 1000 leaves 375, so the tail keeps falling while the head rests.
                uiNote.note->SetHeight(static_cast<int>((note.Duration() - (t - note.TimeStart())) / drop * height));
            }
            // Pins the head to the line. A note that is not held keeps its `p` above 1 and sinks
            // below height 0.
            p = 1;
        }
    }
    uiNote.SetNotePosition({x, static_cast<float>(height * (1 - p))});
    return true;
}

void GameTrack::PlayBreakFxOneShot(const Note& note) {
    if (!poolEffectBreak) return;
    const Handle<PoolItemBreak> burst = poolEffectBreak->UseItem<PoolItemBreak>();
    if (!burst) return;
    // Keeps a channel outside the lanes from reading past `channelPosXs`; it bursts in the nearest
    // lane.
    const int lane = std::clamp(note.ChannelId(), 0, Note::ChannelCount - 1);
    burst->Set(note.Family(), false);
    burst->SetPosition({channelPosXs[lane], 0});
    burst->Play(true);
    if (!note.JudgedRecent().JudgeChanged() || !poolEffectJudgeChanged) return;
    const Handle<PoolItemJudgeChanged> flash = poolEffectJudgeChanged->UseItem<PoolItemJudgeChanged>();
    if (!flash) return;
    // The flash takes its transform and position from the burst, which must therefore be placed
    // first.
    flash->Set(burst->GetTransform());
    flash->SetPosition(burst->Position());
    flash->Play(true);
}

void GameTrack::PlayGimmickCaution(int channelIndex) {
    if (channelIndex < 0 || channelIndex >= Note::ChannelCount) return;
    if (cautionGroup && cautionGroup->GetTransform()) {
        // Counts whole lanes from the anchor, not lane centres as in `channelPosXs`: lane 2 of a
        // track 400 wide gives 200. The width is read at each call.
        cautionGroup->GetTransform()->SetAnchoredPosition(
            {static_cast<float>(channelIndex) * TrackWidth() * 0.25f, gimmickCautionY});
    }
    if (aniCaution) aniCaution->RewindPlay();
}

void GameTrack::StopGimmickCaution() {
    if (aniCaution) aniCaution->Stop();
    // Set after the stop, so the caution ends invisible at whatever point the animation was
    // halted.
    if (cautionGroup) cautionGroup->SetAlpha(0);
}

}
