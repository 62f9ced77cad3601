/*
 * Turns club ranking replies into rows and serves the rank reward bands. A reply entry reaches
 * CreateItem, which keeps one row per club id, and the row's Init writes the values into the
 * shared club record; the row's getters then read them back from that record. The static functions
 * forward to the service singleton, and some have an answer of their own for when it is not open.
 * The service supplies the ranking-specific steps, such as the request, the handled codes and the
 * error report, to the generic paging base.
 */
#include "features/community/model/community_statistics.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"
#include "features/community/model/community_service.h"
#include "features/player/model/badges/badge.h"
#include "net/api/community_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using Domain::Type::AnalystClientErrorCode;
namespace ConfigCode = Domain::Code::ConfigCode;
using Implement::ClientErrorLogHandler;

// The ranking's rows.

CommunityStatistics::CommunityStatistics(const Ref<Entity>& entity, int32_t page, int32_t index) {
    Init(entity, page, index);
}

// Runs for new rows and again when CreateItem reuses one. An entity without a manifest is logged
// and changes nothing, so a reused row keeps its earlier club.
void CommunityStatistics::Init(const Ref<Entity>& entity, int32_t page, int32_t index) {
    if (!entity) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CommunityStatistics_Init_Null_Entity);
    if (!entity->manifest) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CommunityStatistics_Init_Null_Manifest);
    }
    // A club already in the cache is updated in place, so other holders of that record see the new
    // rank as well.
    if (Ref<CommunityItem> cached = CommunityItem::GetData(entity->manifest->communityId)) {
        cached->Set(entity, page, index);
        community = cached;
    } else if (CommunityItem::IsOpened()) {
        // A record is created only while the club service is open. Otherwise community stays as it
        // was, which is null on a new row.
        community = CommunityItem::CreateItem(entity, page, index);
    }
}

bool CommunityStatistics::isMine() const { return CommunityItem::IsMyCommunity(community); }
// This and the getters below must cope with a row without a club: they answer -1, an empty name, a
// null badge or state 0.
int64_t CommunityStatistics::Code() const { return community ? community->ObjectId() : -1; }
std::string CommunityStatistics::CommunityName() const { return community ? community->Name() : std::string(); }
Ref<Badge> CommunityStatistics::Badge() const { return community ? community->Badge() : nullptr; }
int32_t CommunityStatistics::State() const { return community ? community->RankState() : 0; }
int32_t CommunityStatistics::Page() const { return community ? community->Page() : -1; }
double CommunityStatistics::Rank() const { return community ? community->Rank() : -1; }
double CommunityStatistics::RankPoint() const { return community ? community->RankPoint() : -1; }

void CommunityStatistics::ClearPageInfo() {
    // The page info belongs to the shared club record, so clearing it here shows wherever that
    // record is used.
    if (community) community->ClearPageInfo();
}

int32_t CommunityStatistics::TopCondition() {
    // Before the service opens, the value comes straight from the config with the same default of
    // 1000 that the service's constructor uses.
    return IsOpened() ? Singleton().topCondition : Config::GetInteger(ConfigCode::RANK_COMMUNITY_TOTAL_LISE_SIZE, 1000);
}
int32_t CommunityStatistics::DisplaySize() { return IsOpened() ? Singleton().displaySize : 50; }
int32_t CommunityStatistics::RefreshIntervalMinutes() { return IsOpened() ? Singleton().refreshIntervalMinutes : 10; }
bool CommunityStatistics::CheckNeedCall(int32_t page) { return Singleton().CheckNeedCall(page); }
void CommunityStatistics::GetList(int32_t page, ListCallback callback) {
    Singleton().GetList(page, std::move(callback));
}
void CommunityStatistics::GetNearList(int32_t rank, int32_t count, ListCallback callback) {
    Singleton().GetNearList(rank, count, std::move(callback));
}

void CommunityStatistics::SetDirtyPageByRank(double rank) {
    if (!IsOpened()) return;
    // Ranks count from 1 and pages from 0, hence the subtraction. With 50 rows a page, rank 50
    // gives 49 / 50 = page 0 and rank 51 gives 50 / 50 = page 1.
    Singleton().SetDirtyPage((static_cast<int>(rank) - 1) / Singleton().DisplaySize());
}

void CommunityStatistics::Clear() {
    if (IsOpened()) Singleton().Clear();
}

CommunityStatistics::Service::Service()
    : topCondition(Config::GetInteger(ConfigCode::RANK_COMMUNITY_TOTAL_LISE_SIZE, 1000)) {}

void CommunityStatistics::Service::OpenSingleton() {
    // The page size and the refresh interval are read on opening, unlike topCondition, which the
    // constructor sets.
    displaySize = Config::GetInteger(ConfigCode::RANK_LIST_SIZE, 50);
    refreshIntervalMinutes = Config::GetInteger(ConfigCode::RANK_REFRESH_TIME, 10);
}

int64_t CommunityStatistics::Service::GetEntityCode(const Ref<Entity>& entity) {
    return entity && entity->manifest ? entity->manifest->communityId : -1;
}

// Keeps one row per club id. A known club's row is filled again and returned, so references handed
// out earlier stay current.
Ref<CommunityStatistics> CommunityStatistics::Service::CreateItem(const Ref<Entity>& entity, int page, int index) {
    if (!entity || !entity->manifest) return nullptr;
    if (Ref<CommunityStatistics> item = hasList.GetOrDefault(entity->manifest->communityId)) {
        item->Init(entity, page, index);
        return item;
    }
    const auto item = MakeRef<CommunityStatistics>(entity, page, index);
    hasList.Set(entity->manifest->communityId, item);
    return item;
}

void CommunityStatistics::Service::HttpGetRanking(int offset, int count, ReplyCallback reply) {
    Api::Http::Community::GetGroupRanking(offset, count, std::move(reply));
}

void CommunityStatistics::Service::SetHandleApiCodes() {
    // Cleared first, so that codes registered for an earlier request do not carry over to this
    // one.
    Core::ExceptHandler::ClearHandledApiCodes();
    // Walks down through the whole range, both ends included. It relies on the name length code
    // being the larger number; if the order were reversed, the loop would register nothing.
    for (int32_t code = ApiCode::Community::ILLEGAL_COMMUNITY_NAME_LENGTH_POLICY;
         code >= ApiCode::Community::COOL_TIME_LIMIT; --code) {
        Core::ExceptHandler::SetHandledApiCode(code);
    }
    Core::ExceptHandler::SetHandledApiCode(ApiCode::Community::EXCEED_MAX_COMMUNITY_MEMBER);
}

// Both paths report the same client error code; isCritical decides whether it goes to SystemExcept
// or is just logged.
void CommunityStatistics::Service::OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) {
    constexpr auto code = AnalystClientErrorCode::Community_GetCommunityRanking_UserManifest_Null;
    if (isCritical) return Core::ExceptHandler::SystemExcept(code, true, errorCode, value1, value2);
    ClientErrorLogHandler::OnErrorLog(code, errorCode, value1, value2);
}

// The rank rewards.

CommunityRankReward::CommunityRankReward(Ref<Domain::Asset::CommunityRankRewardData> row)
    : RewardBand(std::move(row), AnalystClientErrorCode::CommunityRankReward_AddReward_Item_Null) {}

int CommunityRankReward::DataCount() { return Singleton().DataCount(); }
Ref<CommunityRankReward> CommunityRankReward::GetData(int64_t code) { return Singleton().GetData(code); }

Ref<CommunityRankReward> CommunityRankReward::GetDataAtIndex(int index) { return Singleton().GetDataAtIndex(index); }

Ref<CommunityRankReward> CommunityRankReward::GetDataAtRank(int32_t rank) {
    return FindRewardBand(Singleton().Datas(), rank);
}

void CommunityRankReward::Service::OpenSingleton() {
    // The container is set up before the rows go in. Null rows are skipped, and the rest are keyed
    // by their code.
    InitContents();
    for (const Ref<Domain::Asset::CommunityRankRewardData>& row :
         MVC::Model<int64_t, Domain::Asset::CommunityRankRewardData>::Values()) {
        if (row) CheckAddData(row->code, [&row] { return MakeRef<CommunityRankReward>(row); });
    }
}

}
