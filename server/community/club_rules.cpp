/*
 * Loads the limits, point values and reward sheets that the clubs run by, and finds the support
 * box or rank reward that points or a place earn. Read starts from the struct's defaults, lays the
 * configuration's values over them, raises three of them to at least 1 and then adds the sheets.
 * Its result is a pointer to const, so the lookups work on rules that stay as they were read. Of
 * gives the defaults with empty sheets when no rules were read, and BoxLevel then answers 0.
 */
#include "server/community/club_rules.h"

#include <algorithm>

#include "content/domain/asset/config_data.h"
#include "content/domain/code/config_code.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/text/strings.h"
#include "server/content_sheets.h"
#include "server/game_rules.h"

namespace Program::Server {

namespace {

namespace ConfigCode = Model::Domain::Code::ConfigCode;
using Model::Domain::Asset::BadgeData;
using Model::Domain::Asset::CommunityActRewardData;
using Model::Domain::Asset::CommunityRankRewardData;
using Model::Domain::Asset::GameConfigData;

// Copies the rows of one sheet and drops the null ones, so that callers may dereference what they
// get. A std::exception while reading ends in a warning and not in a failed start: the list then
// holds what was added before it, which may be nothing.
template <class Row>
List<Ref<Row>> ReadSheet(const std::filesystem::path& contentFolder, std::string_view name) {
    List<Ref<Row>> rows;
    try {
        for (const Ref<Row>& row : ContentSheets::Rows<Row>(contentFolder, name)) {
            if (row) rows.Add(row);
        }
    } catch (const std::exception& error) {
        Log::Warning(
            Format("STAND-IN: the sheet {0} cannot be read, so the clubs go without it: {1}", name, error.what()));
    }
    return rows;
}

// Turns a weekday's name, in upper or lower case, into 0 for Sunday to 6 for Saturday, the
// numbering of resetWeekday. "Thursday" gives 4.
int32_t Weekday(const std::string& name, int32_t fallback) {
    static const char* const Names[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    const std::string lower = ToLower(name);
    for (int32_t day = 0; day < 7; ++day) {
        if (lower == Names[day]) return day;
    }
    // An empty name keeps the fallback, while a name that matches none of the seven counts as
    // Sunday.
    return name.empty() ? fallback : 0;
}

}

std::shared_ptr<const ClubRules> ClubRules::Read(const std::filesystem::path& contentFolder,
                                                 const List<Ref<GameConfigData>>& config) {
    auto clubs = std::make_shared<ClubRules>();
    // Pairs a configuration code with the field it fills, through a pointer to member, so one loop
    // serves them all. A new integer setting needs its field in the struct and a line here.
    const std::pair<int64_t, int32_t ClubRules::*> keys[] = {
        {ConfigCode::MIN_COMMUNITY_NAME_LENGTH, &ClubRules::minNameLength},
        {ConfigCode::MAX_COMMUNITY_NAME_LENGTH, &ClubRules::maxNameLength},
        {ConfigCode::MAX_COMMUNITY_DESCRIPTION_LENGTH, &ClubRules::maxDescLength},
        {ConfigCode::MAX_COMMUNITY_NOTICE_LENGTH, &ClubRules::maxNoticeLength},
        {ConfigCode::MAX_CHAT_MESSAGE_LENGTH, &ClubRules::maxChatLength},
        {ConfigCode::COMMUNITY_CREATE_GOLD_PRICE, &ClubRules::createGoldPrice},
        {ConfigCode::COMMUNITY_MAX_MEMBER_COUNT, &ClubRules::maxMembers},
        {ConfigCode::COMMUNITY_SEARCH_LIST_SIZE, &ClubRules::searchListSize},
        {ConfigCode::COMMUNITY_LEAVE_LIMIT_COUNT, &ClubRules::leaveLimitCount},
        {ConfigCode::COMMUNITY_LEAVE_LIMIT_PERIOD_HOURS, &ClubRules::leaveLimitPeriodHours},
        {ConfigCode::COMMUNITY_LEAVE_LIMIT_JOIN_RESTRICT_HOURS, &ClubRules::leaveRestrictHours},
        {ConfigCode::COMMUNITY_BAN_JOIN_RESTRICT_HOURS, &ClubRules::banRestrictHours},
        {ConfigCode::COMMUNITY_JOIN_REQUEST_EXPIRED_PERIOD_IN_HOURS, &ClubRules::joinRequestExpiryHours},
        {ConfigCode::COMMUNITY_GAMING_POINT_LIMIT, &ClubRules::gamingPointLimit},
        {ConfigCode::COMMUNITY_SHARING_POINT_LIMIT, &ClubRules::sharingPointLimit},
        {ConfigCode::COMMUNITY_SOCIETY_POINT_LIMIT, &ClubRules::societyPointLimit},
        {ConfigCode::COMMUNITY_ACT_POINT_STAGE_CLEAR, &ClubRules::pointStageClear},
        {ConfigCode::COMMUNITY_ACT_POINT_RANK_MODE_WIN, &ClubRules::pointRankWin},
        {ConfigCode::COMMUNITY_ACT_POINT_RADUV_CLEAR, &ClubRules::pointRaduvClear},
        {ConfigCode::COMMUNITY_ACT_POINT_RADADUDIR_CLEAR, &ClubRules::pointRadadudirClear},
        {ConfigCode::COMMUNITY_ACT_POINT_REQUEST_TICKET, &ClubRules::pointRequestTicket},
        {ConfigCode::COMMUNITY_ACT_POINT_HELP_REQUEST_TICKET, &ClubRules::pointHelpTicket},
        {ConfigCode::COMMUNITY_ACT_POINT_LIKE, &ClubRules::pointLike},
        {ConfigCode::COMMUNITY_ACT_POINT_SHARE_COORDI, &ClubRules::pointShareCoordi},
        {ConfigCode::COMMUNITY_ACT_POINT_SEND_MESSAGE, &ClubRules::pointSendMessage},
        {ConfigCode::COMMUNITY_REQUEST_TICKET_COOL_TIME, &ClubRules::requestTicketCoolMinutes},
        {ConfigCode::COMMUNITY_HELP_TICKET_COOL_TIME, &ClubRules::helpTicketCoolMinutes},
        {ConfigCode::COMMUNITY_TAKE_TICKET_QUANTITY, &ClubRules::takeTicketQuantity},
        {ConfigCode::COMMUNITY_HELP_TICKET_REWARD, &ClubRules::helpTicketGold},
        {ConfigCode::COMMUNITY_HELP_TICKET_INCREASE_GAUGE, &ClubRules::helpGaugeStep},
        {ConfigCode::COMMUNITY_HELP_TICKET_MAX_GAUGE, &ClubRules::maxGauge},
        {ConfigCode::COMMUNITY_CHAT_DUPLICATION_CONDITION_TIME, &ClubRules::chatQuickLineSeconds},
    };
    // Rows are taken in order, so a later row with the same code overrides an earlier one. The
    // reset day is the one setting read from text; a row without an integer goes no further and
    // leaves its field alone.
    for (const Ref<GameConfigData>& row : config) {
        if (!row) continue;
        if (row->code == ConfigCode::COMMUNITY_RESET_DAY && row->stringValue) {
            clubs->resetWeekday = Weekday(*row->stringValue, clubs->resetWeekday);
        }
        if (!row->integerValue) continue;
        for (const auto& [code, field] : keys) {
            if (row->code == code) (*clubs).*field = *row->integerValue;
        }
    }
    // A page or a club of no one would make every list empty.
    clubs->searchListSize = std::max(clubs->searchListSize, 1);
    clubs->maxMembers = std::max(clubs->maxMembers, 1);
    // A window of 0 seconds or less is raised to 1 in the same way.
    clubs->chatQuickLineSeconds = std::max(clubs->chatQuickLineSeconds, 1);
    for (const Ref<BadgeData>& badge : ReadSheet<BadgeData>(contentFolder, "BadgeData")) clubs->badges.Add(badge->code);
    clubs->boxLevels = ReadSheet<CommunityActRewardData>(contentFolder, "CommunityActRewardData");
    // BoxLevel stops at the first box out of reach, so the boxes must stand in ascending order of
    // level, whatever order the sheet has.
    clubs->boxLevels.Sort([](const auto& a, const auto& b) { return a->level < b->level; });
    clubs->rankRewards = ReadSheet<CommunityRankRewardData>(contentFolder, "CommunityRankRewardData");
    return clubs;
}

// The defaults are built once, on the first call, and live until the program ends; a reference to
// the rules' own clubs lasts no longer than those rules hold them.
const ClubRules& ClubRules::Of(const GameRules& rules) {
    static const ClubRules defaults;
    return rules.clubs ? *rules.clubs : defaults;
}

// Climbs the boxes until one asks for more points than there are. With conditions of 100, 200 and
// 300 for levels 1 to 3, 250 points pass the first two and stop at the third, which gives 2. This
// relies on the conditions rising with the level.
int32_t ClubRules::BoxLevel(int64_t points) const {
    int32_t level = 0;
    for (const Ref<CommunityActRewardData>& box : boxLevels) {
        if (box->pointCondition > points) break;
        level = box->level;
    }
    return level;
}

// Callers test the result for null, as level 0 and an unread sheet have no box to find.
Ref<CommunityActRewardData> ClubRules::Box(int32_t level) const {
    return boxLevels.Find([level](const Ref<CommunityActRewardData>& box) { return box->level == level; });
}

// Both ends of a band belong to it: a band of 4 to 10 takes rank 4 and rank 10. Where bands
// overlap, the first in sheet order wins.
Ref<CommunityRankRewardData> ClubRules::RankReward(int64_t rank) const {
    return rankRewards.Find(
        [rank](const Ref<CommunityRankRewardData>& row) { return row->min <= rank && rank <= row->max; });
}

}
