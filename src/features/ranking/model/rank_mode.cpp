/*
 * Turns table rows into rank balances and seasons, and picks the season, period and grade balance
 * that apply at the current Core::NetTime time. The balance service builds its objects when it
 * opens and resolves songs and gimmicks right then, so those tables must be open first. A season
 * holds only its row until Set links its periods to balances, which in turn needs the balance
 * service open. The season service remembers the index of the running season and moves it on as
 * time passes, while each season remembers its ongoing period in the same way.
 */
#include "features/ranking/model/rank_mode.h"

#include <cmath>

#include "content/cdn/cdn_object.h"
#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/domain/code/locale_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/shop/model/shop_catalogue.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/ingame/model/play_stage_data.h"
#include "features/ranking/model/rank_rules.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "net/net_time.h"
#include "play/chart/seq_context_wrapper.h"

namespace Program::Model::Service::Content {

using Domain::Asset::RankModeBalanceData;
using Domain::Asset::RankModeData;
using Domain::Type::FamilyType;
using Domain::Type::RankModeType;
namespace LocaleCode = Domain::Code::LocaleCode;

namespace {

// The end is exclusive, so two periods that meet never both run: with 1000 to 2000 and 2000 to
// 3000, time 2000 belongs to the second alone.
bool IsCurrent(int64_t start, int64_t end) {
    const int64_t now = Core::NetTime::TimeMs();
    return start <= now && now < end;
}

}

// The row must not be null, as the body reads it unchecked. It has been moved from by then, hence
// the reads through assetModel.
RankModeBalance::RankModeBalance(Ref<RankModeBalanceData> row) : assetModel(std::move(row)) {
    modeType = ModeOf(assetModel->code);
    const double chances[] = {assetModel->noteTypeProb1, assetModel->noteTypeProb2, assetModel->noteTypeProb3,
                              assetModel->noteTypeProb4};
    for (int family = 0; family < 4; ++family) {
        // The column holds a percentage and the list a fraction: 25 becomes 0.25. Zero chances are
        // added too, so that the position in the list stays equal to the family's value, which
        // GetFamilyProb relies on.
        familyProbs.Add(chances[family] / 100);
        if (chances[family] > 0) appearFamilySet.Add(static_cast<FamilyType>(family));
    }
    for (int64_t code : {assetModel->music1, assetModel->music2, assetModel->music3, assetModel->music4,
                         assetModel->music5, assetModel->music6, assetModel->music7, assetModel->music8,
                         assetModel->music9, assetModel->music10}) {
        // Skipped columns close up, so a position in musicList is not a column number: with codes
        // 5, 0 and 9 in the first three columns, song 9 lands at position 1.
        if (const Ref<Music> music = code > 0 && Music::IsOpened() ? Music::GetData(code) : nullptr) musicList.Add(music);
    }
    gimmickGroup = GimmickGroup::IsOpened() ? GimmickGroup::Get(assetModel->useGimmick) : nullptr;
}

Ref<RankModeBalance> RankModeBalance::GetData(int64_t code) { return Singleton().GetData(code); }
int RankModeBalance::DataCount() { return Singleton().DataCount(); }

RankModeType RankModeBalance::ModeOf(int64_t code) {
    // Code 3004 gives 3.004, floored to 3, so mode 2. A code from 0 to 999 gives -1, which the two
    // text lookups below answer with -1.
    return static_cast<RankModeType>(static_cast<int>(std::floor(static_cast<float>(code) * 0.001f)) - 1);
}

Domain::TextId RankModeBalance::GetModeNameLocale(RankModeType type) {
    const int index = static_cast<int>(type);
    // The names of the four modes must have consecutive text ids, in the order of the enum values;
    // the descriptions below follow the same rule.
    return index >= 0 && index < 4 ? LocaleCode::RANKING_POP_CHART_MODE_NAME_1 + index : -1;
}

Domain::TextId RankModeBalance::GetModeDescLocale(RankModeType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < 4 ? LocaleCode::RANKING_POP_CHART_MODE_DESC_1 + index : -1;
}

double RankModeBalance::GetFamilyProb(FamilyType family) const {
    return familyProbs.GetOrDefault(static_cast<int>(family), 0.0);
}

Ref<Music> RankModeBalance::UnplayableMusic() const {
    for (const Ref<Music>& music : musicList) {
        const Ref<InGame::PlaySong> song = InGame::InstalledSong(music, MusicDifficult());
        Ref<InGame::SeqContextWrapper> chart;
        // The chart is opened only as a test, so it is closed again at once whatever the result.
        const int opened = InGame::SeqContextWrapper::CreateContext(song.Get(), MusicDifficult(), chart);
        if (chart) chart->Close();
        // A chart that does not open has said so in the log already. The match's dialog tells the player; the file
        // is fetched again by the next content check.
        if (opened == InGame::SeqContextWrapper::ChartDidNotOpen) {
            CdnHelper::CdnObject::SetAsideUnreadable(song->chartUris[MusicDifficult()]);
        }
        // Any result but 0 makes the song unplayable, though only ChartDidNotOpen sets its file
        // aside. The search stops at the first such song, so later ones are not tested in this
        // call.
        if (opened != 0) return music;
    }
    return nullptr;
}

int RankModeBalance::GetMusicIndex(int64_t musicCode) const {
    if (musicList.IsEmpty()) {
        // An empty list is logged with the balance's code, which sets it apart from a song that is
        // merely not in the list; both return -1.
        Implement::ClientErrorLogHandler::OnErrorLog(
            Domain::Type::AnalystClientErrorCode::RankModeBalance_GetMusicIndex_Invalid_MusicList, Code());
        return -1;
    }
    return static_cast<int>(musicList.FindIndex([musicCode](const Ref<Music>& music) { return music->Code() == musicCode; }));
}

void RankModeBalance::Dispose() {
    assetModel = nullptr;
    musicList.Clear();
    gimmickGroup = nullptr;
    familyProbs.Clear();
    appearFamilySet.Clear();
}

void RankModeBalance::Service::OpenSingleton() {
    InitContents();
    for (const Ref<RankModeBalanceData>& row : MVC::Model<int64_t, RankModeBalanceData>::Values()) {
        // The first row with a code wins; later duplicates are ignored.
        if (row && !ContainsKey(row->code)) BaseData().Set(row->code, MakeRef<RankModeBalance>(row));
    }
}

bool RankMode::BalanceGroup::IsCurrentBalance() const { return IsCurrent(StartAt, EndAt); }

// The times are read through assetModel, which works because it is declared before them in the
// class and so is initialised first. Being copies, they still answer after Dispose has dropped the
// row.
RankMode::RankMode(Ref<RankModeData> row)
    : assetModel(std::move(row)), startAt(assetModel->startAt), endAt(assetModel->endAt) {
    cdnContents->Init();
}

Ref<RankMode> RankMode::GetData(int64_t code) { return Singleton().GetData(code); }
int RankMode::DataCount() { return Singleton().DataCount(); }
Ref<RankMode> RankMode::CalculateCurrentData() { return Singleton().CalculateCurrentData(); }
Ref<RankMode> RankMode::CalculateNextData() { return Singleton().CalculateNextData(); }

bool RankMode::IsCurrentMode() const { return IsCurrent(startAt, endAt); }

Ref<ShopClothes> RankMode::BannerClothes() const {
    if (!assetModel || !assetModel->bannerClothes || !ShopClothes::IsOpened()) return nullptr;
    return ShopClothes::GetData(*assetModel->bannerClothes);
}

void RankMode::Set() {
    // Dispose leaves the flag set, so a season is never built a second time.
    if (set || !assetModel) return;
    set = true;
    for (const Rules::RankGrade::BalancePeriod& period : Rules::RankGrade::BalancePeriods(*assetModel)) {
        const auto group = MakeRef<BalanceGroup>();
        for (int64_t code : *period.codes) {
            // A balance that can't be found is added as null rather than skipped, because the
            // position is the grade: leaving out grade 1 would hand its place to grade 2.
            group->Balances.Add(RankModeBalance::IsOpened() ? RankModeBalance::GetData(code) : nullptr);
        }
        group->StartAt = period.start;
        group->EndAt = period.end;
        balanceGroups.Add(group);
        if (group->IsCurrentBalance()) onGoingBalanceGroup = group;
    }
    // Only the season that runs now shows its banner, so only its picture is fetched. Its address needs the folders.
    const int64_t now = Core::NetTime::TimeMs();
    // Set does its work only once, so the banner exists only if that one call comes while the
    // season runs and the folders are open.
    if (!cdnSpriteBanner && !(endAt < now) && !(now < startAt) && Folder::IsOpened()) {
        cdnSpriteBanner = MakeRef<CdnHelper::CdnSprite>(CdnHelper::CdnDownloadFileHelper::CreateParam(
            CdnHelper::CdnDownloadFileType::SpriteRankMode, assetModel.Get()));
        cdnContents->Add(cdnSpriteBanner);
    }
}

Ref<RankModeBalance> RankMode::GetOnGoingBalance(int grade) const {
    // Uses the remembered period without looking at the time; CalculateCurrentBalance checks the
    // clock first.
    return onGoingBalanceGroup ? onGoingBalanceGroup->Item(grade) : nullptr;
}

Ref<RankMode::BalanceGroup> RankMode::CalculateCurrentBalancesGroup() {
    for (const Ref<BalanceGroup>& group : balanceGroups) {
        if (group->IsCurrentBalance()) {
            // Remembered so that GetOnGoingBalance follows the change of period.
            onGoingBalanceGroup = group;
            return group;
        }
    }
    return nullptr;
}

Ref<RankModeBalance> RankMode::CalculateCurrentBalance(int grade) {
    const Ref<BalanceGroup> group = CalculateCurrentBalancesGroup();
    return group ? group->Item(grade) : nullptr;
}

void RankMode::Dispose() {
    // From here on the getters that read the row fall back to their defaults, such as -1 for the
    // code.
    assetModel = nullptr;
    if (cdnContents) cdnContents->Release();
    balanceGroups.Clear();
    onGoingBalanceGroup = nullptr;
    if (cdnSpriteBanner && cdnSpriteBanner->IsLoaded()) cdnSpriteBanner->Unload();
    cdnSpriteBanner = nullptr;
}

void RankMode::Service::OpenSingleton() {
    InitContents();
    int ordinal = 0;
    for (const Ref<RankModeData>& row : MVC::Model<int64_t, RankModeData>::Values()) {
        if (!row) continue;
        const auto mode = MakeRef<RankMode>(row);
        if (!ContainsKey(row->code)) CheckAddData(row->code, mode);
        // Remembering the index here spares CalculateCurrentData its first search.
        if (mode->IsCurrentMode()) currentDataIndex = ordinal;
        ++ordinal;
    }
    namespace ConfigCode = Domain::Code::ConfigCode;
    const double averageSize = Config::IsOpened() ? Config::GetDouble(ConfigCode::CDN_CHECK_STORAGE_RANKMODE, 132.0, true) : 132.0;
    // The bundle gets a function instead of a list, so the seasons are read when it is called; it
    // yields an empty list once the handle no longer leads to the service.
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, RankMode>::ListSource(
                                            [self = ::Handle<Service>(this)] {
                                                return self ? self->Datas() : List<Ref<RankMode>>();
                                            }));
}

void RankMode::Service::CloseSingleton() {
    // Opening sets the index only when a season runs, so without this reset a reopened service
    // could keep a position from the old list.
    currentDataIndex = -1;
    Dispose();
    downloadContents->Release();
}

// Needs seasons that ascend in time without overlaps, since each step drops the half before or
// after mid by its end time alone. An empty list comes in with high at -1 and returns -1.
int RankMode::Service::BinarySearchCurrent(int low, int high) const {
    const int64_t now = Core::NetTime::TimeMs();
    while (low <= high) {
        const int mid = (low + high) / 2;
        const Ref<RankMode>& mode = Datas()[mid];
        if (mode->IsCurrentMode()) return mid;
        if (mode->EndAt() <= now) low = mid + 1;
        else high = mid - 1;
    }
    return -1;
}

// With seasons 0 to 10, 20 to 30 and 40 to 50, time 15 tries position 1, then 0, and ends with low
// at 1, the season starting at 20. At time 25 position 1 is running, so the answer is 2. When all
// have ended, the result is one past the last position.
int RankMode::Service::BinarySearchNext(int low, int high) const {
    const int64_t now = Core::NetTime::TimeMs();
    while (low <= high) {
        const int mid = (low + high) / 2;
        const Ref<RankMode>& mode = Datas()[mid];
        if (mode->IsCurrentMode()) return mid + 1;
        if (mode->EndAt() <= now) low = mid + 1;
        else high = mid - 1;
    }
    return low;
}

Ref<RankMode> RankMode::Service::CalculateCurrentData() {
    const int count = DataCount();
    if (currentDataIndex == -1) {
        currentDataIndex = BinarySearchCurrent(0, count - 1);
        if (currentDataIndex == -1) return nullptr;
    }
    const Ref<RankMode> current = GetDataAtIndex(currentDataIndex);
    if (current && current->IsCurrentMode()) return current;
    const int64_t now = Core::NetTime::TimeMs();
    // The remembered season no longer runs, so the walk goes on from the one after it, passing
    // over seasons that have ended meanwhile.
    for (int index = currentDataIndex + 1; index < count; ++index) {
        const Ref<RankMode>& mode = Datas()[index];
        // Between two seasons the index stays on the old one, and a later call resumes from there
        // once the next has started.
        if (mode->StartAt() > now) return nullptr;
        if (now < mode->EndAt()) {
            currentDataIndex = index;
            return mode;
        }
    }
    return nullptr;
}

Ref<RankMode> RankMode::Service::CalculateNextData() {
    const int count = DataCount();
    const Ref<RankMode> current = currentDataIndex == -1 ? nullptr : GetDataAtIndex(currentDataIndex);
    // The remembered index helps only while its season runs; otherwise the search covers the whole
    // list. This method never changes the index, which is left to CalculateCurrentData.
    if (!current || !current->IsCurrentMode()) return GetDataAtIndex(BinarySearchNext(0, count - 1));
    const int64_t now = Core::NetTime::TimeMs();
    for (int index = currentDataIndex + 1; index < count; ++index) {
        const Ref<RankMode>& mode = Datas()[index];
        if (mode->StartAt() < now) return nullptr;
        if (mode->EndAt() > now) return mode;
    }
    return nullptr;
}

}
