/*
 * Profiles live in one map by user id, and each reply is poured into the stored object, so whoever
 * holds a profile sees later data without asking again. Rows from lists come in through the
 * CreateUserItem overloads, while GetData requests the missing kinds itself and joins their
 * answers into one callback. Each Set method marks its kind as received, applies the user card,
 * and then lays its own more specific figures over it. The end of a season clears the own standing
 * and its marks, so that it is fetched anew.
 */
#include "features/player/model/user_item.h"

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/cells/model/cell_item.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/community_item.h"
#include "features/ranking/model/rank.h"
#include "net/api/community_api.h"
#include "foundation/time/time_extension.h"
#include "net/api/account_api.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "view/system/web_linker.h"

namespace Program::Model::Service::Content {

namespace {

using namespace Domain::Entity;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Implement::ClientErrorLogHandler;
using Error = Domain::Type::AnalystClientErrorCode;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace LocaleCode = Domain::Code::LocaleCode;

int32_t Bits(UserItem::State state) { return static_cast<int32_t>(state); }

/// The configured cell of an empty deck slot, counted from 0.
int64_t DefaultDeckCell(int slot) {
    // The lowest 64-bit value stands for a slot without a configured cell, or for a closed Config.
    const int64_t missing = std::numeric_limits<int64_t>::min();
    if (!Config::IsOpened()) return missing;
    // The codes of the four slots must be consecutive: slot 2 reads the code two after
    // DEFAULT_CELL_DECK_SLOT_1.
    return Config::GetLong(ConfigCode::DEFAULT_CELL_DECK_SLOT_1 + slot, missing, true);
}

/// The fetches that a request still waits for.
struct Waiting : Object {
    explicit Waiting(int count) : count(count) {}
    int count;
};

/// The profile of the row's card, with the row applied; none for a row without a card.
template <class Row, class... Place>
Ref<UserItem> FromRow(const Ref<Row>& entity, Ref<UserManifestEntity> Row::*manifest,
                      void (UserItem::*apply)(const Ref<Row>&, Place...), Place... place) {
    if (!entity || !((*entity).*manifest)) return nullptr;
    // The profile is looked up by the card's owner, so rows of different kinds about one user fill
    // the same object.
    const Ref<UserItem> item = UserItem::CreateUserItem(((*entity).*manifest)->owner);
    ((*item).*apply)(entity, place...);
    return item;
}

}

int64_t UserItem::MyUserId() {
    const Ref<UserItem>& mine = Singleton().myItem;
    return mine ? mine->userId : -1;
}

void UserItem::CreateMyUserItem(const SelfUserEntity& entity) {
    Service& service = Singleton();
    // Store may return a profile that another row created before the login; it then becomes the
    // own one and keeps what it had. No state bit is set here, so a user detail still counts as
    // missing.
    if (service.myItem) return;
    const Ref<UserItem> mine = service.Store(entity.objectId);
    mine->nickname = entity.nickname;
    mine->comment = entity.comment;
    service.myItem = mine;
}

Ref<UserItem> UserItem::CreateUserItem(int64_t objectId) { return Singleton().Store(objectId); }

Ref<UserItem> UserItem::CreateUserItem(const Ref<UserDetailEntity>& entity) {
    return FromRow(entity, &UserDetailEntity::user, &UserItem::SetFromUserDetail);
}

Ref<UserItem> UserItem::CreateUserItem(const Ref<RankStatisticsEntity>& entity, int32_t page, int32_t index) {
    return FromRow<RankStatisticsEntity, int32_t, int32_t>(entity, &RankStatisticsEntity::ranker, &UserItem::SetFromRanking, page, index);
}

Ref<UserItem> UserItem::CreateUserItem(const Ref<CommunityMemberEntity>& entity) {
    return FromRow(entity, &CommunityMemberEntity::userManifeset, &UserItem::SetFromCommunity);
}

Ref<UserItem> UserItem::CreateUserItem(const Ref<CommunityMemberStatistics>& entity) {
    return FromRow(entity, &CommunityMemberStatistics::manifest, &UserItem::SetFromCommunity);
}

Ref<UserItem> UserItem::CreateUserItem(const Ref<RaduvUserStatistics>& entity, int32_t page, int32_t index) {
    return FromRow<RaduvUserStatistics, int32_t, int32_t>(entity, &RaduvUserStatistics::user, &UserItem::SetFromRaduv, page, index);
}

Ref<UserItem> UserItem::CreateUserItem(const Ref<RadadudirStatisticsEntity>& entity, int32_t page, int32_t index) {
    return FromRow<RadadudirStatisticsEntity, int32_t, int32_t>(entity, &RadadudirStatisticsEntity::ranker, &UserItem::SetFromRadadudir, page, index);
}

Ref<UserItem> UserItem::CreateFakeUserItem(const Ref<UserItem>& item) {
    // The copy has the same id but starts with no state bits, outfit or deck cells, since
    // PasteFromUserItem leaves those out. `item` must not be null.
    const auto copy = MakeRef<UserItem>(item->userId);
    copy->PasteFromUserItem(*item);
    return copy;
}

void UserItem::GetData(int64_t userId, State needState, DataCallback callback) {
    const Ref<UserItem> item = CreateUserItem(userId);
    // A kind is needed when it is asked for and not yet held. Asking for 18 (detail and club
    // statistics) with a state of 3 leaves only the 16 to fetch.
    const auto needs = [&](State bit) { return (Bits(needState) & Bits(bit)) != 0 && !item->HasState(bit); };
    List<State> fetches;
    if (needs(State::ReceiveUserDetail)) fetches.Add(State::ReceiveUserDetail);
    // Both refusals return before a request is started, so a detail asked for together with such
    // data is not fetched either.
    if (needs(State::ReceiveRankStatistics)) {
        ClientErrorLogHandler::OnErrorLog(Error::UserItem_GetUserItem_RankStatistics);
        if (callback) callback(nullptr);
        return;
    }
    if (needs(State::ReceiveCommunity)) {
        ClientErrorLogHandler::OnErrorLog(Error::UserItem_GetUserItem_Community);
        if (callback) callback(nullptr);
        return;
    }
    if (needs(State::ReceiveCommunityStatistics) && item->community.IsJoined()) {
        fetches.Add(State::ReceiveCommunityStatistics);
    }
    // Card, Raduv and Radadudir bits start no fetch, so a caller that asks for them must check
    // HasState on the profile it gets.
    if (fetches.IsEmpty()) {
        if (callback) callback(item);
        return;
    }
    // The full count is set before the first request starts, so a quick first answer cannot
    // complete the whole. With two fetches, the first success brings it to 1 and the second to 0,
    // which calls back.
    const auto waiting = MakeRef<Waiting>(fetches.Count());
    const auto done = [item, waiting, callback](bool succeeded) {
        // After a failure the count is 0, so a later answer of the same request is dropped and the
        // callback runs at most once.
        if (waiting->count <= 0) return;
        if (!succeeded) {
            // The caller waits on this answer; a failed fetch has no user to give.
            waiting->count = 0;
            if (callback) callback(nullptr);
            return;
        }
        if (--waiting->count == 0 && callback) callback(item);
    };
    for (State fetch : fetches) {
        if (fetch == State::ReceiveUserDetail) Singleton().GetUserDetail(userId, done);
        else Singleton().GetCommunityStatistics(userId, done);
    }
}

bool UserItem::isMine() const {
    const Ref<UserItem>& mine = Singleton().myItem;
    // Before the login, a profile with id -1 counts as the own one, matching what MyUserId gives
    // then.
    return mine ? mine->userId == userId : userId == -1;
}

// Every bit asked for must be held: a state of 3 has 2 but not 6. None is always held.
bool UserItem::HasState(State state) const { return (Bits(currentState) & Bits(state)) == Bits(state); }

void UserItem::SetDirty(State dirtyState) { currentState = static_cast<State>(Bits(currentState) & ~Bits(dirtyState)); }

void UserItem::SetNickname(const std::string& text) {
    // Ids are compared, not objects, so a call on a detached copy of the own profile changes that
    // copy and leaves the stored one alone.
    if (const Ref<UserItem> mine = GetMyData(); mine && mine->userId == userId) nickname = text;
}

void UserItem::SetComment(const std::string& text) {
    if (const Ref<UserItem> mine = GetMyData(); mine && mine->userId == userId) comment = text;
}

void UserItem::SetClothes(Ref<ClothesSlot> slot) {
    if (const Ref<UserItem> mine = GetMyData(); mine && mine->userId == userId) coordi = std::move(slot);
}

void UserItem::Update(State state, Delegate<void()> doneCallback) {
    // The callback also runs after a failed fetch and is not told of it, so the caller has to look
    // at the state.
    GetData(userId, state, [doneCallback](Ref<UserItem>) {
        if (doneCallback) doneCallback();
    });
}

void UserItem::SetBasicData(const Ref<UserManifestEntity>& manifest) {
    // A missing card leaves the names, standings and state untouched, so callers may pass their
    // row's card unchecked.
    if (!manifest) return;
    SetBits(State::ReceiveManifest);
    nickname = manifest->nickname;
    SetRankingFromCard(*manifest);
    community.Set(*manifest);
    raduv.Set(*manifest);
}

void UserItem::SetFromUserDetail(const Ref<UserDetailEntity>& detail) {
    if (!detail) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetFromUserDetail_Entity_Null);
    // The bit is raised first and taken back below when the card is missing. The comment, outfit
    // and deck are applied in either case.
    SetBits(State::ReceiveUserDetail);
    SetBasicData(detail->user);
    // A detail without its card is fetched again next time.
    if (!detail->user) {
        ranking.MarkDirty();
        SetDirty(State::ReceiveUserDetail);
    } else {
        // The card was applied just before, so this notices a standing that moved while the leaderboard page was
        // shown.
        if (ranking.Grade() != detail->user->rankGrade || ranking.Point() != detail->user->rankPoint) {
            ranking.MarkDirty();
        }
        ranking.SetBestValues(detail->bestGrade, detail->bestPoint, detail->bestRank, detail->bestStreakWin);
        // A detail without its card is fetched again, so its club figures wait for that.
        community.Set(*detail);
    }
    comment = detail->comment;
    // While the clothes service is closed the profile has no outfit, even though the detail counts
    // as received.
    coordi = ClothesSlot::IsOpened() ? ClothesSlot::CreateSlot(detail->coordi.Get()) : nullptr;
    cells.Clear();
    const Ref<CellEntity> deck[] = {detail->cell1, detail->cell2, detail->cell3, detail->cell4};
    // Exactly four entries are added, with a default for a missing cell, so the index in the list
    // is the deck slot.
    for (int slot = 0; slot < 4; ++slot) cells.Add(CheckCreateCellItem(deck[slot], DefaultDeckCell(slot)));
}

void UserItem::SetRankingFromCard(const UserManifestEntity& manifest) {
    // The card's grade is the running season's only when it names that season; the best pair counts in any season.
    if (Rank::IsCurrentSeasonById(manifest.rankSeasonId.value_or(-1))) {
        ranking.SetGrade(manifest.rankGrade, manifest.rankPoint);
    }
    ranking.SetBestGrade(manifest.rankGrade, manifest.rankPoint);
}

void UserItem::SetFromRanking(const Ref<RankStatisticsEntity>& entity, int32_t, int32_t) {
    if (!entity) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetFromRanking_Entity_Null);
    SetBits(State::ReceiveRankStatistics);
    SetBasicData(entity->ranker);
    // The leaderboard, which knows its page size, places the row.
    ranking.SetGrade(entity->grade, entity->point);
}

void UserItem::SetFromCommunity(const Ref<CommunityMemberEntity>& member) {
    if (!member) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetFromCommunity_Entity_Null);
    SetBits(State::ReceiveCommunity);
    SetBasicData(member->userManifeset);
    // The card has already written to the club data, so the row must come after it for its own
    // figures to stand.
    community.Set(*member);
}

void UserItem::SetFromCommunity(const Ref<CommunityMemberStatistics>& statistics) {
    if (!statistics) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetFromCommunityStatistics_Entity_Null);
    SetBits(State::ReceiveCommunityStatistics);
    SetBasicData(statistics->manifest);
    community.Set(*statistics);
}

void UserItem::SetFromRaduv(const Ref<RaduvUserStatistics>& statistics, int32_t page, int32_t index) {
    if (!statistics) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetFromRaduv_Entity_Null);
    // A row without a card is refused before the bit is set, so it leaves the profile as it was.
    if (!statistics->user) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetFromRaduv_User_Null);
    SetBits(State::ReceiveRaduvStatistics);
    SetBasicData(statistics->user);
    raduv.Set(*statistics, page, index);
}

// The same order as for Raduv: both checks, the bit, the card, then the row with its place.
void UserItem::SetFromRadadudir(const Ref<RadadudirStatisticsEntity>& entity, int32_t page, int32_t index) {
    if (!entity) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetFromRadadudir_Null_Entity);
    if (!entity->ranker) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetFromRadadudir_Null_Ranker);
    SetBits(State::ReceiveRadadudirStatistics);
    SetBasicData(entity->ranker);
    radadudir.Set(*entity, page, index);
}

// The state, outfit and deck cells stay as they are in the target, and so does its id.
void UserItem::PasteFromUserItem(const UserItem& item) {
    nickname = item.nickname;
    comment = item.comment;
    ranking.Set(item.ranking);
    raduv.Set(item.raduv);
    radadudir.Set(item.radadudir);
    community.Set(item.community);
}

DateTime UserItem::LastSeenAt() const {
    const std::optional<Platform::Chat::Member> member =
        Community::Chat::ChatBridge::ChatBridgeHelper::GetMember(userId);
    // A user unknown to the chat and one without a recorded time both give MinValue, which
    // LastSeenText shows as long ago. MaxValue is its mark for online.
    if (!member) return DateTime::MinValue;
    if (member->status == Platform::Chat::ConnectionStatus::Online) return DateTime::MaxValue;
    if (member->lastSeenAt == 0) return DateTime::MinValue;
    return Extension::TimeExtension::MsToDateTime(member->lastSeenAt);
}

void UserItem::AddMyCommunityActPoint(Domain::Type::CommunityPointType type, int32_t value) {
    const Ref<UserItem> mine = GetMyData();
    if (!mine) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_AddMyCommunityActPoint_MyItem);
    // Points count only for a member; an applicant or a player in no club earns none.
    if (!mine->community.IsJoined()) return;
    // The member's own points are added first and stay added when the club record turns out to be
    // missing.
    mine->community.AddActPoint(type, value);
    const Ref<CommunityItem> club = CommunityItem::MyData();
    if (!club) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_AddMyCommunityActPoint_Community);
    club->AddActPoint(type, value);
    // By now both the member and the club hold the new points.
    club->CountTowardActKing(mine, type);
}

std::string UserItem::LastSeenText(DateTime lastSeenAt) {
    if (lastSeenAt == DateTime::MaxValue) return Locale::Get(LocaleCode::FAMILY_MEMBER_TIME_1, "접속중");
    const TimeSpan ago = Core::NetTime::Time() - lastSeenAt;
    // Fractions are cut off, but never below 1: 30 seconds read as 1 minute and 47 hours as 1 day.
    // A time slightly ahead of the game clock also reads as 1 minute.
    const auto atLeastOne = [](double units) { return std::max<int64_t>(1, static_cast<int64_t>(units)); };
    if (ago.TotalMinutes() < 60) {
        return Format(Locale::Get(LocaleCode::FAMILY_MEMBER_TIME_2, "{0}분 전"), atLeastOne(ago.TotalMinutes()));
    }
    if (ago.TotalHours() < 24) {
        return Format(Locale::Get(LocaleCode::FAMILY_MEMBER_TIME_3, "{0}시간 전"), atLeastOne(ago.TotalHours()));
    }
    if (ago.TotalDays() < 7) {
        return Format(Locale::Get(LocaleCode::FAMILY_MEMBER_TIME_4, "{0}일 전"), atLeastOne(ago.TotalDays()));
    }
    return Locale::Get(LocaleCode::FAMILY_MEMBER_TIME_5, "오래 전");
}

void UserItem::SetMyRankingGrade(int32_t currentGrade, int32_t currentPoint, int32_t addPoint) {
    const Ref<UserItem> mine = GetMyData();
    if (!mine) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetGradeMyRanking_MyItem);
    // The three-argument form works out the grade after a match from the points to add, where the
    // card's form sets given values.
    mine->ranking.SetGrade(currentGrade, currentPoint, addPoint);
}

void UserItem::SetMyRankingBest(double bestRank) {
    const Ref<UserItem> mine = GetMyData();
    if (!mine) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetMyBestRank_MyItem);
    mine->ranking.SetBestRank(bestRank);
}

void UserItem::SetMyRankingBestStreakWin(int32_t streakWin) {
    const Ref<UserItem> mine = GetMyData();
    if (!mine) return ClientErrorLogHandler::OnErrorLog(Error::UserItem_SetMyBestRank_MyItem);
    mine->ranking.SetBestStreakWin(streakWin);
}

Ref<CellItem> UserItem::CheckCreateCellItem(const Ref<CellEntity>& entity, int64_t code) {
    return entity ? MakeRef<CellItem>(entity) : CreateCellItem(code);
}

Ref<CellItem> UserItem::CreateCellItem(int64_t code) {
    const auto cell = MakeRef<CellEntity>();
    // The code may be the lowest 64-bit value when no default is configured, so it need not name
    // an existing cell.
    cell->cellId = code;
    cell->count = 0;
    cell->level = 1;
    cell->objectId = -1;
    return MakeRef<CellItem>(cell);
}

// The only place that adds a profile. Going through it keeps one object per id; a second object
// would miss the updates that later replies make.
Ref<UserItem> UserItem::Service::Store(int64_t userId) {
    if (Ref<UserItem> found = ContentsMapBase::GetData(userId)) return found;
    const auto created = MakeRef<UserItem>(userId);
    BaseData().Set(userId, created);
    return created;
}

void UserItem::Service::GetUserDetail(int64_t objectId, APICallback callback) {
    Core::ExceptHandler::ClearHandledApiCodes();
    Api::Http::Account::GetUserDetail(objectId, [objectId, callback](Ref<HttpClient::Handler> handle,
                                                                     Ref<UserDetailEntity> detail) {
        // The reply can arrive after the content has closed, so this is tested before the
        // singleton is used.
        if (!IsOpened() || !handle->IsSucceed()) return callback(false);
        Singleton().Store(objectId)->SetFromUserDetail(detail);
        // A successful reply without a detail also reports true. SetFromUserDetail has then only
        // logged it and left the bit unset, so the next GetData asks again.
        callback(true);
    });
}

void UserItem::Service::GetCommunityStatistics(int64_t objectId, APICallback callback) {
    Core::ExceptHandler::ClearHandledApiCodes();
    // The call takes a list of users, so the one id is wrapped and only the first row is read.
    Api::Http::Community::GetMembersStatistics(
        List<int64_t>{objectId}, [objectId, callback](Ref<HttpClient::Handler> handle,
                                                      Ref<List<Ref<CommunityMemberStatistics>>> rows) {
            if (!IsOpened() || !handle->IsSucceed()) return callback(false);
            // An empty answer leaves the bit unset, so the figures count as missing the next time.
            if (rows && !rows->IsEmpty()) Singleton().Store(objectId)->SetFromCommunity((*rows)[0]);
            callback(true);
        });
}

void UserItem::Service::OpenSingleton() {
    InitContents();
    // The source looks the player up each time it is called, so it can be set before the login and
    // gives no player until then.
    View::WebLinker::SetPlayerSource([]() -> std::optional<View::WebLinker::Player> {
        const Ref<UserItem> me = IsOpened() ? GetMyData() : nullptr;
        if (!me) return std::nullopt;
        return View::WebLinker::Player{.userId = me->UserID(), .nickname = me->NickName()};
    });
    GlobalEventManager::Regist(Category::Rank, Core::GlobalEvents::RankType::SeasonOff,
                               {this, &Service::OnRankSeasonOff});
    GlobalEventManager::Regist(Category::Radadudir, Core::GlobalEvents::RadadudirType::SeasonOff,
                               {this, &Service::OnRadadudirSeasonOff});
}

void UserItem::Service::CloseSingleton() {
    // Removed before the profiles go, so that the linker no longer asks a closing service.
    View::WebLinker::SetPlayerSource(nullptr);
    // The same object and method pairs as in OpenSingleton, so that no season event reaches the
    // service after it has closed.
    GlobalEventManager::Unregist(Category::Rank, Core::GlobalEvents::RankType::SeasonOff,
                                 {this, &Service::OnRankSeasonOff});
    GlobalEventManager::Unregist(Category::Radadudir, Core::GlobalEvents::RadadudirType::SeasonOff,
                                 {this, &Service::OnRadadudirSeasonOff});
    // The own profile is held both here and in the map, so both references have to be dropped.
    myItem = nullptr;
    Dispose();
}

void UserItem::Service::OnRankSeasonOff(const Core::EventValues&) {
    if (!myItem) return;
    myItem->ranking.Clear(); // the best values stay
    // With a state of 7 this leaves 1, so the next GetData for the detail fetches it again. Other
    // users' profiles keep their standing.
    myItem->SetDirty(State::ReceiveUserDetail | State::ReceiveRankStatistics);
}

void UserItem::Service::OnRadadudirSeasonOff(const Core::EventValues&) {
    if (!myItem) return;
    // Only the concert entry is reset; the ranked standing and the user detail stay valid.
    myItem->radadudir.Clear();
    myItem->SetDirty(State::ReceiveRadadudirStatistics);
}

}
