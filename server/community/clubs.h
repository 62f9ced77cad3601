#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/domain/entity/community_entities.h"
#include "content/domain/entity/reward_entities.h"
#include "content/domain/type/community_types.h"
#include "runtime/list.h"
#include "runtime/ordered_map.h"

namespace Program::Server {

class Database;
struct GameRules;

/// The clubs: their records, their members and applicants, and what each grade may do. Every refusal happens before
/// anything changes. Joining, leaving, expelling and the changes of grade keep the club's chat channel in step and post
/// its alerts there.
namespace Clubs {

namespace Entity = Model::Domain::Entity;
using Grade = Model::Domain::Type::CommunityMemberGrade;
using Tendency = Model::Domain::Type::CommunityTendencyType;
using OpenType = Model::Domain::Type::CommunityOpenType;
using Changes = List<Ref<Entity::ItemTransactionEntity>>;

void CreateTables(Database& database);
/// The form in which club names are told apart: a player's name form (Players::NameForm) of the name without its
/// variation selectors, so that a look-alike, or the name with a selector added, is the same name.
std::string NameForm(std::string_view name);
/// Adds the column of the names' forms to an older store, filled. Each store is opened with it.
void AddNameForms(Database& database);

struct Filter {
    int32_t minMembers = 0;
    /// 0: no upper bound, as a filter that was left alone sends.
    int32_t maxMembers = 0;
    int32_t minPoints = 0;
    int32_t maxPoints = 0;
    /// None, or a list holding `Anithing`, for any.
    std::optional<List<OpenType>> openTypes;
    std::optional<List<Tendency>> tendencies;
};

struct Query {
    int32_t offset = 0;
    int32_t display = 0;
    /// Part of the name, without regard to case; empty for the recommended clubs.
    std::string keyword;
    std::optional<Filter> filter;
    /// Who searches: the recommended clubs leave out those that the player left lately, which would not take them.
    int64_t player = 0;
};

/// The recommended clubs are those with room left that the player has not left lately, the liveliest first; a
/// keyword or a filter searches every club.
List<Ref<Entity::CommunityEntity>> Search(Database& database, const GameRules& rules, int64_t nowMs,
                                          const Query& query);

struct NewClub {
    std::string name;
    std::string desc;
    int32_t badgeId = 0;
    Tendency tendency{};
    OpenType openType{};
};

/// The player becomes its master, and pays its gold, which `changes` records. A waiting application is dropped.
Ref<Entity::CommunityEntity> Create(Database& database, const GameRules& rules, int64_t player, int64_t nowMs,
                                    const NewClub& club, Changes& changes);
/// The new member's chat token; the empty text for an application to a private club. A club takes no more waiting
/// applications than it has places for members, and refuses the next as it refuses a member beyond them.
std::string Join(Database& database, const GameRules& rules, int64_t player, int64_t community, int64_t nowMs);
void Approve(Database& database, const GameRules& rules, int64_t player, int64_t applicant, int64_t nowMs);
/// Rejects an applicant, or expels a member.
void Ban(Database& database, const GameRules& rules, int64_t player, int64_t target, int64_t nowMs);
/// Also takes back an application. A master who leaves hands the club on; the last member closes it.
void Leave(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
void Edit(Database& database, const GameRules& rules, int64_t player, int32_t badgeId, const std::string& desc,
          Tendency tendency, OpenType openType);
void Promote(Database& database, int64_t player, int64_t target, int64_t nowMs);
/// The member who became master when the master stepped down, else 0.
int64_t Demote(Database& database, int64_t player, int64_t target, int64_t nowMs);

/// Each refuses NOT_EXISTS_COMMUNITY_GROUP for a club that is not there.
Ref<Entity::CommunityEntity> Group(Database& database, const GameRules& rules, int64_t community, int64_t nowMs);
List<Ref<Entity::CommunityMemberEntity>> Members(Database& database, int64_t community, int32_t offset,
                                                 int32_t display);
/// The player's membership, also without a club; it carries a fresh chat token while the player is a member.
Ref<Entity::CommunityMemberEntity> MyUser(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);

/// The player's club and grade; none while the player is in none, `Pending` for an applicant.
struct Membership {
    int64_t community = 0;
    Grade grade = Grade::None;
    int64_t joinedAt = 0;
};
std::optional<Membership> MembershipOf(Database& database, int64_t player);
/// The club of a member (not of an applicant); NOT_JOINED_COMMUNITY otherwise.
Membership MemberOrRefuse(Database& database, int64_t player);
bool IsOperator(Grade grade);

/// Puts the player's club and grade on the card.
void FillCard(Database& database, int64_t player, Entity::UserManifestEntity& card);

}

}
