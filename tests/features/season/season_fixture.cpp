/*
 * Builds the season's rows and brings a test player to the point where the season services can be
 * used. Make creates one full set of rows; WithSampleSheets wraps a set of its own for the sample
 * sheets given to the base fixture, and Open puts a set into the typed stores. The constructor
 * opens those stores before the services for folders, music and artists. NewSeasonPlayer then
 * makes the player, sets the clock and opens the season services, so a test has to call it before
 * it uses them.
 */
#include "tests/features/season/season_fixture.h"

#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "core/data/model.h"
#include "tests/support/sheet_rows.h"
#include "features/stage/model/artist.h"
#include "features/stage/model/music.h"
#include "runtime/time/clock.h"

namespace Program::Model::Service::Content {

namespace {

using namespace Domain::Asset;
namespace ConfigCode = Domain::Code::ConfigCode;

using Testing::SheetRows::Coded;
using Testing::SheetRows::ConfigRow;
using Testing::SheetRows::OpenStore;
using Testing::SheetRows::Plain;

}

// Concert times are counted from the clock at the moment of the call, so two sets made at
// different moments can differ in them.
SeasonSheets SeasonSheets::Make() {
    SeasonSheets sheets;
    const int64_t now = Clock::UnixMs();
    for (const auto& [code, artist] : {std::pair{SongA, FirstArtist}, std::pair{SongB, FirstArtist},
                                       std::pair{SongC, SecondArtist}, std::pair{HiddenSong, SecondArtist}}) {
        const auto song = Coded<MusicData>(code);
        song->artistCode = {artist};
        // Two text ids for each song: the title takes the even one and the artist the odd one
        // after it, so no two songs share an id. Code 3 would give 70000006 and 70000007.
        song->title = 70000000 + code * 2;
        song->artist = 70000001 + code * 2;
        sheets.music.Add(song);
    }
    // The second artist comes first in the list.
    for (const auto& [code, index] : {std::pair{FirstArtist, int64_t{2}}, std::pair{SecondArtist, int64_t{1}}}) {
        const auto artist = Coded<ArtistData>(code);
        artist->nameLocale = 65400000 + code;
        artist->displayIndex = index;
        sheets.artists.Add(artist);
    }
    for (const int64_t song : {SongB, SongA, SongC, HiddenSong}) {
        const auto row = Coded<RaduvModeData>(song - 500);
        row->musicCode = song;
        // SongB is added first but ordered after SongA, so the order of the rows is not the order
        // asked for by orderBy.
        row->orderBy = song == SongB ? 2 : 1;
        row->expose = song != HiddenSong;
        sheets.streamingSongs.Add(row);
    }
    const auto top = Coded<RaduvRewardData>(1);
    top->rangeMin = 1;
    top->rangeMax = 1;
    top->rewardCode1 = SampleSheets::Cash;
    top->rewardAmount1 = TopFanCash;
    const auto others = Coded<RaduvRewardData>(2);
    // The second band starts right after the first, so places 1 and 2 fall into different rewards.
    // Its rangeMax keeps the row's default, as no upper end is set.
    others->rangeMin = 2;
    others->rewardCode1 = SampleSheets::Gold;
    others->rewardAmount1 = OtherFanGold;
    sheets.streamingRewards = {top, others};
    for (const auto difficult : {Domain::Type::DifficultType::Easy, Domain::Type::DifficultType::Normal,
                                 Domain::Type::DifficultType::Hard}) {
        // The code is the difficulty's value plus one, so a difficulty with the value 0 gets code
        // 1.
        const auto row = Coded<RaduvModeBalanceData>(static_cast<int64_t>(difficult) + 1);
        row->difficult = difficult;
        sheets.streamingBalances.Add(row);
    }
    const auto mix = Coded<RaduvNoteTypeBalanceData>(1);
    mix->noteTypeProb1 = 40;
    mix->noteTypeProb2 = 60;
    sheets.noteTypes.Add(mix);

    const auto first = Coded<RadadudirData>(FirstConcert);
    // The first concert began a day ago and has six days left, seven in all, so it is the one
    // running now.
    first->startAt = now - MsPerDay;
    first->endAt = now + 6 * MsPerDay;
    first->music1 = SongA;
    first->music2 = SongB;
    first->music3 = SongC;
    first->music4 = HiddenSong;
    const auto second = Coded<RadadudirData>(SecondConcert);
    // The second starts at the very moment the first ends, so there is no gap between them. The
    // same songs take part with SongC, SongA and SongB each in another slot.
    second->startAt = first->endAt;
    second->endAt = second->startAt + 7 * MsPerDay;
    second->music1 = SongC;
    second->music2 = SongA;
    second->music3 = SongB;
    second->music4 = HiddenSong;
    sheets.concerts = {first, second};
    const auto concertReward = Coded<RadadudirRewardData>(1);
    concertReward->min = 1;
    concertReward->max = 1000;
    concertReward->reward1 = SampleSheets::Cash;
    concertReward->quantity1 = ConcertCash;
    sheets.concertRewards = {concertReward};
    for (int64_t code = 1; code <= 4; ++code) {
        const auto balance = Coded<RadadudirBalanceData>(code);
        // Gives 25, 50, 75 and 100 for codes 1 to 4, so the value tells which row was used.
        balance->noteTypeProb1 = 25.0 * static_cast<double>(code);
        sheets.concertBalances.Add(balance);
    }
    return sheets;
}

SampleSheets SeasonSheets::WithSampleSheets() {
    SampleSheets sample = SampleSheets::Make();
    const SeasonSheets sheets = Make();
    // The offset is nine hours, 32'400'000 ms. These rows are added to the sample's own config,
    // while extraSheets below is assigned as a whole and replaces what it held.
    sample.config.AddRange({ConfigRow(ConfigCode::TIME_UTC_OFFSET_MS, 9 * 60 * 60 * 1000),
                            ConfigRow(ConfigCode::RADUV_RANK_FAN_TOTAL_LIST_SIZE, FanTopCondition)});
    sample.extraSheets = {{"musicdata", Plain(sheets.music)},
                          {"artistdata", Plain(sheets.artists)},
                          {"raduvmodedata", Plain(sheets.streamingSongs)},
                          {"raduvrewarddata", Plain(sheets.streamingRewards)},
                          {"raduvmodebalancedata", Plain(sheets.streamingBalances)},
                          {"raduvnotetypebalancedata", Plain(sheets.noteTypes)},
                          {"radadudirdata", Plain(sheets.concerts)},
                          {"radadudirrewarddata", Plain(sheets.concertRewards)},
                          {"radadudirbalancedata", Plain(sheets.concertBalances)}};
    return sample;
}

// These are the same nine lists that WithSampleSheets passes on by name. A new list has to be
// added in both places, or the sample sheets and the stores would no longer hold the same kinds of
// rows.
void SeasonSheets::Open() const {
    OpenStore(music);
    OpenStore(artists);
    OpenStore(streamingSongs);
    OpenStore(streamingRewards);
    OpenStore(streamingBalances);
    OpenStore(noteTypes);
    OpenStore(concerts);
    OpenStore(concertRewards);
    OpenStore(concertBalances);
}

// The base receives the function that makes the sheets and is built first; the season's own stores
// follow in the body.
SeasonTest::SeasonTest() : ClockedPlayerTest(&SeasonSheets::WithSampleSheets) {
    seasonSheets.Open();
    Folder::Open();
    Music::Open();
    Artist::Open();
}

void SeasonTest::NewSeasonPlayer(const std::string& nickname) {
    NewPlayer(nickname);
    SyncTime();
    // The services open with the content, once the clock is known, in the content's order.
    Raduv::Open();
    RaduvReward::Open();
    RaduvModeBalance::Open();
    RaduvNoteTypeBalance::Open();
    RaduvUserRankItem::Open();
    RaduvMusicRankItem::Open();
    RadadudirSeason::Open();
    RadadudirReward::Open();
    RadadudirStatistics::Open();
    RadadudirBalance::Open();
    Radadudir::Open();
    // The cache is loaded last, when the player exists, the time is synced and the season services
    // are open.
    Raduv::Cache().Load();
}

// Gives one entry for each mail with this subject, in the order of the message list. Equal
// quantities stay separate, so a reward mailed twice shows as two entries, and no such mail gives
// an empty list.
List<int32_t> SeasonTest::MailedQuantities(Domain::TextId subject) {
    List<int32_t> quantities;
    for (const Ref<Message>& message : *ListMessages()) {
        if (message->LocaleSubject() == subject) quantities.Add(message->Quantity());
    }
    return quantities;
}

}
