#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "content/domain/asset/community_data.h"
#include "runtime/list.h"

namespace Program::Model::Domain::Asset {
struct GameConfigData;
}

namespace Program::Server {

struct GameRules;

/// What the clubs keep to: the limits and points of the common configuration, and the support-box and rank-reward
/// sheets. A key that the configuration lacks keeps the default here.
struct ClubRules {
    int32_t minNameLength = 2;
    int32_t maxNameLength = 12;
    int32_t maxDescLength = 60;
    int32_t maxNoticeLength = 100;
    int32_t maxChatLength = 100;
    int32_t createGoldPrice = 1000;
    int32_t maxMembers = 30;
    /// The largest page that a search or a list answers.
    int32_t searchListSize = 20;
    /// So many leaves within the period keep a player out of every club for the restriction's hours; a club that
    /// was left takes its leaver back after the period, one that expelled takes them back after the ban's hours.
    int32_t leaveLimitCount = 3;
    int32_t leaveLimitPeriodHours = 24;
    int32_t leaveRestrictHours = 24;
    int32_t banRestrictHours = 72;
    int32_t joinRequestExpiryHours = 72;
    /// A member's points of each kind in one season stop at these.
    int32_t gamingPointLimit = 3000;
    int32_t sharingPointLimit = 3000;
    int32_t societyPointLimit = 3000;
    int32_t pointStageClear = 5;
    int32_t pointRankWin = 10;
    int32_t pointRaduvClear = 5;
    int32_t pointRadadudirClear = 5;
    int32_t pointRequestTicket = 10;
    int32_t pointHelpTicket = 10;
    int32_t pointLike = 2;
    int32_t pointShareCoordi = 10;
    int32_t pointSendMessage = 1;
    /// Minutes between two requests for tickets, and between two helps of one member, as the client counts them.
    int32_t requestTicketCoolMinutes = 10;
    int32_t helpTicketCoolMinutes = 1;
    /// Tickets that a request gives for each gauge step, and the gold that a help earns.
    int32_t takeTicketQuantity = 1;
    int32_t helpTicketGold = 50;
    int32_t helpGaugeStep = 1;
    int32_t maxGauge = 5;
    /// The seconds within which the game counts a member's quick lines, five of which lock its send for a while.
    int32_t chatQuickLineSeconds = 10;
    /// 0 Sunday to 6 Saturday: the weekday at whose midnight a club season turns.
    int32_t resetWeekday = 4;

    /// The codes of the badge sheet, which a club wears one of; empty where the content tree has no such sheet, and
    /// then no badge is checked.
    List<int64_t> badges;
    /// By level, ascending.
    List<Ref<Model::Domain::Asset::CommunityActRewardData>> boxLevels;
    /// In sheet order: bands of ranks, best first.
    List<Ref<Model::Domain::Asset::CommunityRankRewardData>> rankRewards;

    static std::shared_ptr<const ClubRules> Read(const std::filesystem::path& contentFolder,
                                                 const List<Ref<Model::Domain::Asset::GameConfigData>>& config);
    /// The rules' clubs, or the defaults where they were not read.
    static const ClubRules& Of(const GameRules& rules);

    /// Whether a club may wear the badge of that code.
    bool IsBadge(int64_t code) const { return badges.IsEmpty() || badges.Contains(code); }
    /// The support-box level that so many points reach; 0 below the first.
    int32_t BoxLevel(int64_t points) const;
    Ref<Model::Domain::Asset::CommunityActRewardData> Box(int32_t level) const;
    Ref<Model::Domain::Asset::CommunityRankRewardData> RankReward(int64_t rank) const;
};

}
