#pragma once

#include "play/chart/note.h"
#include "runtime/list.h"
#include "runtime/random.h"

namespace Program::InGame {

class GameStartData;

/// All notes of a play, filed into one-second buckets so that a time query looks only at the seconds it covers. The
/// lists that the queries return belong to this object and are refilled by the next query: copy what you keep.
class NoteDatas : public Object {
public:
    static constexpr double RangeUnit = 1.0;
    /// Seconds 0 to 300; a longer chart gets more.
    static constexpr int MinBucketCount = 301;
    /// An hour. A chart that claims to last longer gets no more: its later notes share the last bucket, which costs
    /// queries time but never the memory for a bucket a second of a length that no song has.
    static constexpr int MaxBucketCount = 3601;

    void Open(const GameStartData& startData, Ref<NoteEnvironment> environment);
    /// Deals the families again and brings every note back to not judged.
    void Reset(Random& random);
    void Close();

    const List<Ref<Note>>& GetNotesByTimeRange(double elapsedStart, double elapsedEnd);
    const List<Ref<Note>>& GetNotesByTimeRange(double elapsedStart, double elapsedEnd, int channelIndex);
    const List<Ref<Note>>& GetNotesByStartTimeAndCount(double elapsedStart, int count);
    const List<Ref<Note>>& GetNotesByStartTimeAndCount(double elapsedStart, int channelIndex, int count);
    const List<Ref<Note>>& GetSameStartNotes(double elapsed);
    /// The notes visible this frame, per lane, ordered by start.
    void CollectCurrentFrameNotes(double endShowTimeLine, double startShowTimeLine);

    const List<Ref<Note>>& PrebuiltNotes() const { return notes; }
    const std::array<List<Ref<Note>>, Note::ChannelCount>& CurrentFrameNotes() const { return currentFrameNotes; }
    double NoteDropTime() const { return noteDropTime; }
    int BucketCount() const { return splitNotesBySec.Count(); }
    const List<int32_t>& ChannelFamilyCounts() const { return channelFamilyCounts; }

    /// How many notes get each family: truncated shares, the rest to the last family with a share.
    static List<int32_t> GetChannelFamilyCounts(int totalCount, List<double>& probs);
    /// Earlier start first, in place and without allocating; notes that start together keep their order.
    static void SortByStart(List<Ref<Note>>& list);

private:
    int BucketOf(double time) const;
    void BeginQuery();
    const List<Ref<Note>>& EndQuery();
    void AddToResultNotes(const Ref<Note>& note);
    void SetRandomFamily(Random& random);

    double noteDropTime = 1.0;
    List<Ref<Note>> notes;
    List<List<Ref<Note>>> splitNotesBySec;
    List<Ref<Note>> resultNotes;
    List<int32_t> resultLongNoteIds;
    std::array<List<Ref<Note>>, Note::ChannelCount> currentFrameNotes;
    List<double> familyProbs;
    List<int32_t> channelFamilyCounts;
    List<int32_t> dealt;
};

}
