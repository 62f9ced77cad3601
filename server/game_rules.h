#pragma once

#include <array>
#include <filesystem>
#include <limits>
#include <memory>

#include "content/domain/asset/buff_data.h"
#include "content/domain/asset/clothes_data.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/asset/shop_data.h"
#include "content/domain/asset/mission_data.h"
#include "runtime/ordered_map.h"
#include "server/word_filter.h"

namespace Program::Server {

/// The rules that the stand-in keeps to, from the same content as the client's: the common configuration that ships
/// with the game, and the downloadable sheets. A key or sheet that the content lacks keeps its default here.
struct CellRules;
struct ClubRules;
struct RankRules;
struct SeasonRules;

struct GameRules {
    int32_t minNicknameLength = 2;
    int32_t maxNicknameLength = 10;
    int32_t maxCommentLength = 45;
    /// Cash.
    int32_t nicknameChangePrice = 100;
    /// The words that names and greetings may not hold.
    std::shared_ptr<const WordFilter> badWords = std::make_shared<WordFilter>();

    /// What a new account starts with.
    int32_t initCash = 100;
    int32_t initGold = 1000;
    int32_t initTicket = 10;
    /// The cash that the welcome mail gives.
    int32_t welcomeGift = 20;

    int32_t maxTicket = 10;
    int32_t ticketPeriodSeconds = 600;
    int32_t maxRankTicket = 10;
    int32_t rankTicketPeriodSeconds = 600;

    /// The gold of a cleared stage, by difficulty, the cash of a second chance and the item that comes with it.
    int32_t easyClearGold = 0;
    int32_t normalClearGold = 0;
    int32_t hardClearGold = 0;
    int32_t stageContinuePrice = 0;
    int32_t stageContinueReward = 0;
    /// The second chances of one play, as many as the continue panel offers: none where the configuration is silent.
    int32_t stageContinueCount = 0;
    /// The story stages, which the stage calls judge by.
    std::shared_ptr<const class StageBook> stages;
    /// The days of the daily missions and the attendance start at midnight of this offset from UTC.
    int64_t utcOffsetMs = 0;
    /// Box slots, and the cash of each started stretch of so many minutes of a box opened at once (0: free).
    int32_t boxSlots = 4;
    int32_t boxCashPerMinutes = 0;

    /// The item sheet, by code.
    OrderedMap<int64_t, Ref<Model::Domain::Asset::ItemData>> items;
    /// None, or empty, where the content has no cell sheets.
    std::shared_ptr<const CellRules> cells;
    /// The ranked seasons, their balances and rewards; none, or empty, where the content has no ranked sheets.
    std::shared_ptr<const RankRules> ranks;
    /// Wins in a row from which a win earns the bonus, and the bonus; "not set" where the configuration lacks them.
    int32_t rankStreakWinCondition = std::numeric_limits<int32_t>::min();
    int32_t rankStreakWinBonus = std::numeric_limits<int32_t>::min();
    /// The grade that a season's top grade carries into the next season.
    int32_t rankTopGradeInit = 0;
    /// The streaming and concert sheets; none, or empty, where the content has none.
    std::shared_ptr<const SeasonRules> seasons;
    /// A streaming play's points: one for so much score, and the extra points of each difficulty.
    int32_t raduvPointPerScore = 10000;
    int32_t raduvEasyBonus = 1;
    int32_t raduvNormalBonus = 2;
    int32_t raduvHardBonus = 3;
    /// The deepest final place told as a number in the streaming fan ranking and in the concert ranking; beyond it,
    /// a share of the entrants.
    int32_t raduvFanTopCondition = 1000;
    int32_t radadudirTopCondition = 1000;
    /// The longest page that the game asks of a board: the largest of the configured page sizes of the ranked, club,
    /// cell trend, streaming and concert boards, 50 at least.
    int32_t boardPageRows = 50;
    /// The rewards for so many accepted invitations.
    List<Ref<Model::Domain::Asset::InviteData>> inviteRewards;
    /// The clothes sheet, by code.
    OrderedMap<int64_t, Ref<Model::Domain::Asset::ClothesData>> clothes;
    /// The buff kinds that clothes grant, by code.
    OrderedMap<int64_t, Ref<Model::Domain::Asset::BuffData>> buffs;
    /// The clothes that every player owns from the start: hair, top, bottoms and one-piece; -1 where none is set.
    std::array<int64_t, 4> defaultClothes{-1, -1, -1, -1};
    /// The shop's goods for the game's currencies, and its fashion mall.
    OrderedMap<int64_t, Ref<Model::Domain::Asset::ShopItemData>> shopItems;
    OrderedMap<int64_t, Ref<Model::Domain::Asset::ShopClothesData>> shopClothes;
    /// The daily shop's slots: each one's price.
    List<Ref<Model::Domain::Asset::DailyItemData>> dailySlots;
    /// The hours after a free daily slot was taken before a free slot may be taken again, whatever day it is.
    int32_t dailyFreeCoolHours = 24;

    /// The box sheet, by code.
    OrderedMap<int64_t, Ref<Model::Domain::Asset::ParcelBoxData>> boxes;
    /// The attendance boards, in sheet order.
    List<Ref<Model::Domain::Asset::AttendanceData>> attendanceBoards;
    /// The clubs' limits, points and sheets; none where the content was not read (see ClubRules::Of).
    std::shared_ptr<const ClubRules> clubs;
    /// The mission sheet, in its order.
    List<Ref<Model::Domain::Asset::AchieveMissionData>> missions;

    /// From the content tree. Without one, the defaults and no sheets.
    static GameRules Read(const std::filesystem::path& contentFolder);

    /// None for an unknown code.
    Ref<Model::Domain::Asset::ItemData> Item(int64_t code) const { return items.GetOrDefault(code); }
    Ref<Model::Domain::Asset::ParcelBoxData> Box(int64_t code) const { return boxes.GetOrDefault(code); }
    Ref<Model::Domain::Asset::AchieveMissionData> Mission(int64_t code) const;
    /// The day of the game's calendar that the moment falls on.
    int64_t Day(int64_t nowMs) const;
    /// The first item of the sheet of that type; none when it has none.
    Ref<Model::Domain::Asset::ItemData> FirstOf(Model::Domain::Type::ItemType type) const;
};

}
