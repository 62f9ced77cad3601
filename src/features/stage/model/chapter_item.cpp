/*
 * Tracks how far the player has come in each chapter, on top of the fixed chapter data. Server
 * answers arrive through the Http methods, which turn scores into stage states and then into
 * chapter states; finishing a stage takes the same path through RefreshState. Clearing a map opens
 * the next chapter and raises the shared number of the last accessible one. The local cache
 * separately remembers the last selection, watched stories and losing streaks in a JSON file bound
 * to one user. The Chapter and MapItem services must be open before this one, because the items
 * are built from them.
 */
#include "features/stage/model/chapter_item.h"

#include <algorithm>

#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/files/app_storage.h"
#include "core/files/json_helper.h"
#include "features/player/model/account.h"
#include "features/player/model/item.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/user_item.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/trophy_reward.h"
#include "net/api/stage_api.h"
#include "net/except_handler.h"
#include "runtime/enum_names.h"
#include "runtime/system/file.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Implement::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
namespace StageApi = Api::Http::Stage;
namespace JsonHelper = Core::JsonHelper;

namespace {

/// The keys of a chapter's entry in the cache file, by map and by stage.
constexpr const char* LastOpenKeys[] = {"losn1", "losn2", "losn3"};
// The position in this array is the index into WatchStories, so reordering the keys would hand
// saved marks to other stories.
constexpr const char* WatchStoryKeys[] = {"ws1", "ws2", "ws3", "ws4", "ws5"};

using DifficultType = Domain::Type::DifficultType;

// The rest of the code loops over this list, so a difficulty missing here would be left out of the
// stage totals and of HasOpenEvent.
constexpr DifficultType Levels[] = {Domain::Type::DifficultType::Easy, Domain::Type::DifficultType::Normal,
                                    Domain::Type::DifficultType::Hard};

void MarkTrophyMissionDirty() {
    // Trophies can be recorded while the mission service is closed, hence the check.
    if (AchieveMission::IsOpened()) AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::CollectTrophy);
}

/// What the trophy reward analytics are told of a claim.
void SendTrophyRewardLog(const TrophyReward& reward) {
    using Domain::Type::ItemType;
    const int32_t total = ChapterItem::TotalTrophyCount(), quantity = reward.Quantity();
    // The item must exist; HttpTakeTrophyReward turns away a reward without one before it sends
    // the request.
    const Ref<Item>& item = reward.RewardItem();
    // The position of the quantity tells the kind of reward: last for gold, fourth for cash, third
    // with the item code before it for everything else. A claim of 50 gold is sent as total, 0, 0,
    // 0, 50.
    switch (item->Type()) {
        case ItemType::Gold: Implement::Analyst::TrophieReward(total, 0, 0, 0, quantity); break;
        case ItemType::Cash: Implement::Analyst::TrophieReward(total, 0, 0, quantity, 0); break;
        default:
            Implement::Analyst::TrophieReward(total, item->Code(), quantity, 0, 0);
            // Clothes are reported twice, once as a trophy reward and once as clothes gained.
            if (item->Type() == ItemType::Clothes) {
                if (const auto clothes = item->GetClothes()) {
                    Implement::Analyst::GetClothes(clothes->code, Domain::Type::AnalystGainReason::TrophyComplete,
                                                   quantity);
                }
            }
            break;
    }
}

}

// ---- The cache file

void ChapterItem::LocalCache::Load() {
    const Json json = JsonHelper::LoadFromFile(Core::AppStorage::FolderDocument().GetFilename(FileName));
    // A missing or broken file, another kind of file or one saved by a different user is ignored
    // as a whole, and the cache keeps the values it already has.
    if (!json.IsObject() || JsonHelper::GetPropertyValue<std::string>(json, "name", "") != "ChapterCache" ||
        JsonHelper::GetPropertyValue<int64_t>(json, "myUserId", -1) != UserItem::MyUserIdIfOpen()) {
        return;
    }
    // A key that is absent falls back to the start of the game: chapter 1, difficulty 0 and no
    // stage selected.
    lastSelectedChapterNumber = JsonHelper::GetPropertyValue<int32_t>(json, "lsci", 1);
    lastSelectedDifficult = JsonHelper::GetPropertyValue<int32_t>(json, "lsd", 0);
    lastSelectedStageIndex = JsonHelper::GetPropertyValue<int32_t>(json, "lssi", -1);
    for (const Json& entry : JsonHelper::GetArray(json, "map").Items()) {
        if (!entry.IsObject()) continue;
        const auto code = JsonHelper::GetPropertyValue<int64_t>(entry, "k", -1);
        ChapterStatus status;
        for (int index = 0; index < 3; ++index) {
            status.LastOpenStageNumbers[index] = JsonHelper::GetPropertyValue<int32_t>(entry, LastOpenKeys[index], 0);
        }
        for (int index = 0; index < 5; ++index) {
            status.WatchStories[index] = JsonHelper::GetPropertyValue<bool>(entry, WatchStoryKeys[index], false);
        }
        // A repeated chapter code is reported but does not stop the load; the later entry replaces
        // the earlier one.
        if (map.ContainsKey(code)) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_LocaleCache_Load_Map_Contains_Key, code);
        }
        map.Set(code, status);
    }
    for (const Json& entry : JsonHelper::GetArray(json, "slcMap").Items()) {
        if (!entry.IsObject()) continue;
        const auto code = JsonHelper::GetPropertyValue<int64_t>(entry, "k", -1);
        if (streakLoseCountMap.ContainsKey(code)) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_LocaleCache_Load_SLC_Contains_Key, code);
        }
        streakLoseCountMap.Set(code, JsonHelper::GetPropertyValue<int32_t>(entry, "v", 0));
    }
    // Runs last because the file may name a chapter or difficulty that the present content does
    // not have.
    KeepSelectionInContent();
}

// Moves a saved selection that points outside the content back to something that exists. The stage
// index is not checked here; LastSelectedStageCode answers -1 for one that leads nowhere.
void ChapterItem::LocalCache::KeepSelectionInContent() {
    // With no chapters to compare against, the selection is left as it was read.
    if (!Chapter::IsOpened() || Chapter::DataCount() == 0) return;
    Ref<Chapter> chapter = Chapter::GetDataAtChapterNumber(lastSelectedChapterNumber);
    if (!chapter) {
        chapter = Chapter::GetDataAtDataIndex(0);
        lastSelectedChapterNumber = chapter->ChapterNumber();
        // The stage index belonged to the chapter that is gone, so it is reset along with it. The
        // same goes for a changed difficulty below.
        lastSelectedStageIndex = -1;
    }
    if (!chapter->GetMapAtLevel(static_cast<DifficultType>(lastSelectedDifficult))) {
        lastSelectedDifficult = 0;
        lastSelectedStageIndex = -1;
    }
}

// Writes the same keys that Load reads, so a key must be changed in both places. The name and the
// user id are what Load checks before it accepts the file.
void ChapterItem::LocalCache::Save() const {
    Json json = Json::Object();
    json.Set("name", "ChapterCache");
    json.Set("myUserId", UserItem::MyUserIdIfOpen());
    json.Set("lsci", lastSelectedChapterNumber);
    json.Set("lsd", lastSelectedDifficult);
    json.Set("lssi", lastSelectedStageIndex);
    Json statuses = Json::Array();
    for (const auto& [code, status] : map) {
        Json entry = Json::Object();
        entry.Set("k", code);
        for (int index = 0; index < 3; ++index) entry.Set(LastOpenKeys[index], status.LastOpenStageNumbers[index]);
        for (int index = 0; index < 5; ++index) entry.Set(WatchStoryKeys[index], status.WatchStories[index]);
        statuses.Add(std::move(entry));
    }
    json.Set("map", std::move(statuses));
    Json counts = Json::Array();
    for (const auto& [code, count] : streakLoseCountMap) counts.Add(Json::Object({{"k", code}, {"v", count}}));
    json.Set("slcMap", std::move(counts));
    // The stage and the story that it opens both mark the scene watched: a save that would write what the file holds
    // already leaves it alone, and spares the frame a sync.
    const std::string path = Core::AppStorage::FolderDocument().GetFilename(FileName);
    // This works only while SaveToFile writes the same text as ToIndentedString; with any
    // difference, every call would write the file again.
    if (File::TryReadAll(path) == json.ToIndentedString()) return;
    JsonHelper::SaveToFile(json, path);
}

// Creates an entry with default values for an unknown chapter. Reading a status therefore also
// adds the chapter to the next save.
ChapterItem::ChapterStatus& ChapterItem::LocalCache::GetStatus(int64_t code) { return map.GetOrAdd(code); }

// A map index of -1 is passed back as -1, and other indexes outside 0 to 2 read as 0, the same
// value as a map with nothing recorded.
int32_t ChapterItem::LocalCache::GetLastOpenIndex(int64_t code, int32_t mapIndex) {
    if (mapIndex == -1) return -1;
    if (mapIndex < 0 || mapIndex > 2) return 0;
    return GetStatus(code).LastOpenStageNumbers[mapIndex];
}

void ChapterItem::LocalCache::SetLastOpenIndex(int64_t code, int32_t mapIndex, int32_t stageNumber) {
    // An invalid map index is dropped silently, unlike an invalid story index, which is reported.
    if (mapIndex < 0 || mapIndex > 2) return;
    GetStatus(code).LastOpenStageNumbers[mapIndex] = stageNumber;
}

void ChapterItem::LocalCache::SetStreakLoseCount(int64_t code, bool clear) {
    int32_t& count = streakLoseCountMap.GetOrAdd(code);
    // Two calls without clear bring a new code to 2, and a call with clear takes it back to 0.
    count = clear ? 0 : count + 1;
}

// Asking for an unknown code stores a zero for it, which the next save writes out too.
int32_t ChapterItem::LocalCache::GetStreakLoseCount(int64_t code) { return streakLoseCountMap.GetOrAdd(code); }

void ChapterItem::LocalCache::SetWatchStories(int64_t code, int32_t index, bool watched) {
    // There are five story marks per chapter, so valid indexes run from 0 to 4. Others are
    // reported and leave the marks alone.
    if (index < 0 || index > 4) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_LocaleCache_SetWatchStories_Invalid_Index,
                                          index);
        return;
    }
    GetStatus(code).WatchStories[index] = watched;
}

bool ChapterItem::LocalCache::GetWatchStories(int64_t code, int32_t index) {
    if (index < 0 || index > 4) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_LocaleCache_GetWatchStories_Invalid_Index,
                                          index);
        return false;
    }
    return GetStatus(code).WatchStories[index];
}

// Takes the values unchecked and changes memory only; the file follows at the next Save.
void ChapterItem::LocalCache::SetLastSelected(int32_t chapterNumber, int32_t difficult, int32_t stageIndex) {
    lastSelectedChapterNumber = chapterNumber;
    lastSelectedDifficult = difficult;
    lastSelectedStageIndex = stageIndex;
}

int64_t ChapterItem::LocalCache::LastSelectedChapterCode() const {
    const Ref<Chapter> chapter = Chapter::IsOpened() ? Chapter::GetDataAtChapterNumber(lastSelectedChapterNumber) : nullptr;
    return chapter ? chapter->Code() : -1;
}

int64_t ChapterItem::LocalCache::LastSelectedStageCode() const {
    const Ref<Chapter> chapter = Chapter::IsOpened() ? Chapter::GetDataAtChapterNumber(lastSelectedChapterNumber) : nullptr;
    const Ref<Map> map = chapter ? chapter->GetMapAtLevel(static_cast<DifficultType>(lastSelectedDifficult)) : nullptr;
    // The stored stage index counts from 1 while the map counts from 0, so 3 leads to position 2.
    // The unselected value -1 becomes -2, finds no stage and ends as -1.
    const Ref<Stage> stage = map ? map->GetStageAtIndex(lastSelectedStageIndex - 1) : nullptr;
    return stage ? stage->Code() : -1;
}

// ---- The chapters' progress

ChapterItem::ChapterItem(Ref<Content::Chapter> chapter) : chapter(std::move(chapter)) {
    for (const DifficultType level : Levels) {
        // The parameter has the same name and was moved from in the initializer, so the member has
        // to be named through this.
        const Ref<Map> map = this->chapter->GetMapAtLevel(level);
        // A difficulty without a map keeps a null entry, which is why the loops over mapItems test
        // each one.
        mapItems.Add(level, map ? MapItem::GetData(map->Code()) : nullptr);
    }
}

int ChapterItem::DataCount() { return Singleton().DataCount(); }
const List<Ref<ChapterItem>>& ChapterItem::Datas() { return Singleton().Datas(); }
Ref<ChapterItem> ChapterItem::GetData(int64_t code) { return IsOpened() ? Singleton().GetData(code) : nullptr; }

Ref<ChapterItem> ChapterItem::GetDataAtChapterNumber(int32_t number) {
    return Singleton().chapterIndexMap.GetOrDefault(number);
}

Ref<ChapterItem> ChapterItem::GetNextData(int64_t code, bool next) {
    const Ref<Content::Chapter> other = Chapter::GetNextData(code, next);
    return other ? GetData(other->Code()) : nullptr;
}

Ref<ChapterItem> ChapterItem::GetDataAtDataIndex(int index) { return Singleton().GetDataAtIndex(index); }

Ref<ChapterItem> ChapterItem::GetLastSelectedData() { return GetData(Cache().LastSelectedChapterCode()); }

int ChapterItem::GetStageCountAtLastSelectedMap(DifficultType levelType) {
    const Ref<ChapterItem> item = GetLastSelectedData();
    const Ref<MapItem> map = item ? item->GetMapItemAtLevel(levelType) : nullptr;
    // The -1 means that no chapter or map was found, so it cannot be mistaken for a map with zero
    // stages. GetStageCountAtMap gives 0 in that case, which suits its use in sums.
    return map ? map->StageCount() : -1;
}

void ChapterItem::SetAccessibleLastChapterNumber(int32_t number) { Singleton().accessibleLastChapterNumber = number; }

bool ChapterItem::IsAccessibleMapAtLevel(DifficultType levelType) const {
    const Ref<MapItem> map = GetMapItemAtLevel(levelType);
    return map && map->OpenState() != OpenType::Lock;
}

Ref<StageItem> ChapterItem::GetStageItemAtDataIndex(DifficultType levelType, int index) const {
    const Ref<MapItem> map = GetMapItemAtLevel(levelType);
    return map ? map->GetStageItemAtIndex(index) : nullptr;
}

int ChapterItem::GetStageCountAtMap(DifficultType levelType) const {
    const Ref<MapItem> map = GetMapItemAtLevel(levelType);
    return map ? map->StageCount() : 0;
}

int ChapterItem::GetClearedStageCountAtMap(DifficultType levelType) const {
    const Ref<MapItem> map = GetMapItemAtLevel(levelType);
    return map ? map->ClearedStageCount() : 0;
}

int ChapterItem::GetAllStageCount() const {
    int total = 0;
    for (const DifficultType level : Levels) total += GetStageCountAtMap(level);
    return total;
}

// Needs the service to be open with its cache in place, as nothing is checked here.
ChapterItem::LocalCache& ChapterItem::Cache() { return *Singleton().cache; }
int32_t ChapterItem::AccessibleLastChapterNumber() {
    return IsOpened() ? Singleton().accessibleLastChapterNumber : -1;
}

int32_t ChapterItem::StoryChapterNumber() {
    // The accessible number can be one past the last chapter once the game is finished, so with 10
    // chapters an 11 becomes 10. The inner max keeps the upper bound at 1 or more, because
    // std::clamp requires the bounds to be in order.
    const int32_t reached = std::clamp(AccessibleLastChapterNumber(), 1, std::max(1, DataCount()));
    const Ref<ChapterItem> chapter = GetDataAtChapterNumber(reached);
    // A chapter that was reached but not yet started takes precedence over the one last selected.
    if (chapter && chapter->HasOpenEvent()) return reached;
    if (const Ref<ChapterItem> last = GetLastSelectedData()) return last->ChapterNumber();
    return 1;
}

int32_t ChapterItem::TotalTrophyCount() {
    int32_t total = 0;
    for (const Ref<ChapterItem>& item : Datas()) total += item->TrophyCount();
    return total;
}

int64_t ChapterItem::Code() const { return chapter ? chapter->Code() : -1; }
int32_t ChapterItem::ChapterNumber() const { return chapter ? chapter->ChapterNumber() : 0; }
Domain::TextId ChapterItem::LocaleTitle() const { return chapter ? chapter->LocaleTitle() : 0; }
int32_t ChapterItem::LimitedAutoBalance() const { return chapter ? chapter->LimitedAutoBalance() : -1; }
int ChapterItem::MapCount() const { return chapter ? chapter->MapCount() : 0; }
Ref<CdnHelper::CdnSprite> ChapterItem::CdnThumbnail() const { return chapter ? chapter->CdnThumbnail() : nullptr; }

// Null means that there is no chapter, as opposed to a chapter with an empty list. The call may
// sort the chapter's list, even though this method is const.
const List<Ref<Cell>>* ChapterItem::ObtainableCells() const {
    return chapter ? &chapter->ObtainableCells() : nullptr;
}

const List<Ref<ParcelBox>>* ChapterItem::ObtainableBoxes() const {
    return chapter ? &chapter->ObtainableBoxes() : nullptr;
}

// Answers true once per opening, because reading clears the mark. A caller that needs the answer
// twice must keep it.
bool ChapterItem::IsFirstOpen() {
    const bool was = isFirstOpen;
    isFirstOpen = false;
    return was;
}

int32_t ChapterItem::TrophyCount() const {
    // The count from the server is used until AchieveTropy records a stage; from then on the
    // recorded stages are counted.
    return achieveTrophyStages.empty() ? trophyCount : static_cast<int32_t>(achieveTrophyStages.size());
}

// True for an open chapter that has not been started on any difficulty: the last open number is
// still 0 and the first stage exists without being cleared. One started difficulty is enough to
// make it false.
bool ChapterItem::HasOpenEvent() const {
    if (openState == OpenType::Lock) return false;
    for (const DifficultType level : Levels) {
        const Ref<MapItem> mapItem = GetMapItemAtLevel(level);
        const Ref<StageItem> first = mapItem ? mapItem->GetStageItemAtIndex(0) : nullptr;
        if (Cache().GetLastOpenIndex(Code(), static_cast<int32_t>(level)) != 0 || !first ||
            first->OpenState() == OpenType::Clear) {
            return false;
        }
    }
    return true;
}

int ChapterItem::GetAllClearedStageCount() const {
    const auto cleared = [this](DifficultType level) { return GetClearedStageCountAtMap(level); };
    // A harder difficulty counts only when the easier ones have at least one cleared stage. Easy
    // 5, Normal 0 and Hard 3 therefore give 5, not 8.
    const int easy = cleared(DifficultType::Easy);
    const int normal = easy != 0 ? cleared(DifficultType::Normal) : 0;
    const int hard = easy != 0 && normal != 0 ? cleared(DifficultType::Hard) : 0;
    return easy + normal + hard;
}

void ChapterItem::SetState(OpenType state) {
    oldOpenState = openState;
    openState = state;
    // Only the step from Lock to Open reaches the maps. Setting Open again leaves them alone, so a
    // map that is already cleared does not fall back to Open.
    if (state != OpenType::Open || oldOpenState != OpenType::Lock) return;
    for (const auto& [level, mapItem] : mapItems) {
        if (mapItem) mapItem->SetState(OpenType::Open);
    }
}

void ChapterItem::RefreshState() {
    bool anyMapCleared = false;
    for (const auto& [level, mapItem] : mapItems) {
        if (mapItem && mapItem->ClearedStageCount() >= mapItem->StageCount()) anyMapCleared = true;
    }
    if (!anyMapCleared) return;
    auto& self = Singleton();
    const Ref<ChapterItem> next = GetNextData(Code(), true);
    if (!next) {
        // After the final chapter the number goes one past the end, which marks the story as
        // finished. StoryChapterNumber brings it back into range.
        self.accessibleLastChapterNumber = ChapterNumber() + 1;
        return;
    }
    next->SetState(OpenType::Open);
    // The number only grows here. With 4 accessible, clearing chapter 4 marks chapter 5 as newly
    // opened and stores 5; a second pass finds 5 already stored and does not mark it again.
    if (self.accessibleLastChapterNumber < next->ChapterNumber()) {
        next->isFirstOpen = true;
        self.accessibleLastChapterNumber = next->ChapterNumber();
    }
}

void ChapterItem::RefreshState(const StageItem& stageItem) {
    const Ref<ChapterItem> chapterItem = stageItem.GetChapterItem();
    const Ref<MapItem> mapItem = chapterItem ? chapterItem->GetMapItemAtLevel(stageItem.GetDifficultType()) : nullptr;
    if (!mapItem) return;
    // The map has to work out its state first, because the test below reads the result.
    mapItem->RefreshState();
    // Goes on only when the map stands at Clear with Open as its previous state, so that chapters
    // are not opened anew for a map that was cleared long ago.
    if (mapItem->OpenState() != OpenType::Clear || mapItem->OldOpenState() != OpenType::Open) return;
    const Ref<ChapterItem> next = GetNextData(chapterItem->Code(), true);
    // A next chapter that is already open or cleared needs no opening, and its state is left
    // alone.
    if (next && next->OpenState() == OpenType::Lock) chapterItem->RefreshState();
    if (stageItem.GetDifficultType() == DifficultType::Hard) chapterItem->SetState(OpenType::Clear);
}

// Takes the scores of one chapter. A null entry or an unknown stage stops the work: scores before
// it stay applied, but the chapter's own state is not worked out.
void ChapterItem::SetEntity(const List<Ref<ScoreEntity>>& entities) {
    for (const Ref<ScoreEntity>& entity : entities) {
        const Ref<StageItem> item = entity ? StageItem::GetData(entity->stageId) : nullptr;
        if (!item) {
            ExceptHandler::SystemExcept(AnalystClientErrorCode::ChapterItem_SetEntity_Null, true,
                                        entity ? entity->stageId : -1);
            return;
        }
        item->SetEntity(*entity);
    }
    // Counted after the scores are applied, since the stage states that they set decide the
    // totals.
    const int total = GetAllStageCount();
    const int cleared = GetAllClearedStageCount();
    RefreshState();
    // With 15 stages, 14 cleared leave the chapter Open and 15 make it Clear. For a chapter that
    // was locked, Open also opens its maps through SetState.
    SetState(total == cleared ? OpenType::Clear : OpenType::Open);
}

void ChapterItem::AchieveTropy(const StageItem& stageItem) {
    // Packs stage and difficulty into one number: stage 2 at difficulty value 1 gives 7. This
    // stays unique while stage numbers run from 1 to 5; a stage 6 at difficulty 0 would share its
    // key with stage 1 at difficulty 1.
    const int32_t key = stageItem.StageNumber() + 5 * static_cast<int32_t>(stageItem.GetDifficultType());
    // A stage that is already in the set changes nothing, so replaying it does not trigger a
    // mission update.
    if (achieveTrophyStages.insert(key).second) MarkTrophyMissionDirty();
}

void ChapterItem::Dispose() {
    mapItems.Clear();
    chapter = nullptr;
}

// Reduces the server's codes to what callers tell apart: success, a refused trophy reward, and
// everything else as EXCEPT.
ChapterItem::HttpResult ChapterItem::GetHttpResult(int32_t status) {
    if (status == ApiCode::SUCCESS) return HttpResult::OK;
    if (status == ApiCode::NO_AVAILABLE_TROPHY_REWARD) return HttpResult::NO_AVAILABLE_TROPHY_REWARD;
    return HttpResult::EXCEPT;
}

void ChapterItem::PrepareErrorPolicy() {
    // The codes are cleared before they are set, so that none left from an earlier request carries
    // over into the next one.
    ExceptHandler::ClearHandledApiCodes();
    ExceptHandler::SetHandledApiCode(ApiCode::NO_AVAILABLE_CHAPTER_REWARD);
    // A refused trophy reward has a result of its own, so its caller hears of it.
    ExceptHandler::SetHandledApiCode(ApiCode::NO_AVAILABLE_TROPHY_REWARD);
}

void ChapterItem::HttpGetMyChapterData(Callback callback) {
    struct Shared : Object {
        // Two requests run side by side and share this object, which their callbacks keep alive.
        // The caller is called once, by whichever answer comes second, and one failure is enough
        // to make the result a failure.
        int pending = 2;
        HttpResult result = HttpResult::OK;
    };
    const auto shared = MakeRef<Shared>();
    const auto done = [shared, callback](HttpResult result) {
        if (result != HttpResult::OK) shared->result = result;
        if (--shared->pending == 0 && callback) callback(shared->result);
    };
    PrepareErrorPolicy();
    StageApi::GetLastChapterIndex([done](Ref<Core::Web::HttpHandler> handle, int32_t number) {
        const HttpResult result = GetHttpResult(handle->Status());
        // The answer may arrive after the service has closed, so it is checked again before the
        // data is touched.
        if (result == HttpResult::OK && IsOpened()) {
            Singleton().accessibleLastChapterNumber = number;
            // A number of 4 opens positions 0 to 3. The second bound is needed because the number
            // can exceed the count of chapters.
            for (int index = 0; index < number && index < DataCount(); ++index) {
                const Ref<ChapterItem>& item = Datas()[index];
                // Only locked chapters are opened, so one that is already cleared keeps its state.
                if (item->OpenState() == OpenType::Lock) item->SetState(OpenType::Open);
            }
        }
        done(result);
    });
    PrepareErrorPolicy();
    StageApi::GetTrophyCount([done](Ref<Core::Web::HttpHandler> handle, Ref<OrderedMap<int64_t, int32_t>> counts) {
        const HttpResult result = GetHttpResult(handle->Status());
        if (result == HttpResult::OK && counts && IsOpened()) {
            for (const auto& [code, count] : *counts) {
                // Counts for chapters that the content does not have are skipped.
                if (const Ref<ChapterItem> item = GetData(code)) item->trophyCount = count;
            }
        }
        done(result);
    });
}

void ChapterItem::HttpGetScoresTogether(int64_t chapterCode, Callback callback) {
    List<int64_t> codes;
    // The neighbours are asked for in the same request. At either end of the story one of them is
    // null and is passed over.
    for (const Ref<ChapterItem>& item : {GetNextData(chapterCode, false), GetData(chapterCode), GetNextData(chapterCode, true)}) {
        if (item && item->IsDirty()) codes.Add(item->Code());
    }
    if (codes.IsEmpty()) {
        // When the scores are all up to date the caller is answered at once, before this method
        // returns and without a request.
        if (callback) callback(HttpResult::OK);
        return;
    }
    HttpGetScores(codes, std::move(callback));
}

void ChapterItem::HttpGetScores(const List<int64_t>& chapterIds, Callback callback) {
    // An empty list is an error of the caller and ends without a callback, which is why
    // HttpGetScoresTogether answers that case itself.
    if (chapterIds.IsEmpty()) {
        ExceptHandler::SystemExcept(AnalystClientErrorCode::ChapterItem_GetScores_CheckError);
        return;
    }
    PrepareErrorPolicy();
    StageApi::GetScores(chapterIds, [chapterIds, callback](Ref<Core::Web::HttpHandler> handle,
                                                           Ref<List<Ref<ScoreEntity>>> entities) {
        const HttpResult result = GetHttpResult(handle->Status());
        if (result == HttpResult::OK && IsOpened()) {
            for (const int64_t code : chapterIds) {
                // The mark is cleared for the chapters asked for, not for those that came back, so
                // a chapter without scores is not requested again and again.
                if (const Ref<ChapterItem> item = GetData(code)) item->isDirty = false;
            }
            // Scores are grouped first because SetEntity works out a chapter's state at its end,
            // so it should see that chapter's scores together.
            OrderedMap<int64_t, List<Ref<ScoreEntity>>> groups;
            // A missing list counts as no scores.
            for (const Ref<ScoreEntity>& entity : entities ? *entities : List<Ref<ScoreEntity>>()) {
                if (!entity) {
                    ExceptHandler::SystemExcept(AnalystClientErrorCode::ChapterItem_GetScores_GameScore_Null);
                    return;
                }
                const Ref<StageItem> stageItem = StageItem::GetData(entity->stageId);
                if (!stageItem) {
                    ExceptHandler::SystemExcept(AnalystClientErrorCode::ChapterItem_GetScores_StageItem_Null, true,
                                                entity->stageId);
                    return;
                }
                groups.GetOrAdd(stageItem->GetStage()->ChapterId()).Add(entity);
            }
            for (const auto& [code, group] : groups) {
                const Ref<ChapterItem> item = GetData(code);
                if (!item) {
                    ExceptHandler::SystemExcept(AnalystClientErrorCode::ChapterItem_GetScores_ChapterItem_Null, true,
                                                code);
                    return;
                }
                item->SetEntity(group);
            }
        }
        if (callback) callback(result);
    });
}

void ChapterItem::HttpTakeTrophyReward(int64_t trophyCode, Callback callback) {
    const Ref<TrophyReward> reward = TrophyReward::IsOpened() ? TrophyReward::GetData(trophyCode) : nullptr;
    // An unknown reward, or one without an item, is answered like a refusal by the server, so the
    // caller has one case to handle and no request is sent.
    if (!reward) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_HttpTakeTrophyReward_Null_Reward,
                                          trophyCode);
        if (callback) callback(HttpResult::NO_AVAILABLE_TROPHY_REWARD);
        return;
    }
    if (!reward->RewardItem()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_HttpTakeTrophyReward_Null_RewardItem,
                                          trophyCode);
        if (callback) callback(HttpResult::NO_AVAILABLE_TROPHY_REWARD);
        return;
    }
    PrepareErrorPolicy();
    // The callback holds its own Ref to the reward, which keeps it valid until the answer comes.
    StageApi::TakeTrophyReward(trophyCode, [trophyCode, reward, callback](Ref<Core::Web::HttpHandler> handle) {
        const HttpResult result = GetHttpResult(handle->Status());
        if (result == HttpResult::OK) {
            // Runs only after the server has agreed. The items are added before the caller is
            // told, so its callback already finds them on the client.
            Account::SetLastTrophyRewardId(trophyCode);
            const auto transaction = ObtainingItem::Parse(handle->Response()->Spms());
            ObtainingItem::AddToClient(transaction);
            ObtainingItem::Push(transaction);
            SendTrophyRewardLog(*reward);
        }
        if (callback) callback(result);
    });
}

// ---- The service

void ChapterItem::Service::OpenSingleton() {
    for (const Ref<Content::Chapter>& chapter : Chapter::Datas()) {
        // The first chapter with a code wins. The items are numbered through TryAdd in the same
        // way, so a repeated chapter number does not replace the earlier item.
        if (ContainsKey(chapter->Code())) continue;
        const auto item = MakeRef<ChapterItem>(chapter);
        CheckAddData(chapter->Code(), item);
        chapterIndexMap.TryAdd(chapter->ChapterNumber(), item);
    }
    // Sorting has to come before InitFirstChapter, which takes whatever stands at position 0 as
    // the first chapter.
    Sort();
    InitContents();
    InitFirstChapter();
}

// Gives a new player somewhere to begin: the first chapter, its maps and the first stage of each
// map are opened without waiting for the server. Gaps in the data are reported instead of ending
// the start of the service.
void ChapterItem::Service::InitFirstChapter() {
    if (DataCount() == 0) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_InitFirstChapter_Empty_Data);
        return;
    }
    const Ref<ChapterItem> first = GetDataAtIndex(0);
    first->SetState(OpenType::Open);
    if (first->mapItems.IsEmpty()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_InitFirstChapter_Null_MapItems);
        return;
    }
    for (const auto& [level, mapItem] : first->mapItems) {
        if (!mapItem) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_InitFirstChapter_Null_MapItem,
                                              EnumName(level));
            continue;
        }
        mapItem->SetState(OpenType::Open);
        const Ref<StageItem> stage = mapItem->GetStageItemAtIndex(0);
        if (!stage) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterItem_InitFirstChapter_Null_StageItem,
                                              EnumName(level));
            break;
        }
        stage->SetState(OpenType::Open);
    }
}

void ChapterItem::Service::CloseSingleton() {
    Dispose();
    // The number map holds its own Refs, so without this the items would outlive the closed
    // service.
    chapterIndexMap.Clear();
}

}
