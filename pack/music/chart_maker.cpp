#include "pack/music/chart_maker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "pack/music/render/mixdown.h"

namespace Pack::Music {

namespace {

using Sequencer::ChartFile;

constexpr int Lanes = ChartFile::LaneCount;
constexpr int SongStartTick = 2 * TicksPerBeat;
/// The player hears this much of the song before the first note.
constexpr double ListeningSeconds = 2.2;

int HandOf(int lane) { return lane / 2; }

/// All that starts on one tick of the song.
struct Moment {
    int tick = 0;
    double seconds = 0;
    int tickInBar = 0;
    /// The top note of the melody, if it has one here.
    const Note* melody = nullptr;
    bool low = false;
    bool high = false;
    bool crash = false;

    int lane = 0;
    int hold = 0;
};

/// How much a listener would miss it: long, accented and on a strong beat count most.
double Weight(const Moment& moment) {
    const int place = moment.tickInBar;
    double weight = (place == 0) + 0.5 * (place % (2 * TicksPerBeat) == 0) + 1.5 * (place % TicksPerBeat == 0) +
                    (place % (TicksPerBeat / 2) == 0);
    if (!moment.melody) return weight + 0.4 * moment.high + 0.2 * moment.low;
    return 100 + weight + 2 * moment.melody->accent + 2 * std::min(2.0, double(moment.melody->length) / TicksPerBeat);
}

class ChartMaker {
public:
    ChartMaker(const Arrangement& song, const Difficulty& difficulty) : song(song), difficulty(difficulty) {}

    ChartFile Make() {
        std::vector<Moment> candidates = Candidates();
        std::ranges::stable_sort(candidates, std::greater(), Weight);
        for (const Moment& moment : candidates)
            if (moment.melody && Room(moment) >= difficulty.melodyGap) chosen.emplace(moment.tick, moment);
        LayMelody();
        HoldLongNotes();
        for (Moment moment : candidates) {
            // A melody note that was too quick to take may still have a drum under it, but must not pass for melody.
            moment.melody = nullptr;
            if ((moment.low || moment.high) && FitsAsBeat(moment)) chosen.emplace(moment.tick, moment);
        }
        LayBeats();
        return Write();
    }

private:
    std::vector<Moment> Candidates() const {
        std::vector<Moment> moments;
        for (const Note& note : song.notes) {
            const double seconds = song.Seconds(note.tick);
            if (note.role == ChartRole::None || seconds < ListeningSeconds) continue;
            if (moments.empty() || moments.back().tick != note.tick)
                moments.push_back({note.tick, seconds, note.tickInBar});
            Moment& moment = moments.back();
            if (note.role == ChartRole::Melody && (!moment.melody || note.pitch > moment.melody->pitch))
                moment.melody = &note;
            moment.low |= note.role == ChartRole::Low;
            moment.high |= note.role == ChartRole::High;
            moment.crash |= note.role == ChartRole::Crash;
        }
        return moments;
    }

    /// The time to the nearest chosen moment on another tick.
    double Room(const Moment& moment) const {
        double room = std::numeric_limits<double>::max();
        if (const auto next = chosen.upper_bound(moment.tick); next != chosen.end())
            room = next->second.seconds - moment.seconds;
        if (const auto self = chosen.lower_bound(moment.tick); self != chosen.begin())
            room = std::min(room, moment.seconds - std::prev(self)->second.seconds);
        return room;
    }

    /// Where the note lies between the lowest and the highest of its two bars, as a lane.
    double PlaceInPhrase(const Moment& moment) const {
        const int sectionStart = *std::prev(std::ranges::upper_bound(song.sectionStarts, moment.tick));
        const int phraseLength = 2 * song.barLength;
        const int start = moment.tick - (moment.tick - sectionStart) % phraseLength;
        int lowest = moment.melody->pitch, highest = lowest;
        for (auto other = chosen.lower_bound(start); other != chosen.lower_bound(start + phraseLength); ++other) {
            lowest = std::min(lowest, other->second.melody->pitch);
            highest = std::max(highest, other->second.melody->pitch);
        }
        if (lowest == highest) return (Lanes - 1) / 2.0;
        return (Lanes - 1) * double(moment.melody->pitch - lowest) / (highest - lowest);
    }

    static double MoveCost(const Moment& from, int fromLane, const Moment& to, int toLane) {
        const double gap = to.seconds - from.seconds;
        if (gap < HandRestSeconds && HandOf(fromLane) == HandOf(toLane)) return std::numeric_limits<double>::infinity();
        const int rise = to.melody->pitch - from.melody->pitch;
        const int move = toLane - fromLane;
        // After a breath the line may start anywhere.
        const double memory = gap > 1 ? 0.3 : 1;
        if (rise == 0) return memory * (move == 0 ? 0 : 1 + 0.5 * std::abs(move));
        if (move == 0) return memory * 4;
        const int stride = std::abs(rise) <= 4 ? 1 : 2;
        return memory * ((rise > 0) != (move > 0) ? 3 : 0.5 * std::abs(std::abs(move) - stride));
    }

    /// Finds the lanes that best trace the melody's rise and fall, as the cheapest path through all of its notes.
    void LayMelody() {
        std::array<double, Lanes> costs{};
        std::vector<std::array<int, Lanes>> cameFrom;
        const Moment* previous = nullptr;
        for (const auto& [tick, moment] : chosen) {
            const double place = PlaceInPhrase(moment);
            std::array<double, Lanes> next{};
            cameFrom.emplace_back();
            for (int lane = 0; lane < Lanes; ++lane) {
                std::array<double, Lanes> ways = costs;
                for (int from = 0; previous && from < Lanes; ++from)
                    ways[from] += MoveCost(*previous, from, moment, lane);
                const auto best = std::ranges::min_element(ways);
                cameFrom.back()[lane] = static_cast<int>(best - ways.begin());
                next[lane] = *best + 0.6 * std::abs(lane - place);
            }
            costs = next;
            previous = &moment;
        }
        int lane = static_cast<int>(std::ranges::min_element(costs) - costs.begin());
        for (auto moment = chosen.rbegin(); moment != chosen.rend(); ++moment, cameFrom.pop_back()) {
            moment->second.lane = lane;
            lane = cameFrom.back()[lane];
        }
    }

    /// A hold ends on an eighth, while its note still sounds and in good time for the next.
    void HoldLongNotes() {
        constexpr int Eighth = TicksPerBeat / 2;
        for (auto entry = chosen.begin(); entry != chosen.end(); ++entry) {
            Moment& moment = entry->second;
            const auto next = std::next(entry);
            const double latest = next == chosen.end()
                                      ? std::numeric_limits<double>::max()
                                      : next->second.seconds - std::max(HandRestSeconds, difficulty.melodyGap);
            int end = (moment.tick + moment.melody->length) / Eighth * Eighth;
            while (end > moment.tick && song.Seconds(end) > latest) end -= Eighth;
            if (end - moment.tick >= TicksPerBeat && song.Seconds(end) - moment.seconds >= difficulty.shortestHold)
                moment.hold = end - moment.tick;
        }
    }

    /// The long note that still occupies a hand at this moment, counting `rest` after its release.
    const Moment* HeldAt(const Moment& moment, double rest) const {
        for (auto earlier = std::make_reverse_iterator(chosen.lower_bound(moment.tick)); earlier != chosen.rend();
             ++earlier) {
            const Moment& other = earlier->second;
            if (other.melody)
                return other.hold && song.Seconds(other.tick + other.hold) + rest > moment.seconds ? &other : nullptr;
        }
        return nullptr;
    }

    bool FitsAsBeat(const Moment& moment) const {
        if (chosen.contains(moment.tick) || Room(moment) < difficulty.beatGap) return false;
        if (difficulty.busyHands) return !HeldAt(moment, HandRestSeconds) || moment.tickInBar % TicksPerBeat == 0;
        return moment.tickInBar % (TicksPerBeat / 2) == 0 && !HeldAt(moment, difficulty.beatGap);
    }

    /// Beats go from hand to hand, low ones on the inner lanes and high ones on the outer.
    void LayBeats() {
        int lastLane = Lanes - 1;
        for (auto& [tick, moment] : chosen) {
            if (!moment.melody) {
                const Moment* held = HeldAt(moment, HandRestSeconds);
                const int lane = moment.high ? 0 : 1;
                moment.lane = HandOf(held ? held->lane : lastLane) == 1 ? lane : Lanes - 1 - lane;
            }
            lastLane = moment.lane;
        }
    }

    bool WantsChord(const Moment& moment) const {
        const bool stressed =
            moment.crash || (moment.melody && (moment.melody->accent || (difficulty.busyHands && moment.high)));
        return stressed && Room(moment) >= difficulty.chordRoom && !HeldAt(moment, HandRestSeconds);
    }

    ChartFile Write() const {
        ChartFile chart;
        for (ChartFile::Tempo tempo : song.tempos)
            chart.tempos.push_back({tempo.tick ? SongStartTick + tempo.tick : 0, tempo.bpm});
        const int tailBeats = static_cast<int>(std::ceil(SongTailSeconds * song.tempos.back().bpm / 60));
        chart.length = SongStartTick + song.length + tailBeats * TicksPerBeat;
        chart.events.push_back({SongStartTick, ChartFile::SongChannel});

        double lastChord = -difficulty.chordGap;
        for (const auto& [tick, moment] : chosen) {
            chart.events.push_back({SongStartTick + tick, moment.lane, moment.hold});
            if (!WantsChord(moment) || moment.seconds - lastChord < difficulty.chordGap) continue;
            lastChord = moment.seconds;
            // Mirrored for the big hits, side by side for the rest.
            const int partner =
                moment.crash || !difficulty.busyHands ? Lanes - 1 - moment.lane : (moment.lane + 2) % Lanes;
            chart.events.push_back({SongStartTick + tick, partner});
        }
        return chart;
    }

    const Arrangement& song;
    const Difficulty& difficulty;
    std::map<int, Moment> chosen;
};

}

ChartFile MakeChart(const Arrangement& song, const Difficulty& difficulty) {
    return ChartMaker(song, difficulty).Make();
}

}
