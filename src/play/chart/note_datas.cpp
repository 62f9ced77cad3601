/*
 * Turns a chart's events into notes, files them in buckets of time and answers queries by time and
 * lane. Open builds the notes, the buckets and the count of notes per family; Reset then deals the
 * families and clears the judgements. The queries fill one shared list and return a reference to
 * it, so a result must be used or copied before the next query, and CollectCurrentFrameNotes
 * empties it as well.
 */
#include "play/chart/note_datas.h"

#include <cmath>

#include "play/chart/seq_context_wrapper.h"
#include "play/session/game_start_data.h"

namespace Program::InGame {

using FamilyType = Model::Domain::Type::FamilyType;

void NoteDatas::Open(const GameStartData& startData, Ref<NoteEnvironment> environment) {
    Close();
    const GameStartData::PlayerInfo& player = *startData.myPlayer;
    if (player.gameInfo) {
        noteDropTime = player.gameInfo->noteDrop;
        familyProbs = player.gameInfo->familyProbs;
    }
    channelFamilyCounts.Resize(familyProbs.Count(), 0);
    resultNotes.Reserve(128);
    resultLongNoteIds.Reserve(128);
    for (auto& lane : currentFrameNotes) lane.Reserve(32);

    if (player.context) {
        notes.Reserve(player.context->TotalNoteEventCount());
        for (const auto& [tick, events] : player.context->SeqBlockEventMap()) {
            for (const EventNode& event : events) notes.Add(Note::Create(event, environment));
        }
        double last = 0;
        for (const Ref<Note>& note : notes) last = std::max({last, note->TimeStart(), note->TimeEnd()});
        // Before the limits apply, a last time of 2.5 units gives floor 2 plus 1, so 3 buckets,
        // numbered 0 to 2. The clamp works on doubles because a huge count would not fit the int.
        const double wanted = std::floor(last / RangeUnit) + 1;
        const int buckets = int(std::clamp(wanted, double(MinBucketCount), double(MaxBucketCount)));
        splitNotesBySec.Resize(buckets);
        for (const Ref<Note>& note : notes) {
            const int first = BucketOf(note->TimeStart());
            const int final = note->TimeStart() < note->TimeEnd() ? BucketOf(note->TimeEnd()) : first;
            // A long note from 1.2 to 3.4 units goes into buckets 1, 2 and 3, so a query that
            // touches only its middle finds it. AddToResultNotes leaves out the repeats.
            for (int bucket = first; bucket <= final; ++bucket) splitNotesBySec[bucket].Add(note);
        }
        for (auto& bucket : splitNotesBySec) SortByStart(bucket);
        channelFamilyCounts = GetChannelFamilyCounts(notes.Count(), familyProbs);
    }
    dealt.Reserve(notes.Count());
}

void NoteDatas::Reset(Random& random) {
    SetRandomFamily(random);
    for (const Ref<Note>& note : notes) note->Reset();
    for (auto& lane : currentFrameNotes) lane.Clear();
}

void NoteDatas::Close() {
    for (auto& lane : currentFrameNotes) lane.Clear();
    resultNotes.Clear();
    resultLongNoteIds.Clear();
    // Closed first, so a note still held elsewhere gives up its records and the environment.
    for (const Ref<Note>& note : notes) note->Close();
    notes.Clear();
    splitNotesBySec.Clear();
    familyProbs.Clear();
    channelFamilyCounts.Clear();
    noteDropTime = 1.0;
}

List<int32_t> NoteDatas::GetChannelFamilyCounts(int totalCount, List<double>& probs) {
    List<int32_t> counts;
    counts.Resize(probs.Count(), 0);
    if (totalCount <= 0 || probs.IsEmpty()) return counts;
    int sum = 0, last = 0;
    for (int i = 0; i < probs.Count(); ++i) {
        if (probs[i] <= 0) {
            probs[i] = 0;
            continue;
        }
        const int count = int(totalCount * probs[i]);
        if (sum + count > totalCount) {
            counts[i] = totalCount - sum;
            sum = totalCount;
        } else {
            counts[i] = count;
            sum += count;
        }
        last = i;
    }
    if (sum < totalCount) counts[last] += totalCount - sum;
    return counts;
}

void NoteDatas::SetRandomFamily(Random& random) {
    dealt.Clear();
    for (int family = 0; family < channelFamilyCounts.Count(); ++family) {
        for (int n = 0; n < channelFamilyCounts[family]; ++n) dealt.Add(family);
    }
    // One draw per note, in this order; another number or order of draws would deal other families
    // from the same random sequence.
    for (int p = 0; p < dealt.Count(); ++p) std::swap(dealt[p], dealt[random.Range(0, dealt.Count())]);
    for (int i = 0; i < notes.Count() && i < dealt.Count(); ++i) notes[i]->SetFamilyOriginal(FamilyType(dealt[i]));
}

void NoteDatas::SortByStart(List<Ref<Note>>& list) {
    // Insertion sort: the lists are short and nearly sorted, and a stable library sort would allocate.
    for (int i = 1; i < list.Count(); ++i) {
        // Strictly less, so that notes with the same start keep their order.
        for (int j = i; j > 0 && list[j]->TimeStart() < list[j - 1]->TimeStart(); --j) std::swap(list[j], list[j - 1]);
    }
}

// Filing and lookup share this rule, so notes past the last bucket are found in it. Without
// buckets the answer is 0, which is no valid index then: callers test for empty first.
int NoteDatas::BucketOf(double time) const {
    const double lastBucket = std::max(0, splitNotesBySec.Count() - 1);
    // Also for times far beyond the last bucket, which no int holds.
    return time > 0 ? int(std::min(std::floor(time / RangeUnit), lastBucket)) : 0;
}

void NoteDatas::BeginQuery() {
    resultNotes.Clear();
    resultLongNoteIds.Clear();
}

const List<Ref<Note>>& NoteDatas::EndQuery() {
    SortByStart(resultNotes);
    resultLongNoteIds.Clear();
    return resultNotes;
}

void NoteDatas::AddToResultNotes(const Ref<Note>& note) {
    // Lets CollectCurrentFrameNotes index its lanes by channel without a check.
    if (note->ChannelId() < 0 || note->ChannelId() >= Note::ChannelCount) return;
    if (note->IsJudgeDone() && note->IsHide()) return;
    if (note->Type() == Note::NoteType::LongNote) {
        if (resultLongNoteIds.Contains(note->EventId())) return;
        resultLongNoteIds.Add(note->EventId());
        resultNotes.Add(note);
    } else if (note->Type() == Note::NoteType::BasicNote) {
        resultNotes.Add(note);
    }
}

const List<Ref<Note>>& NoteDatas::GetNotesByTimeRange(double elapsedStart, double elapsedEnd) {
    BeginQuery();
    if (elapsedEnd < elapsedStart || splitNotesBySec.IsEmpty()) return EndQuery();
    for (int bucket = BucketOf(elapsedStart); bucket <= BucketOf(elapsedEnd); ++bucket) {
        for (const Ref<Note>& note : splitNotesBySec[bucket]) {
            // Overlap with both ends included: for a range of 3 to 4, a note from 2 to 5 passes,
            // as 5 is not below 3 and 2 is not above 4.
            if (note->TimeEnd() >= elapsedStart && note->TimeStart() <= elapsedEnd) AddToResultNotes(note);
        }
    }
    return EndQuery();
}

const List<Ref<Note>>& NoteDatas::GetNotesByTimeRange(double elapsedStart, double elapsedEnd, int channelIndex) {
    BeginQuery();
    if (splitNotesBySec.IsEmpty()) return EndQuery();
    for (int bucket = BucketOf(elapsedStart); bucket <= BucketOf(elapsedEnd); ++bucket) {
        for (const Ref<Note>& note : splitNotesBySec[bucket]) {
            if (note->ChannelId() == channelIndex && note->TimeEnd() >= elapsedStart &&
                note->TimeStart() <= elapsedEnd) {
                AddToResultNotes(note);
            }
        }
    }
    return EndQuery();
}

const List<Ref<Note>>& NoteDatas::GetNotesByStartTimeAndCount(double elapsedStart, int count) {
    return GetNotesByStartTimeAndCount(elapsedStart, -1, count);
}

const List<Ref<Note>>& NoteDatas::GetNotesByStartTimeAndCount(double elapsedStart, int channelIndex, int count) {
    BeginQuery();
    if (count <= 0 || splitNotesBySec.IsEmpty()) return EndQuery();
    for (int bucket = BucketOf(elapsedStart); bucket < splitNotesBySec.Count(); ++bucket) {
        for (const Ref<Note>& note : splitNotesBySec[bucket]) {
            if (channelIndex >= 0 && note->ChannelId() != channelIndex) continue;
            // The first bucket also holds notes that began earlier. As each bucket is sorted by
            // start, stopping at `count` leaves the earliest ones.
            if (note->TimeStart() >= elapsedStart) AddToResultNotes(note);
            if (resultNotes.Count() >= count) return EndQuery();
        }
    }
    return EndQuery();
}

const List<Ref<Note>>& NoteDatas::GetSameStartNotes(double elapsed) {
    BeginQuery();
    if (elapsed < 0 || splitNotesBySec.IsEmpty()) return EndQuery();
    // One bucket is enough, since a note is always filed in the bucket of its start.
    for (const Ref<Note>& note : splitNotesBySec[BucketOf(elapsed)]) {
        if (note->IsSameTimeStart(elapsed)) AddToResultNotes(note);
    }
    return EndQuery();
}

void NoteDatas::CollectCurrentFrameNotes(double endShowTimeLine, double startShowTimeLine) {
    for (auto& lane : currentFrameNotes) lane.Clear();
    // The end line is the earlier time and so the lower bound; with the two swapped, the query
    // finds nothing.
    for (const Ref<Note>& note : GetNotesByTimeRange(endShowTimeLine, startShowTimeLine)) {
        currentFrameNotes[note->ChannelId()].Add(note);
    }
    resultNotes.Clear();
}

}
