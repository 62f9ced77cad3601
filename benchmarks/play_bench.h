#pragma once

#include <benchmark/benchmark.h>

#include "play/session/player_manager.h"
#include "runtime/system/temporary_folder.h"
#include "runtime/time/clock.h"
#include "tests/play/fake_touches.h"

/// A minute of twenty notes a second over the four lanes, every fifth a long one, on virtual time, with the services
/// that a play reads open. Every note is pressed on time. The benchmarks of a frame of play share it: they step the
/// player (and the screen) themselves, between `NextFrame` and `EndFrame`.
class PlayBench {
public:
    /// Four cells of 250 power and no skills.
    static List<Program::InGame::PlayCell> PlainCells();

    /// Opens the services; a screen may be loaded before the play opens.
    PlayBench();
    PlayBench(const PlayBench&) = delete;
    PlayBench& operator=(const PlayBench&) = delete;
    ~PlayBench();

    /// Makes the play and opens its player, not yet playing.
    void Open(List<Program::InGame::PlayCell> cells = PlainCells(), float trackHeight = 1700);

    const Ref<Program::InGame::GameStartData>& Start() const { return start; }
    Program::InGame::PlayerManager& Player() const { return *player; }
    Program::InGame::DataManager& Data() const { return *player->DataManager(); }
    bool Ended() const;

    /// Moves the clock on by a frame and presses the notes that fall due in it.
    void NextFrame();
    /// How many notes the player judged in this frame.
    int JudgedThisFrame() const;
    /// Clears the frame's presses, and counts its allocations with the frames with or without judgement.
    void EndFrame(int judged, int64_t allocations);
    /// Forgets the frames counted so far: those that warmed the screen up.
    void ResetCounts() { quietFrames = quietAllocations = judgedFrames = judgedAllocations = 0; }
    /// The allocations a frame made on average, with no judgement and with one, and the label of the budgets.
    void Report(benchmark::State& state) const;
    /// Closes the play; the services stay open until the end.
    void Close();

private:
    std::shared_ptr<VirtualClock> clock;
    TemporaryFolder folder;
    Ref<Program::InGame::GameStartData> start;
    Ref<Program::InGame::Testing::FakeTouches> touches;
    Ref<Program::InGame::PlayerManager> player;
    int next = 0;
    int64_t quietFrames = 0, quietAllocations = 0, judgedFrames = 0, judgedAllocations = 0;
};
