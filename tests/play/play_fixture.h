#pragma once

#include <fstream>
#include <map>

#include "content/domain/asset/config_data.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "native/sequencer/chart_file.h"
#include "net/net_time.h"
#include "play/chart/seq_context_wrapper.h"
#include "play/session/player_manager.h"
#include "tests/play/fake_touches.h"
#include "tests/support/sheet_rows.h"
#include "tests/support/sound_test.h"

namespace Program::InGame::Testing {

/// A skill of that family with those texts, chance (0 to 100) and activations (negative: endless).
inline Ref<Model::Service::Content::Skill> MakeCellSkill(Model::Domain::Type::FamilyType family, const char* timing,
                                                         const char* condition, const char* effect, double chance,
                                                         int count) {
    auto row = MakeRef<Model::Domain::Asset::SkillData>();
    row->family = family;
    row->skillCheckTiming = timing;
    row->skillCondition = condition;
    row->skillEffect = effect;
    row->skillActiveProb = chance;
    row->skillActiveCount = count;
    return MakeRef<Model::Service::Content::Skill>(row);
}

/// A play of a small chart of our own, on a virtual clock, with four cells of 100 score and 250 HP, a track of 1000
/// pixels crossed in one second, and the configuration that a test gives.
class PlayFixture : public SoundTest {
protected:
    using ConfigRows = MVC::Model<int64_t, Model::Domain::Asset::GameConfigData>;
    static constexpr int TicksPerSecond = 960; // 120 beats a minute

    explicit PlayFixture(std::map<int64_t, int32_t> config = {}) {
        Program::Testing::SheetRows::SetConfigRows(config);
        Model::Service::Content::Config::Open();
        Core::NetTime::Open();
    }

    ~PlayFixture() override {
        if (player) player->Close();
        if (start) start->Close();
        Core::NetTime::Close();
        Model::Service::Content::Config::Close();
        ConfigRows::Close();
    }

    struct Lane {
        double second;
        int channel;
        double length = 0;
    };

    /// Writes the chart, with the song starting at `songStart`, and opens a play of it.
    void Open(std::initializer_list<Lane> lanes, double songStart = 0, double chartSeconds = 10) {
        Sequencer::ChartFile chart;
        chart.length = int(chartSeconds * TicksPerSecond);
        chart.tempos = {{0, 120}};
        chart.events.push_back({int(songStart * TicksPerSecond), Sequencer::ChartFile::SongChannel, 0});
        for (const Lane& lane : lanes) {
            chart.events.push_back({int(lane.second * TicksPerSecond), lane.channel, int(lane.length * TicksPerSecond)});
        }
        const std::string path = (folder.Path() / "chart.json").string();
        std::ofstream(path) << chart.Write();
        song->chartUris = {path};
        OpenChart();
    }

    void OpenChart() {
        info->noteDrop = 1.0;
        if (info->familyProbs.IsEmpty()) info->familyProbs = {0.25, 0.25, 0.25, 0.25};
        start->SetGameMode(*info);
        List<PlayCell> cells;
        for (int lane = 0; lane < cellCount; ++lane) cells.Add({100 + lane, 250, 100, skills[lane]});
        start->myPlayer->Init(info, cells, song->code, 0, objectiveScore);
        start->myPlayer->song = song;
        start->myPlayer->syncTouch = syncTouch;
        start->myPlayer->touchAssist = touchAssist;
        start->myPlayer->tutorialCode = tutorial;
        ASSERT_EQ(SeqContextWrapper::CreateContext(song.Get(), 0, start->myPlayer->context), 0);
        player = MakeRef<PlayerManager>();
        player->Open(start, touches, rules);
        player->OnResize(1000, {0, 0}, {1, 1});
        player->Play();
    }

    /// The play's frames, 60 a second, each with its late part.
    void Frames(double seconds) {
        const int count = int(std::lround(seconds * 60));
        for (int i = 0; i < count; ++i) Frame();
    }
    void Frame() {
        clock->Advance(TimeSpan(std::llround(FrameSeconds * TimeSpan::TicksPerSecond)));
        player->OnUpdate();
        judgedLastFrame = 0;
        for (const auto& lane : Data().Dynamic()->currentFrameJudgedStaticNotes) judgedLastFrame += lane.Count();
        Data().InitFrame();
        touches->Forget();
    }
    /// Plays until the chart reaches that second.
    void PlayTo(double second) {
        for (int guard = 0; Data().Time()->Elapsed() + FrameSeconds / 2 < second; ++guard) {
            ASSERT_LT(guard, 60 * 600) << "the chart does not move";
            Frame();
        }
    }

    /// Plays until the player is paused, as running out of HP does.
    void PlayUntilPaused() {
        for (int guard = 0; !player->IsPaused(); ++guard) {
            ASSERT_LT(guard, 60 * 600) << "the play never pauses";
            Frame();
        }
    }

    DataManager& Data() const { return *player->DataManager(); }
    const Ref<Note>& NoteAt(int index) const { return Data().Notes()->PrebuiltNotes()[index]; }
    double Result(GameResult::NormalValueType type) const { return Data().Result()->GetNormalValue(type); }

    Ref<PlaySong> song = [] {
        Ref<PlaySong> made = MakeRef<PlaySong>();
        made->code = 7;
        made->audioUri = "file:///song.a";
        return made;
    }();
    Ref<PlayGameInfo> info = MakeRef<PlayGameInfo>();
    Ref<GameStartData> start = MakeRef<GameStartData>();
    Ref<FakeTouches> touches = MakeRef<FakeTouches>();
    Ref<ISkillRules> rules;
    std::array<Ref<Model::Service::Content::Skill>, 4> skills{};
    Ref<PlayerManager> player;
    double syncTouch = 0;
    bool touchAssist = false;
    int32_t objectiveScore = 0;
    /// The lanes from this one on are empty.
    int cellCount = 4;
    TutorialCode tutorial = TutorialCode::CREATE_ACCOUNT;
    int judgedLastFrame = 0;
};

}
