#include "features/season/model/raduv.h"
#include "features/season/model/raduv_music.h"
#include "features/season/model/raduv_season.h"
#include "features/stage/model/music.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

using namespace Model::Service::Content;

namespace {

constexpr int32_t LeastScore = 3333;
constexpr int32_t ScoreBound = 777777;

}

Task StressBot::RaduvInitialize() {
    SetStatus("Raduv.Initialize");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    SetStatus("Raduv.Initialize Start");
    Raduv::HttpInitialize([marks, bot = Handle(this)](Raduv::HttpResult result) {
        if (result == Raduv::HttpResult::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("Raduv.Initialize Except", EnumName(result));
        }
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Raduv.Initialize Complete");
    Complete();
}

// The song that the account pushes this season. A season or song missing is shown as an error, but the flow goes on.
Task StressBot::RaduvPick() {
    if (!Raduv::OnGoingSeason()) {
        SetError("Raduv.Pick", "Do not have Permission");
        Complete();
        co_return;
    }
    SetStatus("Raduv.Pick");
    List<Ref<RaduvMusic>> songs;
    for (const auto& [code, song] : Raduv::Musics()) songs.Add(song);
    const Ref<RaduvMusic> drawn = songs.IsEmpty() ? nullptr : songs[Random(0, songs.Count())];
    const Ref<Music> music = drawn ? drawn->GetMusic() : nullptr;
    if (!music) {
        SetError("Raduv.Pick", "Music is Null !");
        Complete();
        co_return;
    }
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    SetStatus("Raduv.Pick Start");
    Raduv::HttpPick(music->GetArtistCode(0), music->Code(), [marks, bot = Handle(this)](Raduv::HttpResult result) {
        if (result == Raduv::HttpResult::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("Raduv.Pick Except", EnumName(result));
        }
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Raduv.Pick Complete");
    Complete();
}

Task StressBot::RaduvRoutine() {
    const Ref<RaduvSeason> season = Raduv::OnGoingSeason();
    if (!season || season->MusicCode() == -1) {
        SetError("Raduv.Routine", season ? "Do not have Pick's Music" : "Do not have Permission");
        Complete();
        co_return;
    }
    SetStatus("Raduv.Routine");
    const int32_t planned = Random(1, 22);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t k = 1; k <= planned; ++k) {
        marks->done = false;
        SetStatus(Format("Raduv.Start {0} Start", k));
        Raduv::HttpStart([marks, bot = Handle(this), k](Raduv::HttpResult result) {
            if (result == Raduv::HttpResult::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError(Format("Raduv.Start {0} Except", k), EnumName(result));
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Raduv.Start {0} Complete", k));

        marks->done = false;
        const int32_t score = Random(LeastScore, ScoreBound);
        SetStatus(Format("Raduv.Complete {0} Start", k));
        Raduv::HttpComplete(score, [marks, bot = Handle(this), k](Raduv::HttpResult result, Ref<ObtainingItem::ObtainTransaction>) {
            if (result == Raduv::HttpResult::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError(Format("Raduv.Complete {0} Except", k), EnumName(result));
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Raduv.Complete {0} Complete", k));
    }
    SetStatus("Raduv.Routine Complete");
    Complete();
}

}
