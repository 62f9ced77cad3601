#include <fmt/format.h>

#include "engine/input/input.h"
#include "features/ingame/screens/in_game.h"
#include "play/chart/note_datas.h"
#include "play/result/game_result.h"
#include "play/session/data_manager.h"
#include "play/session/in_game.h"
#include "play/session/time_controller.h"
#include "runtime/enum_names.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using Program::InGame::Note;
using Kind = Engine::InputEvent::Kind;

constexpr std::array<Engine::Key, 4> LaneKeys{Engine::Key::D, Engine::Key::F, Engine::Key::J, Engine::Key::K};

Handle<Program::Presents::InGame> PlayingPage() {
    const Handle<Program::Presents::InGame> page = Program::Presents::InGame::Current();
    return page && page->IsPlaying() ? page : nullptr;
}

/// The keys that the play verb holds, which a later `play` on the same song takes over. The song is watched, not
/// compared by address: a new song's manager may be made where the last one lay.
struct Fingers {
    Handle<Program::InGame::InGameManager> song;
    std::vector<bool> pressed;
    std::array<double, 4> holdUntil{-1, -1, -1, -1};
};

/// The share of notes to play after "hitting", from "70%"; all of them without it.
int HitPercent(Arguments& arguments) {
    if (arguments.IsEmpty() || arguments.Peek() != "hitting") return 100;
    arguments.Word();
    std::string share = arguments.Word();
    if (!share.ends_with('%')) throw Failure("a share of notes reads like 70%");
    share.pop_back();
    const int percent = std::stoi(share);
    if (percent < 0 || percent > 100) throw Failure("a share of notes lies between 0% and 100%");
    return percent;
}

/// Presses each note's key in the frame nearest its time plus the lateness, and holds a long note to its end, as a
/// player with perfect timing would: to the song's end, or for the time given, after which a later `play` goes on.
/// With a share, each note is played with that chance and otherwise let pass, drawn from the session's seed.
const Verb play("play", "LATENESS [FOR] [hitting PERCENT%]", [](Session& game, Arguments& arguments) {
    static Fingers fingers;
    const double late = arguments.Duration();
    const int frames = arguments.IsEmpty() || arguments.Peek() == "hitting"
                           ? -1
                           : static_cast<int>(std::lround(arguments.Duration() / Session::FrameSeconds));
    const int hitPercent = HitPercent(arguments);
    game.WaitWhile([] { return PlayingPage() ? "" : "no song is playing"; });
    const double frame = Session::FrameSeconds;
    std::vector<bool>& pressed = fingers.pressed;
    std::array<double, 4>& holdUntil = fingers.holdUntil;
    const Ref<Program::InGame::InGameManager>& song = PlayingPage()->GamePlayManager();
    if (fingers.song.Get() != song.Get()) fingers = {song, {}, {-1, -1, -1, -1}};
    for (int guard = 0; guard != frames; ++guard) {
        const Handle<Program::Presents::InGame> page = PlayingPage();
        if (!page) break;
        if (guard > 60 * 60 * 10) throw Failure("the song does not end");
        const auto& data = *page->GamePlayManager()->Player1()->DataManager();
        const auto& notes = data.Notes()->PrebuiltNotes();
        pressed.resize(notes.Count());
        // The coming frame's song time.
        const double next = data.Time()->Elapsed() + frame;
        for (int lane = 0; lane < 4; ++lane) {
            if (holdUntil[lane] >= 0 && next >= holdUntil[lane] - frame / 2) {
                Engine::Input::Post({.kind = Kind::KeyUp, .key = LaneKeys[lane]});
                holdUntil[lane] = -1;
            }
        }
        for (int i = 0; i < notes.Count(); ++i) {
            const Note& note = *notes[i];
            if (pressed[i] || next < note.TimeStart() + late - frame / 2) continue;
            pressed[i] = true;
            if (hitPercent < 100 && game.Dice().Range(0, 100) >= hitPercent) continue;
            const int lane = note.ChannelId();
            if (lane < 0 || lane >= 4) continue;
            Engine::Input::Post({.kind = Kind::KeyDown, .key = LaneKeys[lane]});
            if (note.Type() == Note::NoteType::LongNote)
                holdUntil[lane] = note.TimeEnd() + late;
            else
                Engine::Input::Post({.kind = Kind::KeyUp, .key = LaneKeys[lane]});
        }
        game.Step();
    }
});

/// After a play: how it ended, and its judgements, for the log of a tuning run.
const Verb showResult("print result", "", [](Session&, Arguments&) {
    using Program::InGame::GameResult;
    const Ref<GameResult>& result = Program::InGame::InGame::LastGameResult();
    if (!result) throw Failure("no song has been played");
    const auto count = [&](Note::JudgeType judge) {
        return result->GetJudgeValue(GameResult::JudgeValueType::JudgeCount, judge);
    };
    fmt::print("result {}: score {}, {} Perfect, {} Great, {} Good, {} Miss, best combo {}, heart {:.0f} %\n",
               EnumName(result->ResultStatus()), result->GetNormalValue(GameResult::NormalValueType::Score),
               count(Note::JudgeType::Perfect), count(Note::JudgeType::Great), count(Note::JudgeType::Good),
               count(Note::JudgeType::Miss), result->GetNormalValue(GameResult::NormalValueType::BestComboCount),
               result->HpRatio());
});

/// After a play: how it ended, by the name of its result (Success, Fail_Hp, Fail_Score, Stop).
const Verb expectResult("expect result", "NAME", [](Session&, Arguments& arguments) {
    const Ref<Program::InGame::GameResult>& result = Program::InGame::InGame::LastGameResult();
    if (!result) throw Failure("no song has been played");
    const std::string expected = arguments.Word(), ended(EnumName(result->ResultStatus()));
    if (ended != expected) throw Failure("the last song ended " + ended);
});

/// After a play: every judgement of the last song was Perfect.
const Verb expectPerfect("expect all perfect", "", [](Session&, Arguments&) {
    using Program::InGame::GameResult;
    const Ref<GameResult>& result = Program::InGame::InGame::LastGameResult();
    if (!result) throw Failure("no song has been played");
    const auto count = [&](Note::JudgeType judge) {
        return result->GetJudgeValue(GameResult::JudgeValueType::JudgeCount, judge);
    };
    const double perfect = count(Note::JudgeType::Perfect);
    const double others = count(Note::JudgeType::Great) + count(Note::JudgeType::Good) + count(Note::JudgeType::Miss);
    if (perfect <= 0 || others > 0) {
        throw Failure(fmt::format("{} Perfect, {} Great, {} Good, {} Miss", perfect, count(Note::JudgeType::Great),
                                  count(Note::JudgeType::Good), count(Note::JudgeType::Miss)));
    }
});

}

}
