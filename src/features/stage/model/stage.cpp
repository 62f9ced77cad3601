/*
 * Turns the stage sheet into Stage objects, wraps each in a StageItem with the player's progress,
 * and runs the server calls of a play. Chapters must be open before stages, so that each stage can
 * link to its chapter, and stages before items, which are built from Stage::Datas(). A play goes
 * from HttpStart, which stores the session in the item service, to HttpComplete, which signs the
 * result with that session, applies progress and rewards and clears the session; HttpRevive may
 * come between. Replies can arrive after the service was closed, so handlers test IsOpened()
 * before they touch it.
 */
#include "features/stage/model/stage.h"

#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/app.h"
#include "core/data/model.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_result_token.h"
#include "net/api/stage_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnDownloadFileType;
using Core::ExceptHandler;
using Domain::Asset::StageData;
using Implement::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace StageApi = Api::Http::Stage;

// Needs a non-null row, which the service checks before it calls this. The chapter is looked up
// here and not again, so a stage built while Chapter is closed stays without one and
// LimitedAutoBalance() gives -1.
Stage::Stage(Ref<StageData> row) : assetModel(std::move(row)) {
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    // The list is packed: codes of 0 or less and codes without a BonusMission are left out.
    // Columns of 0, 12 and 0 give at most one mission, at index 0, so an index into bonusMissions
    // is not a column number.
    for (const int32_t code : {assetModel->bonusMission1, assetModel->bonusMission2, assetModel->bonusMission3}) {
        if (code <= 0) continue;
        if (const Ref<BonusMission> mission = BonusMission::GetContent(code)) bonusMissions.Add(mission);
    }
    // The sheet holds percentages and the rules use fractions: 25 becomes 0.25.
    familyProbs = {assetModel->noteTypeProb1 / 100, assetModel->noteTypeProb2 / 100, assetModel->noteTypeProb3 / 100,
                   assetModel->noteTypeProb4 / 100};
    // The position in familyProbs is the numeric value of the FamilyType, here and in
    // GetFamilyProb(), so the values 0 to 3 of the enum must keep the order of the noteTypeProb
    // columns.
    for (int index = 0; index < 4; ++index) {
        if (familyProbs[index] > 0) appearFamilySet.insert(static_cast<FamilyType>(index));
    }
    if (Chapter::IsOpened()) chapter = Chapter::GetData(assetModel->chapterId);
    if (chapter) chapter->AddStage(Ref(this));
    gimmickGroupModel = GimmickGroup::Get(assetModel->useGimmick);
    // Done for every stage, with or without a story, so DownloadContent() has an object to give;
    // only storyBundle stays null when the row names no bundle.
    cdnContents->Init();
    if (!assetModel->storyAssetBundle.empty()) {
        storyBundle = MakeRef<CdnHelper::CdnAssetBundle>(
            CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::AssetBundleStageStory, assetModel.Get()));
        cdnContents->Add(storyBundle);
    }
}

int Stage::DataCount() { return Singleton().map.Count(); }
List<Ref<Stage>> Stage::Datas() { return Singleton().map.Values(); }
// Gives null while the service is closed, so it can be called early or late. DataCount() and
// Datas() go to Singleton() without that test.
Ref<Stage> Stage::GetData(int64_t code) { return IsOpened() ? Singleton().map.GetOrDefault(code) : nullptr; }

int32_t Stage::LimitedAutoBalance() const { return chapter ? chapter->LimitedAutoBalance() : -1; }

// The range test keeps an enum value outside 0 to 3 from reading past the array.
double Stage::GetFamilyProb(FamilyType familyType) const {
    const auto index = static_cast<int>(familyType);
    return index >= 0 && index < 4 ? familyProbs[index] : 0;
}

// Other code may still hold a Ref to the stage. With the row gone, the getters that read it give
// their fallbacks, such as -1 for Code().
void Stage::Dispose() {
    bonusMissions.Clear();
    if (cdnContents) cdnContents->Release();
    appearFamilySet.clear();
    assetModel = nullptr;
}

void Stage::Service::OpenSingleton() {
    // The first row of a code wins; null rows and later duplicates are skipped. Since building a
    // stage also adds it to its chapter, testing the map first keeps duplicates out of the chapter
    // too.
    for (const Ref<StageData>& row : MVC::Model<int64_t, StageData>::Values()) {
        if (row && !map.ContainsKey(row->code)) map.Add(row->code, MakeRef<Stage>(row));
    }
    const double averageSize = Config::GetDouble(ConfigCode::CDN_CHECK_STORAGE_STAGE, 27, true);
    // The bundle gets a function and not a copy of the map, so each call lists the stages held at
    // that moment. The handle is tested on each call, and a service that is gone yields an empty
    // list.
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, Stage>::MapSource(
                                            [self = ::Handle<Service>(this)] {
                                                List<std::pair<int64_t, Ref<Stage>>> pairs;
                                                if (self) {
                                                    for (const auto& [code, stage] : self->map) pairs.Add({code, stage});
                                                }
                                                return pairs;
                                            }));
}

void Stage::Service::CloseSingleton() {
    // The bundle is released first, while the stages that its source lists are still intact.
    downloadContents->Release();
    for (const auto& [code, stage] : map) stage->Dispose();
    map.Clear();
}

StageItem::StageItem(Ref<Content::Stage> stage) : stage(std::move(stage)) {
    // The parameter has the same name as the member and was moved from above, so this-> is needed
    // to reach the stored stage. The music stays null if Music is closed now, as it is not looked
    // up later.
    if (Music::IsOpened()) music = Music::GetData(this->stage->GetMusic());
}

int StageItem::DataCount() { return Singleton().map.Count(); }
List<Ref<StageItem>> StageItem::Datas() { return Singleton().map.Values(); }
Ref<StageItem> StageItem::GetData(int64_t code) { return IsOpened() ? Singleton().map.GetOrDefault(code) : nullptr; }
Ref<StageItem::SessionEntity> StageItem::Session() { return Singleton().session; }

// This and the three tests below compare with codes that the service's OpenSingleton() reads once
// from the config, so a config change shows only after the service is opened again.
bool StageItem::IsTutorialStage_Skill(int64_t code) {
    const auto& self = Singleton();
    return code == self.Tutorial_Skill_Ez || code == self.Tutorial_Skill_Nm || code == self.Tutorial_Skill_Hd;
}

bool StageItem::IsTutorialStage_LongNote(int64_t code) {
    const auto& self = Singleton();
    return code == self.Tutorial_Long_Ez || code == self.Tutorial_Long_Nm || code == self.Tutorial_Long_Hd;
}

bool StageItem::IsTutorialStage_Clothes_Mission(int64_t code) {
    const auto& self = Singleton();
    return code == self.Tutorial_Clothes_Ez || code == self.Tutorial_Clothes_Nm || code == self.Tutorial_Clothes_Hd;
}

bool StageItem::IsTutorialStage_Gimmick_Surprise(int64_t code) {
    const auto& self = Singleton();
    return code == self.Tutorial_Gimmick_Surprise_Ez || code == self.Tutorial_Gimmick_Surprise_Nm ||
           code == self.Tutorial_Gimmick_Surprise_Hd;
}

// Has a case for SUCCESS and for each code that PrepareErrorPolicy() registers. A new code belongs
// in both places; without a case here it comes out as EXCEPT.
StageItem::HttpResult StageItem::GetHttpResult(int32_t status) {
    switch (status) {
        case ApiCode::SUCCESS: return HttpResult::OK;
        case ApiCode::NOT_ENOUGH_TICKET: return HttpResult::NOT_ENOUGH_TICKET;
        case ApiCode::NOT_EXISTS_GAME_SESSION: return HttpResult::NOT_EXISTS_GAME_SESSION;
        case ApiCode::NO_AVAILABLE_STAGE: return HttpResult::NO_AVAILABLE_STAGE;
        case ApiCode::NO_AVAILABLE_STAGE_REWARD: return HttpResult::NO_AVAILABLE_STAGE_REWARD;
        case ApiCode::INVALID_GAME_SESSION: return HttpResult::INVALID_GAME_SESSION;
        default: return HttpResult::EXCEPT;
    }
}

void StageItem::PrepareErrorPolicy() {
    // The handled codes belong to ExceptHandler and not to one request, so they are cleared and
    // set again before each call; codes of an earlier caller would otherwise stay registered.
    ExceptHandler::ClearHandledApiCodes();
    for (const int32_t code : {ApiCode::NOT_ENOUGH_TICKET, ApiCode::NOT_EXISTS_GAME_SESSION, ApiCode::NO_AVAILABLE_STAGE,
                               ApiCode::NO_AVAILABLE_STAGE_REWARD, ApiCode::INVALID_GAME_SESSION}) {
        ExceptHandler::SetHandledApiCode(code);
    }
}

namespace {

using Domain::Type::AchieveType;

/// The reward transaction of a reply, applied to the client.
Ref<ObtainingItem::ObtainTransaction> ApplyRewards(const Ref<Core::Web::HttpHandler>& handle) {
    // A missing handler or response becomes an empty list, so parsing and adding run in every case
    // and callers need no test of their own.
    const Ref<ObtainingItem::ObtainTransaction> transaction =
        ObtainingItem::Parse(handle && handle->Response() ? handle->Response()->Spms() : List<Core::Web::HttpSpm>());
    ObtainingItem::AddToClient(transaction);
    return transaction;
}

void MarkMissionDirty(AchieveType type) {
    if (AchieveMission::IsOpened()) AchieveMission::SetUpdateDirty(type);
}

}

void StageItem::HttpStart(int64_t stageId, Callback callback) {
    // An unknown stage or a closed stage service sends no request. The callback then runs before
    // this method returns, not later with a reply.
    if (!Stage::GetData(stageId)) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::StageItem_HttpStart_Null_Stage, stageId);
        if (callback) callback(HttpResult::EXCEPT);
        return;
    }
    PrepareErrorPolicy();
    StageApi::Start(stageId, [callback](Ref<Core::Web::HttpHandler> handle, Ref<SessionEntity> entity) {
        const int32_t status = handle->Status();
        // The session is stored before the callback runs, because Complete() cannot sign a result
        // without it. A second successful start replaces the first session. If the service was
        // closed meanwhile, nothing is applied, but the callback still gets its result.
        if (status == ApiCode::SUCCESS && IsOpened()) {
            ApplyRewards(handle);
            Singleton().session = entity;
            MarkMissionDirty(AchieveType::StageModeTry);
        }
        if (callback) callback(GetHttpResult(status));
    });
}

void StageItem::HttpComplete(int32_t score, const List<double>& missionValues, int32_t gimmickGold,
                             CompleteCallback callback) {
    // The limit counts repeats, not sends: with 2, a result whose session is rejected goes out
    // three times before NetworkExcept() takes over.
    Complete(score, missionValues, gimmickGold, std::move(callback), Config::ServerAutoRetryLimit());
}

// Each attempt reads the session and signs a new token instead of sending the old text again,
// because the signing key depends on the time at which the text is made.
void StageItem::Complete(int32_t score, List<double> missionValues, int32_t gimmickGold, CompleteCallback callback,
                         int32_t retryCount) {
    const Ref<SessionEntity> session = Singleton().session;
    if (!session) {
        ExceptHandler::SystemExcept(AnalystClientErrorCode::StageItem_HttpComplete_Session_Null);
        return;
    }
    using JWTHelper::InGameResultPayload;
    const InGameResultPayload payload(JWTHelper::Payload::CurrentIssuer(), JWTHelper::Payload::SubjectType::Stage,
                                      session->objectId, score, missionValues, gimmickGold);
    const JWTHelper::Header header;
    const std::string token = JWTHelper::TokenGenerator::GetToken(&header, &payload);
    PrepareErrorPolicy();
    StageApi::Complete(token, [=](Ref<Core::Web::HttpHandler> handle, Ref<SessionEntity> entity) {
        // A reply that comes after closing is dropped whole, callback included.
        if (!IsOpened()) return;
        auto& self = Singleton();
        const int32_t status = handle->Status();
        if (status == ApiCode::SUCCESS) {
            // The reply must name the stage of the running session; otherwise progress would go to
            // a stage that this play was not about.
            if (!entity || !self.session || entity->stageId != self.session->stageId) {
                if (callback) callback(HttpResult::EXCEPT, nullptr);
                return;
            }
            if (const Ref<StageItem> item = GetData(entity->stageId)) {
                item->SetEntity(*entity);
                constexpr AchieveType clears[] = {AchieveType::XChapterEasyClear, AchieveType::XChapterNormalClear,
                                                  AchieveType::XChapterHardClear};
                // The array is indexed by the numeric DifficultType: 0 easy, 1 normal, 2 hard.
                // Other values mark none of these three, only StageModeClear below.
                const auto difficult = static_cast<int>(item->GetDifficultType());
                if (difficult >= 0 && difficult < 3) MarkMissionDirty(clears[difficult]);
            }
            const Ref<ObtainingItem::ObtainTransaction> rewards = ApplyRewards(handle);
            // The client has already been given the full transaction; this only prepares what the
            // callback receives.
            ObtainingItem::RemoveMinusQuantity(rewards);
            MarkMissionDirty(AchieveType::StageModeClear);
            // Cleared before the callback, so that Session() is already empty when the callback
            // runs.
            self.session = nullptr;
            if (callback) callback(HttpResult::OK, rewards);
            return;
        }
        // The session is kept here, since the next attempt signs with its objectId. This status
        // therefore never reaches the callback of a completion.
        if (status == ApiCode::INVALID_GAME_SESSION) {
            if (retryCount >= 1) {
                Complete(score, missionValues, gimmickGold, callback, retryCount - 1);
            } else {
                // The automatic repeats are used up. One of the two functions sends the result
                // again, the other resets the app. The 1 gives the new round one automatic repeat,
                // so two sends before this point is reached again.
                ExceptHandler::NetworkExcept(
                    status, "", "", "", "", [=] { Complete(score, missionValues, gimmickGold, callback, 1); },
                    [] { App::Reset(); });
            }
            return;
        }
        self.session = nullptr;
        if (callback) callback(GetHttpResult(status), nullptr);
    });
}

void StageItem::HttpRevive(Callback callback) {
    PrepareErrorPolicy();
    // Neither reads nor changes the local session, so the play goes on to HttpComplete() with the
    // same objectId.
    StageApi::Revive([callback](Ref<Core::Web::HttpHandler> handle) {
        const int32_t status = handle->Status();
        if (status == ApiCode::SUCCESS) ObtainingItem::RemoveMinusQuantity(ApplyRewards(handle));
        if (callback) callback(GetHttpResult(status));
    });
}

Ref<ChapterItem> StageItem::GetChapterItem() const {
    return stage && ChapterItem::IsOpened() ? ChapterItem::GetData(stage->ChapterId()) : nullptr;
}

// Merges a result without taking anything back. With missionClear 1 and a new value of 4, the loop
// gives sum 5 and count 2; a later 2 gives 7 and count 3, and that step alone calls
// AchieveTropy(). Once all three are set the block is skipped, so the chapter is told once. Bits
// outside the three flags are dropped.
void StageItem::SetEntity(int32_t newMissionClear, int32_t newScore) {
    if (missionClear != AchieveAll) {
        int32_t sum = 0, count = 0;
        for (int index = 0; index < 3; ++index) {
            const int32_t flag = GetMissionFlag(index);
            if ((missionClear & flag) != 0 || (newMissionClear & flag) != 0) {
                sum += flag;
                ++count;
            }
        }
        missionClear = sum;
        achievementCount = count;
        if (missionClear == AchieveAll) {
            if (const Ref<ChapterItem> chapterItem = GetChapterItem()) chapterItem->AchieveTropy(*this);
        }
    }
    if (newScore > score) score = newScore;
    // Taken before SetState() overwrites it. The chapter items are refreshed on the first clear
    // and not on every replay, and after the state is set, so that they see Clear.
    const OpenType previous = openState;
    SetState(OpenType::Clear);
    if (previous != OpenType::Clear) ChapterItem::RefreshState(*this);
}

// An index other than 1 or 2 gives the first flag, so callers should keep to 0 to 2.
int32_t StageItem::GetMissionFlag(int index) {
    if (index == 1) return AchieveSecond;
    if (index == 2) return AchieveThird;
    return AchieveFirst;
}

// Remembers one step only: setting Clear twice makes both fields Clear, and the state before the
// first clear is lost.
void StageItem::SetState(OpenType state) {
    oldOpenState = openState;
    openState = state;
}

void StageItem::Dispose() {
    missionClear = 0;
    openState = oldOpenState = OpenType::Lock;
    music = nullptr;
    stage = nullptr;
}

void StageItem::Service::OpenSingleton() {
    for (const Ref<Content::Stage>& stage : Stage::Datas()) {
        if (stage && !map.ContainsKey(stage->Code())) map.Add(stage->Code(), MakeRef<StageItem>(stage));
    }
    const auto read = [](int64_t code) { return Config::GetLong(code, Config::NoLong, true); };
    Tutorial_Skill_Ez = read(ConfigCode::TUTORIAL_SKILL_TRIGGER_STAGE_EZ);
    Tutorial_Skill_Nm = read(ConfigCode::TUTORIAL_SKILL_TRIGGER_STAGE_NM);
    Tutorial_Skill_Hd = read(ConfigCode::TUTORIAL_SKILL_TRIGGER_STAGE_HD);
    Tutorial_Long_Ez = read(ConfigCode::TUTORIAL_LONGNOTE_TRIGGER_STAGE_EZ);
    Tutorial_Long_Nm = read(ConfigCode::TUTORIAL_LONGNOTE_TRIGGER_STAGE_NM);
    Tutorial_Long_Hd = read(ConfigCode::TUTORIAL_LONGNOTE_TRIGGER_STAGE_HD);
    Tutorial_Clothes_Ez = read(ConfigCode::TUTORIAL_CLOTHES_MISSION_TRIGGER_STAGE_EZ);
    Tutorial_Clothes_Nm = read(ConfigCode::TUTORIAL_CLOTHES_MISSION_TRIGGER_STAGE_NM);
    Tutorial_Clothes_Hd = read(ConfigCode::TUTORIAL_CLOTHES_MISSION_TRIGGER_STAGE_HD);
    Tutorial_Gimmick_Surprise_Ez = read(ConfigCode::TUTORIAL_GIMMICK_SURPRISE_NOTE_TRIGGER_STAGE_EZ);
    Tutorial_Gimmick_Surprise_Nm = read(ConfigCode::TUTORIAL_GIMMICK_SURPRISE_NOTE_TRIGGER_STAGE_NM);
    Tutorial_Gimmick_Surprise_Hd = read(ConfigCode::TUTORIAL_GIMMICK_SURPRISE_NOTE_TRIGGER_STAGE_HD);
}

void StageItem::Service::CloseSingleton() {
    // A Ref held elsewhere outlives the map; after this it reports Lock and code -1.
    for (const auto& [code, item] : map) item->Dispose();
    map.Clear();
}

}
