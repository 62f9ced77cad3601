/*
 * Runs the story's models on the sample content beside the program: chapters with their maps and
 * stages, the player's progress, the cache file, trophies, artists and credits. StageModelsTest
 * opens the content for each test and closes it afterwards, so progress made in one test does not
 * reach the next. Results go in through SetEntity on a stage or a chapter, and the tests then read
 * what they change on the stage, its map and the chapters. The last two tests open ChapterBundle
 * and Game on their own. Codes and counts belong to the sample, so a change there has to be
 * followed here.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "content/services/locale.h"
#include "core/files/app_storage.h"
#include "features/cells/model/cell.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/stage/model/artist.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_bundle.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/credits.h"
#include "features/stage/model/game.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/trophy_reward.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "tests/features/stage/stage_content.h"
#include "tests/support/engine_test.h"

namespace Program::Model::Service::Content {
namespace {

using OpenType = Domain::Type::OpenType;
using DifficultType = Domain::Type::DifficultType;
using FamilyType = Domain::Type::FamilyType;

/// The story's models on the sample content, without a server.
class StageModelsTest : public EngineTest {
protected:
    // C++ builds the EngineTest base before this body runs and destroys it after the destructor
    // below, so the content lives entirely within the engine's lifetime.
    StageModelsTest() { OpenStageContent(ProgramFolder() / "content"); }
    ~StageModelsTest() override { CloseStageContent(); }

    static Ref<StageItem> Item(int64_t code) { return StageItem::GetData(code); }
    // Follows the chapter without a check, so the chapter must be in the sample.
    static Ref<MapItem> MapOf(int64_t chapter, DifficultType level) {
        return ChapterItem::GetData(chapter)->GetMapItemAtLevel(level);
    }
    /// Sets the states of a map's stages in order.
    static void SetStates(const Ref<MapItem>& map, std::initializer_list<OpenType> states) {
        int index = 0;
        // The map is not refreshed here. A test that wants the map's own state to follow calls
        // RefreshState afterwards.
        for (const OpenType state : states) map->GetStageItemAtIndex(index++)->SetState(state);
    }
};

TEST_F(StageModelsTest, ChaptersHoldTheirStagesInMapsAndTheLessonStandsApart) {
    ASSERT_EQ(Chapter::DataCount(), 2);
    const Ref<Chapter> first = Chapter::GetDataAtChapterNumber(1);
    EXPECT_EQ(Chapter::GetNextData(first->Code(), true), Chapter::GetDataAtChapterNumber(2));
    // With false there is no next chapter although chapter 2 exists, and the last chapter has none
    // even with true.
    EXPECT_FALSE(Chapter::GetNextData(first->Code(), false));
    EXPECT_FALSE(Chapter::GetNextData(Chapter::GetDataAtChapterNumber(2)->Code(), true));
    for (const auto level : {DifficultType::Easy, DifficultType::Normal, DifficultType::Hard}) {
        const Ref<Map> map = first->GetMapAtLevel(level);
        ASSERT_EQ(map->StageCount(), 5);
        for (int index = 0; index < 5; ++index) {
            // Indexes start at 0 and stage numbers at 1, so index 4 is stage 5. Index 5 gives an
            // empty reference instead of failing.
            EXPECT_EQ(map->GetStageAtIndex(index)->StageNumber(), index + 1);
            EXPECT_EQ(map->GetStageAtIndex(index)->GetDifficultType(), level);
            EXPECT_EQ(map->GetStageAtIndex(index)->BonusMissions().Count(), 3);
        }
        EXPECT_FALSE(map->GetStageAtIndex(5));
    }

    // A stage without a chapter must still answer each question: -1 for the limit where stage
    // 10001 has 3, an empty list of missions, and no mission at index 0.
    const Ref<Stage> lesson = Stage::GetData(9001);
    ASSERT_TRUE(lesson);
    EXPECT_FALSE(lesson->GetChapter());
    EXPECT_EQ(lesson->LimitedAutoBalance(), -1);
    EXPECT_TRUE(lesson->BonusMissions().IsEmpty());
    EXPECT_FALSE(lesson->GetBonusMission(0));
    EXPECT_EQ(Stage::GetData(10001)->LimitedAutoBalance(), 3);
    // The four families share the probability evenly, 4 * 0.25 = 1. Rainbow has no share, and
    // asking for it gives 0 rather than an error.
    EXPECT_EQ(lesson->FamilyProbs(), (std::array<double, 4>{0.25, 0.25, 0.25, 0.25}));
    EXPECT_EQ(lesson->AppearFamilySet().size(), 4u);
    EXPECT_EQ(lesson->GetFamilyProb(FamilyType::Rainbow), 0);

    EXPECT_TRUE(StageItem::IsTutorialStage_Skill(10001));
    EXPECT_TRUE(StageItem::IsTutorialStage_LongNote(10003));
    EXPECT_FALSE(StageItem::IsTutorialStage_LongNote(10001));
    EXPECT_EQ(Item(10001)->GetMusic()->Code(), 1);
    EXPECT_EQ(Item(10001)->GetMusic()->Pattern().Count(), 3);
}

TEST_F(StageModelsTest, TheFirstChapterOpensWithTheFirstStageOfEachMap) {
    const Ref<ChapterItem> first = ChapterItem::GetData(1), second = ChapterItem::GetData(2);
    EXPECT_EQ(first->OpenState(), OpenType::Open);
    EXPECT_EQ(second->OpenState(), OpenType::Lock);
    // The difficulties do not wait for one another: each has its first stage open from the start.
    // The first stages of chapter 2 stay locked together with their chapter.
    for (const auto level : {DifficultType::Easy, DifficultType::Normal, DifficultType::Hard}) {
        EXPECT_EQ(MapOf(1, level)->OpenState(), OpenType::Open);
        EXPECT_EQ(MapOf(1, level)->GetStageItemAtIndex(0)->OpenState(), OpenType::Open);
        EXPECT_EQ(MapOf(1, level)->GetStageItemAtIndex(1)->OpenState(), OpenType::Lock);
        EXPECT_EQ(MapOf(2, level)->GetStageItemAtIndex(0)->OpenState(), OpenType::Lock);
    }
    // With no map cleared the reach is -1, not 1, even though chapter 1 is open.
    EXPECT_EQ(ChapterItem::AccessibleLastChapterNumber(), -1);
}

TEST_F(StageModelsTest, AMapGoesOnFromItsFirstStageThatIsNotCleared) {
    const Ref<MapItem> map = MapOf(1, DifficultType::Easy);
    // Both expected numbers count from 1: two clears and an open stage give 3, and five clears
    // give 5, not 6. A clear followed by a lock stays at the cleared stage, as the locked one
    // cannot be played yet.
    const struct {
        std::initializer_list<OpenType> states;
        int lastOpened;
        int openedCount;
    } cases[] = {
        {{OpenType::Clear, OpenType::Clear, OpenType::Open, OpenType::Lock, OpenType::Lock}, 3, 3},
        {{OpenType::Clear, OpenType::Lock, OpenType::Lock, OpenType::Lock, OpenType::Lock}, 1, 1},
        {{OpenType::Open, OpenType::Lock, OpenType::Lock, OpenType::Lock, OpenType::Lock}, 1, 1},
        {{OpenType::Clear, OpenType::Clear, OpenType::Clear, OpenType::Clear, OpenType::Clear}, 5, 5},
    };
    for (const auto& [states, lastOpened, openedCount] : cases) {
        // The cases share one map, so each of them sets the states of all five stages and nothing
        // is left from the case before.
        SetStates(map, states);
        EXPECT_EQ(map->GetMap()->GetLastOpendStage()->StageNumber(), lastOpened);
        EXPECT_EQ(map->GetMap()->GetLastOpendStageIndex(), openedCount);
    }

    SetStates(map, {OpenType::Clear, OpenType::Clear, OpenType::Lock, OpenType::Lock, OpenType::Lock});
    // The refresh opens the stage behind the last clear, here index 2, and works out the map's
    // state: open while a stage is left, clear once all five are.
    map->RefreshState();
    EXPECT_EQ(map->GetStageItemAtIndex(2)->OpenState(), OpenType::Open);
    EXPECT_EQ(map->OpenState(), OpenType::Open);
    SetStates(map, {OpenType::Clear, OpenType::Clear, OpenType::Clear, OpenType::Clear, OpenType::Clear});
    map->RefreshState();
    EXPECT_EQ(map->OpenState(), OpenType::Clear);
    // The state from before the refresh is kept, so a map that was cleared just now can be told
    // from one cleared long ago.
    EXPECT_EQ(map->OldOpenState(), OpenType::Open);
}

TEST_F(StageModelsTest, AResultAddsMissionBitsKeepsTheBestScoreAndClearsTheStage) {
    const Ref<StageItem> stage = Item(10002);
    // The steps build on one another. Masks are joined, 1 | 6 = 7, and three set bits make three
    // achievements. The score 300 does not replace 500 but 900 does, and a mask of 0 takes nothing
    // away.
    const struct {
        int32_t mask, score;
        int32_t wantMask, wantCount, wantScore;
    } steps[] = {{1, 500, 1, 1, 500}, {6, 300, 7, 3, 500}, {0, 900, 7, 3, 900}};
    for (const auto& [mask, score, wantMask, wantCount, wantScore] : steps) {
        stage->SetEntity(mask, score);
        EXPECT_EQ(stage->MissionClear(), wantMask);
        EXPECT_EQ(stage->AchievementCount(), wantCount);
        EXPECT_EQ(stage->Score(), wantScore);
        EXPECT_EQ(stage->OpenState(), OpenType::Clear);
    }
    EXPECT_TRUE(stage->GetMissionCleared(2));
    EXPECT_EQ(StageItem::GetMissionFlag(5), 1);
    // The trophy comes from stage 10002, whose three mission bits are now set.
    EXPECT_EQ(ChapterItem::GetData(1)->TrophyCount(), 1);
    // The same stage's trophy counts once; stage 2 of Normal is a trophy of its own.
    stage->SetEntity(7, 0);
    Item(10102)->SetEntity(7, 0);
    EXPECT_EQ(ChapterItem::GetData(1)->TrophyCount(), 2);
    // Chapter 2 has no trophy yet, so the total equals that of chapter 1.
    EXPECT_EQ(ChapterItem::TotalTrophyCount(), 2);
}

TEST_F(StageModelsTest, ClearingAMapOpensTheNextChapterAndTheLastChapterRaisesTheReach) {
    // A mask of 0 will do: a stage is cleared without any of its missions. Nothing calls
    // RefreshState here, so the clears themselves must carry on to the map and to the next
    // chapter.
    for (int number = 1; number <= 5; ++number) Item(10000 + number)->SetEntity(0, 1);
    EXPECT_EQ(MapOf(1, DifficultType::Easy)->OpenState(), OpenType::Clear);
    const Ref<ChapterItem> second = ChapterItem::GetData(2);
    EXPECT_EQ(second->OpenState(), OpenType::Open);
    // Asking changes the answer: the first call gives true and uses it up, so the order of these
    // two lines matters.
    EXPECT_TRUE(second->IsFirstOpen());
    EXPECT_FALSE(second->IsFirstOpen());
    EXPECT_EQ(ChapterItem::AccessibleLastChapterNumber(), 2);
    EXPECT_EQ(Item(20001)->OpenState(), OpenType::Open);

    // From the server: one map of the last chapter all cleared.
    List<Ref<Domain::Entity::StageGameScoreEntity>> scores;
    // Codes 20101 to 20105 are the Normal stages of chapter 2. Nothing but the code is set, so an
    // entity's presence is enough to count its stage as cleared.
    for (int number = 1; number <= 5; ++number) {
        auto score = MakeRef<Domain::Entity::StageGameScoreEntity>();
        score->stageId = 20100 + number;
        scores.Add(score);
    }
    second->SetEntity(scores);
    // The reach becomes 3 although the sample has two chapters, so it must not be used to look up
    // a chapter without a check.
    EXPECT_EQ(ChapterItem::AccessibleLastChapterNumber(), 3);
    EXPECT_EQ(second->OpenState(), OpenType::Open);
    // Normal counts only once Easy has a cleared stage.
    EXPECT_EQ(second->GetAllClearedStageCount(), 0);
    EXPECT_EQ(ChapterItem::GetData(1)->GetAllClearedStageCount(), 5);
}

TEST_F(StageModelsTest, AChapterListsItsBoxesAndCellsByGrade) {
    using Domain::Type::ParcelBoxType;
    // Nobody hands these boxes to the chapter: making a ParcelBox is enough for it to be listed.
    // The local list holds the references until the test ends.
    List<Ref<ParcelBox>> boxes;
    // The grades are given out of order, Epic first, so that the order read below can only come
    // from sorting. The Legend box has chapterInfo off and must be left out, which leaves three of
    // the four.
    for (const auto& [code, grade, shown] : {std::tuple{1, ParcelBoxType::Epic, true}, {2, ParcelBoxType::Common, true},
                                             {3, ParcelBoxType::Legend, false}, {4, ParcelBoxType::Rare, true}}) {
        auto row = MakeRef<Domain::Asset::ParcelBoxData>();
        row->code = code;
        row->grade = grade;
        row->chapterCode = 1;
        row->chapterInfo = shown;
        boxes.Add(MakeRef<ParcelBox>(row));
    }
    const List<Ref<ParcelBox>>* listed = ChapterItem::GetData(1)->ObtainableBoxes();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->Count(), 3);
    EXPECT_EQ((*listed)[0]->GradeType(), ParcelBoxType::Common);
    EXPECT_EQ((*listed)[1]->GradeType(), ParcelBoxType::Rare);
    EXPECT_EQ((*listed)[2]->GradeType(), ParcelBoxType::Epic);
    // A chapter without boxes has an empty list and not a null pointer, as the result is
    // dereferenced at once.
    EXPECT_TRUE(ChapterItem::GetData(2)->ObtainableBoxes()->IsEmpty());

    // The cells that each chapter unlocks, from the cell sheet.
    for (const int64_t chapter : {1, 2}) {
        const List<Ref<Cell>>& cells = *ChapterItem::GetData(chapter)->ObtainableCells();
        EXPECT_FALSE(cells.IsEmpty());
        for (int index = 0; index < cells.Count(); ++index) {
            EXPECT_EQ(cells[index]->UnlockChapter(), chapter);
            // Several cells may share a grade, so equal neighbours are allowed.
            if (index > 0) EXPECT_LE(cells[index - 1]->GradeType(), cells[index]->GradeType());
        }
    }
}

TEST_F(StageModelsTest, TheCacheFileKeepsItsKeysAndFallsBackFromAStaleSelection) {
    ChapterItem::LocalCache& cache = ChapterItem::Cache();
    // Chapter number, difficulty and stage number; the file keeps them as lsci, lsd and lssi.
    cache.SetLastSelected(2, 1, 3);
    cache.SetLastOpenIndex(1, 0, 2);
    // Stories count from 0 here but from 1 in the file, so story 4 is written as ws5.
    cache.SetWatchStories(1, 4);
    // False adds a loss to the stage's streak, so a single call brings the count from 0 to 1.
    cache.SetStreakLoseCount(10001, false);
    cache.Save();
    const std::string file = Core::AppStorage::FolderDocument().GetFilename(ChapterItem::LocalCache::FileName);
    // The whole text is compared, with the order of its keys, because files that players already
    // have are read back by these names.
    EXPECT_EQ(Json::Parse(File::ReadAllText(file)).ToString(),
              R"({"name":"ChapterCache","myUserId":-1,"lsci":2,"lsd":1,"lssi":3,)"
              R"("map":[{"k":1,"losn1":2,"losn2":0,"losn3":0,"ws1":false,"ws2":false,"ws3":false,"ws4":false,"ws5":true}],)"
              R"("slcMap":[{"k":10001,"v":1}]})");

    ReopenStageProgress();
    // Reopening the progress is followed by a load of the cache, so the values below come from the
    // file and not from memory.
    ChapterItem::Cache().Load();
    // Chapter 2, difficulty 1 and stage 3 lead back to code 20103.
    EXPECT_EQ(ChapterItem::Cache().LastSelectedStageCode(), 20103);
    EXPECT_EQ(ChapterItem::Cache().GetStreakLoseCount(10001), 1);
    EXPECT_TRUE(ChapterItem::Cache().GetWatchStories(1, 4));
    EXPECT_FALSE(ChapterItem::Cache().GetWatchStories(1, 5));

    // A chapter and a difficulty that the content no longer has.
    File::WriteAtomic(file, R"({"name":"ChapterCache","myUserId":-1,"lsci":7,"lsd":5,"lssi":2,
        "map":[{"k":1,"losn1":1},{"k":1,"losn1":4}]})");
    ReopenStageProgress();
    ChapterItem::Cache().Load();
    // Chapter 7 falls back to 1 and difficulty 5 to 0. The stored stage 2 is not carried over to
    // that other map, so the stage code is -1.
    EXPECT_EQ(ChapterItem::Cache().LastSelectedChapterNumber(), 1);
    EXPECT_EQ(ChapterItem::Cache().LastSelectedDifficult(), 0);
    EXPECT_EQ(ChapterItem::Cache().LastSelectedChapterCode(), 1);
    EXPECT_EQ(ChapterItem::Cache().LastSelectedStageCode(), -1);
    // Chapter 1 is listed twice in the file and the later entry wins, so the index is 4 and not 1.
    EXPECT_EQ(ChapterItem::Cache().GetLastOpenIndex(1, 0), 4);
    // A difficulty below the range gives -1 instead of reading outside the entry.
    EXPECT_EQ(ChapterItem::Cache().GetLastOpenIndex(1, -1), -1);

    // Another player's file is not read.
    File::WriteAtomic(file, R"({"name":"ChapterCache","myUserId":77,"lsci":2})");
    ReopenStageProgress();
    ChapterItem::Cache().Load();
    // The file names user 77 while the cache written above had -1, so its chapter 2 is ignored and
    // the default of 1 remains.
    EXPECT_EQ(ChapterItem::Cache().LastSelectedChapterNumber(), 1);
}

TEST_F(StageModelsTest, ASaveThatChangesNothingLeavesTheFileAndTheNextChangeIsWritten) {
    ChapterItem::LocalCache& cache = ChapterItem::Cache();
    const std::string file = Core::AppStorage::FolderDocument().GetFilename(ChapterItem::LocalCache::FileName);
    // A write replaces the file with a new one, so a file left alone keeps its node.
    const auto node = [&] {
        struct stat status{};
        // Zero stands for a file that is not there, so the assertion after the first save also
        // proves that the file was written.
        return stat(file.c_str(), &status) == 0 ? status.st_ino : ino_t{0};
    };
    cache.SetWatchStories(1, 2);
    cache.Save();
    const ino_t written = node();
    ASSERT_NE(written, ino_t{0});
    cache.SetWatchStories(1, 2);
    cache.Save();
    EXPECT_EQ(node(), written);

    // A file damaged on the disk is written again with the same values, and a change after it is kept.
    File::WriteAtomic(file, "{");
    // No value has changed since the last save, so the decision to skip a write has to look at the
    // file as well as at the values in memory.
    cache.Save();
    EXPECT_TRUE(Json::TryParse(File::ReadAllText(file)));
    cache.SetStreakLoseCount(10001, false);
    cache.Save();
    // Reading everything anew shows that the repaired file holds both the old value and the later
    // change.
    ReopenStageProgress();
    ChapterItem::Cache().Load();
    EXPECT_TRUE(ChapterItem::Cache().GetWatchStories(1, 2));
    EXPECT_EQ(ChapterItem::Cache().GetStreakLoseCount(10001), 1);
}

TEST_F(StageModelsTest, RulesMissionsTrophiesArtistsAndCreditsComeFromTheirSheets) {
    // The second number picks among the rules for the same first one: 5 with 3 finds rule 2, and 5
    // with 1 finds rule 1. A first number of 1 is too low for any rule.
    EXPECT_EQ(Autobalance::Find(5, 3)->Code(), 2);
    EXPECT_EQ(Autobalance::Find(5, 1)->Code(), 1);
    EXPECT_FALSE(Autobalance::Find(1, 3));
    EXPECT_DOUBLE_EQ(Autobalance::GetData(2)->TopPerfectIncrease(), 0.2);

    const Ref<BonusMission> score = Stage::GetData(10001)->GetBonusMission(0);
    // The mission's number is put into its text with a thousands separator.
    EXPECT_EQ(score->Description(), "10,500점 이상 받기");
    EXPECT_EQ(score->CheckTiming().CheckTiming(), BonusMission::SkillCheckTimingType::SctGameComplete);
    EXPECT_FALSE(score->IsCellMission());

    EXPECT_EQ(TrophyReward::DataCount(), 6);
    // The argument is the last reward taken, 0 for none: after 2 comes 3, and after the sixth of
    // six there is nothing left.
    EXPECT_EQ(TrophyReward::NextToTake(0)->Code(), 1);
    EXPECT_EQ(TrophyReward::NextToTake(2)->Code(), 3);
    EXPECT_FALSE(TrophyReward::NextToTake(6));
    ASSERT_TRUE(TrophyReward::GetDatasByLevel(2));
    EXPECT_EQ(TrophyReward::GetDatasByLevel(2)->Count(), 3);
    // An unknown level gives nothing at all rather than an empty list, so callers must check
    // before they count.
    EXPECT_FALSE(TrophyReward::GetDatasByLevel(9));

    const Ref<Artist> radio = Artist::GetContent(5);
    EXPECT_EQ(radio->NameMain(), "한밤의 라디오");
    // The second name is returned with its parentheses.
    EXPECT_EQ(radio->NameSub(), "(Midnight Radio)");
    EXPECT_EQ(Artist::GetContent(1)->NameSub(), "");
    EXPECT_TRUE(radio->CdnArtistSmallIcon());
    EXPECT_FALSE(radio->GetMusicWithIndex(-1));
    // Every artist sings a song of the sample, which lists the song under them.
    for (const Ref<Artist>& artist : Artist::Datas()) EXPECT_FALSE(artist->MusicEnumerator().IsEmpty()) << artist->NameMain();
    ASSERT_TRUE(radio->GetMusicWithIndex(0));
    // The link holds in both directions: the song found under the artist names that artist's code
    // 5 first.
    EXPECT_EQ(radio->GetMusicWithIndex(0)->GetArtistCode(0), 5);

    // The sample's people, then the tools that the game is built with and its font.
    ASSERT_EQ(Credits::Datas().Count(), 6);
    EXPECT_EQ(Credits::Datas()[2]->PositioName(), "음악");
    EXPECT_EQ(Credits::Datas()[5]->PositioName(), "글꼴");
    EXPECT_EQ(Credits::Datas()[2]->GetMembersCount(), 2);
    // A negative index gives no member instead of reading before the list.
    EXPECT_FALSE(Credits::Datas()[2]->GetMemberAt(-1));
}

}
}

namespace Program::Model::Service::Content {
namespace {

TEST(ChapterBundleTest, AChapterIsFoundOnlyOnceItsPackagesAreHeldAndTheOldestMakesRoom) {
    ChapterBundle::Open();
    int calls = 0;
    // Nothing is held for chapter 1 yet, so the callback does not run and both forms of Get find
    // nothing.
    ChapterBundle::Load(1, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ChapterBundle::Get(1));
    EXPECT_FALSE(ChapterBundle::Get(1, 1));

    const auto normal = Engine::Bundle::FromMemory(Engine::Bundle::Pack({}), "1.1");
    // The place in the list is the second argument of Get: the package at index 1 is found by
    // Get(1, 1). The other two places may stay empty, and the chapter still counts as held.
    ChapterBundle::Add(1, {nullptr, normal, nullptr});
    ChapterBundle::Load(1, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ChapterBundle::Get(1, 1), normal);
    // Chapters 2, 3 and 4 push out chapter 1, the one added first. A chapter added without any
    // package still takes a place, as Get(4) shows.
    for (const int64_t code : {2, 3, 4}) ChapterBundle::Add(code, {});
    EXPECT_FALSE(ChapterBundle::Get(1));
    EXPECT_TRUE(ChapterBundle::Get(4));
    ChapterBundle::UnloadAll();
    EXPECT_FALSE(ChapterBundle::Get(4));
    ChapterBundle::Close();
}

}
}

namespace Program::Model::Service::Content {
namespace {

TEST(GameTest, ThePlaysChoicesStartAfreshWithEachOpening) {
    Game::Open();
    EXPECT_FALSE(Game::SelectGame());
    EXPECT_EQ(Game::GameMode(), Game::GameModeType::Normal);
    // The code is all that is needed here, to recognise the choice again after the music is
    // unloaded.
    auto rules = MakeRef<InGameInfoMenualData>();
    rules->code = 10001;
    Game::SetSelectGame(rules);
    Game::SetIsAutoPlay(true);
    const auto clip = MakeRef<Vorl::Extension::Clip>();
    Game::SetBgm(clip);
    // Unloading lets go of the music but keeps the chosen game. The second call has nothing left
    // to release and must still leave the choice alone.
    Game::UnloadAll();
    EXPECT_FALSE(Game::Bgm());
    Game::UnloadAll();
    EXPECT_EQ(Game::SelectGame()->Code(), 10001);

    // Opens again without closing first, so Open itself has to reset the choices of the play
    // before.
    Game::Open();
    EXPECT_FALSE(Game::IsAutoPlay());
    EXPECT_FALSE(Game::SelectGame());
    Game::Close();
}

}
}
