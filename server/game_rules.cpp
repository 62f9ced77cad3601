/*
 * Builds one GameRules value from a content folder, then answers small lookups on it. Read starts
 * from the defaults in the struct, lets the common configuration overwrite single numbers, and
 * then fills the maps and lists from the sheets. The configuration rows are also passed on to the
 * club and ranked rules, so they are read before both. A configuration file or sheet that fails to
 * load costs only its own values, because the helpers here turn the failure into an empty list.
 * The lookups rely on Read having dropped null rows from the items and missions.
 */
#include "server/game_rules.h"

#include <algorithm>

#include "content/domain/asset/config_data.h"
#include "content/domain/code/config_code.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/file.h"
#include "server/cell_rules.h"
#include "server/community/club_rules.h"
#include "server/content_sheets.h"
#include "server/stage_book.h"
#include "server/ranked.h"
#include "server/season_rules.h"

namespace Program::Server {

namespace {

using namespace Model::Domain::Asset;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
namespace fs = std::filesystem;

/// The rows it read, for the rules that pick their own keys.
List<Ref<GameConfigData>> ReadConfig(const fs::path& contentFolder, GameRules& rules) {
    const fs::path file = contentFolder / "builtin/Data/Config.Comm.json";
    const std::optional<std::string> text = File::TryReadAll(file);
    // A missing or unreadable file gives no rows and no warning here, unlike text that is not
    // valid configuration, which is logged below.
    if (!text) return {};
    // Pairs each code with the member it fills, so that one loop can serve them all. A further
    // int32_t setting needs only a line here and its default in the struct.
    const std::pair<int64_t, int32_t GameRules::*> keys[] = {
        {ConfigCode::MIN_NICKNAME_LENGTH, &GameRules::minNicknameLength},
        {ConfigCode::MAX_NICKNAME_LENGTH, &GameRules::maxNicknameLength},
        {ConfigCode::MAX_COMMENT_LENGTH, &GameRules::maxCommentLength},
        {ConfigCode::NICKNAME_CHANGE_JEWEL_PRICE, &GameRules::nicknameChangePrice},
        {ConfigCode::INIT_DIAMOND, &GameRules::initCash},
        {ConfigCode::INIT_GOLD, &GameRules::initGold},
        {ConfigCode::INIT_TICKET, &GameRules::initTicket},
        {ConfigCode::WELCOME_GIFT_QUANTITY, &GameRules::welcomeGift},
        {ConfigCode::MAX_TICKET_CHARGE, &GameRules::maxTicket},
        {ConfigCode::TICKET_CHARGE_PERIOD_IN_SECONDS, &GameRules::ticketPeriodSeconds},
        {ConfigCode::MAX_RANK_TICKET_CHARGE, &GameRules::maxRankTicket},
        {ConfigCode::RANK_TICKET_CHARGE_PERIOD_IN_SECONDS, &GameRules::rankTicketPeriodSeconds},
        {ConfigCode::STAGE_EASY_CLEAR_GOLD_REWARD, &GameRules::easyClearGold},
        {ConfigCode::STAGE_NORMAL_CLEAR_GOLD_REWARD, &GameRules::normalClearGold},
        {ConfigCode::STAGE_HARD_CLEAR_GOLD_REWARD, &GameRules::hardClearGold},
        {ConfigCode::STAGE_CONTINUE_JEWEL_PRICE, &GameRules::stageContinuePrice},
        {ConfigCode::STAGE_CONTINUE_REWARD, &GameRules::stageContinueReward},
        {ConfigCode::STAGE_CONTINUE_COUNT, &GameRules::stageContinueCount},
        {ConfigCode::RANK_MODE_STREAK_WIN_BOOST, &GameRules::rankStreakWinCondition},
        {ConfigCode::RANK_MODE_STREAK_WIN_BOOST_POINT, &GameRules::rankStreakWinBonus},
        {ConfigCode::RANK_MODE_TOP_GRADE_INIT, &GameRules::rankTopGradeInit},
        {ConfigCode::MAX_PARCEL_BOX_COUNT, &GameRules::boxSlots},
        {ConfigCode::IMMEDIATELY_BOX_OPEN_CASH_PER_MINUTES, &GameRules::boxCashPerMinutes},
        {ConfigCode::DAILY_FREE_ITEM_COOL_TIME, &GameRules::dailyFreeCoolHours},
        {ConfigCode::RADUV_POINT_PER_SCORE, &GameRules::raduvPointPerScore},
        {ConfigCode::RADUV_EASY_ADDITIONAL_SCORE, &GameRules::raduvEasyBonus},
        {ConfigCode::RADUV_NORMAL_ADDITIONAL_SCORE, &GameRules::raduvNormalBonus},
        {ConfigCode::RADUV_HARD_ADDITIONAL_SCORE, &GameRules::raduvHardBonus},
        {ConfigCode::RADUV_RANK_FAN_TOTAL_LIST_SIZE, &GameRules::raduvFanTopCondition},
        {ConfigCode::RADADUDIR_RANK_TOTAL_LIST_SIZE, &GameRules::radadudirTopCondition},
    };
    // The pages that the game asks of the boards.
    const int64_t pageSizes[] = {ConfigCode::RANK_LIST_SIZE, ConfigCode::CELL_TREND_LIST_SIZE,
                                 ConfigCode::RADUV_RANK_FAN_PAGE_LIST_SIZE, ConfigCode::RADUV_RANK_MUSIC_PAGE_LIST_SIZE,
                                 ConfigCode::RADADUDIR_RANK_PAGE_LIST_SIZE};
    // The order matters: the position here is the index into GameRules::defaultClothes, so both
    // must keep the same order and length.
    const int64_t defaultClothes[] = {ConfigCode::DEFAULT_CLOTHES_HAIR, ConfigCode::DEFAULT_CLOTHES_TOP,
                                      ConfigCode::DEFAULT_CLOTHES_BOTTOMS, ConfigCode::DEFAULT_CLOTHES_ONEPIECE};
    List<Ref<GameConfigData>> rows;
    try {
        // Parsing and conversion finish before the first rule is changed, so malformed text leaves
        // the defaults whole rather than half replaced.
        rows = Json::Parse(*text).As<List<Ref<GameConfigData>>>();
        for (const Ref<GameConfigData>& row : rows) {
            // A row without an integer value is passed over and leaves its default, yet it stays
            // in the returned rows.
            if (!row || !row->integerValue) continue;
            // Set apart from the table because utcOffsetMs is an int64_t, while the table points
            // to int32_t members.
            if (row->code == ConfigCode::TIME_UTC_OFFSET_MS) rules.utcOffsetMs = *row->integerValue;
            for (const auto& [code, field] : keys) {
                // Nothing stops at the first match, so when a code appears twice the later row
                // wins.
                if (row->code == code) rules.*field = *row->integerValue;
            }
            if (std::ranges::find(pageSizes, row->code) != std::end(pageSizes)) {
                // Keeps the maximum instead of the last value, starting from the default of 50:
                // sizes of 20, 100 and 30 give 100, while 20 and 30 leave 50.
                rules.boardPageRows = std::max(rules.boardPageRows, *row->integerValue);
            }
            for (size_t part = 0; part < std::size(defaultClothes); ++part) {
                if (row->code == defaultClothes[part]) rules.defaultClothes[part] = *row->integerValue;
            }
        }
    } catch (const JsonException& error) {
        Log::Warning(Format("STAND-IN: {0} is no configuration, so the default limits hold: {1}", file.string(),
                            error));
        // The club and ranked rules receive these rows too, so they must also see none.
        rows.Clear();
    }
    return rows;
}

/// A sheet that the content lists but that cannot be read is left out, so the defaults hold.
template <class Row>
List<Ref<Row>> ReadSheet(const fs::path& contentFolder, std::string_view name) {
    try {
        return ContentSheets::Rows<Row>(contentFolder, name);
    } catch (const std::exception& error) {
        Log::Warning(Format("STAND-IN: the sheet {0} cannot be read, so it is left out: {1}", name, error.what()));
        return {};
    }
}

// Fills a map keyed by each row's own code. The name goes to ReadSheet just as given, and a
// repeated code is not checked for, unlike in the box and ranked balance loops of Read.
template <class Row>
void ReadSheetByCode(const fs::path& contentFolder, const std::string& lowerName, OrderedMap<int64_t, Ref<Row>>& rows) {
    for (const Ref<Row>& row : ReadSheet<Row>(contentFolder, lowerName)) {
        if (row) rows.Set(row->code, row);
    }
}

}

// Walks the map in its iteration order, so the cost grows with the sheet. Items are used without a
// null check, which holds because Read stores only non-null rows.
Ref<ItemData> GameRules::FirstOf(Model::Domain::Type::ItemType type) const {
    for (const auto& [code, item] : items) {
        if (item->type == type) return item;
    }
    return nullptr;
}

// A linear search, since missions are kept as a list to preserve their order; with a repeated code
// the earliest row is returned.
Ref<AchieveMissionData> GameRules::Mission(int64_t code) const {
    for (const Ref<AchieveMissionData>& mission : missions) {
        if (mission->code == code) return mission;
    }
    return nullptr;
}

// Shifts the moment by the configured offset, then divides rounding down. With an offset of 9
// hours (32400000), 54000000 becomes 86400000, which is day 1.
int64_t GameRules::Day(int64_t nowMs) const {
    constexpr int64_t DayMs = 24LL * 60 * 60 * 1000;
    const int64_t local = nowMs + utcOffsetMs;
    // Integer division rounds toward zero, which would put the last day before the epoch into day
    // 0. For local = -1 the adjusted sum is -86400000, giving day -1.
    return local >= 0 ? local / DayMs : (local - DayMs + 1) / DayMs;
}

GameRules GameRules::Read(const fs::path& contentFolder) {
    GameRules rules;
    rules.cells = CellRules::Read(contentFolder);
    rules.stages = StageBook::Read(contentFolder);
    // Cells and stages are already set by now, even for an empty path. The clubs, ranks and
    // seasons pointers stay null on this return, so callers must allow for that.
    if (contentFolder.empty()) return rules;
    const List<Ref<GameConfigData>> config = ReadConfig(contentFolder, rules);
    rules.clubs = ClubRules::Read(contentFolder, config);
    for (const Ref<ItemData>& row : ReadSheet<ItemData>(contentFolder, "ItemData")) {
        if (row) rules.items.Set(row->code, row);
    }
    rules.inviteRewards = ReadSheet<InviteData>(contentFolder, "InviteData");
    ReadSheetByCode(contentFolder, "ClothesData", rules.clothes);
    ReadSheetByCode(contentFolder, "BuffData", rules.buffs);
    // Replaces the default filter with one built from the sheet; an unreadable sheet gives a
    // filter built from no rows, so the pointer is never null.
    rules.badWords = std::make_shared<WordFilter>(ReadSheet<BadWordData>(contentFolder, "BadWordData"));
    for (const Ref<DailyItemData>& row : ReadSheet<DailyItemData>(contentFolder, "DailyItemData")) {
        if (row) rules.dailySlots.Add(row);
    }
    ReadSheetByCode(contentFolder, "ShopItemData", rules.shopItems);
    ReadSheetByCode(contentFolder, "ShopClothesData", rules.shopClothes);
    // Filled through a non-const pointer first, because GameRules holds it as const and it can't
    // be changed through there afterwards.
    const auto ranks = std::make_shared<RankRules>();
    ranks->seasons = ReadSheet<RankModeData>(contentFolder, "RankModeData");
    for (const Ref<RankModeBalanceData>& row : ReadSheet<RankModeBalanceData>(contentFolder, "RankModeBalanceData")) {
        // The first row of a code wins, and later ones are ignored.
        if (row && !ranks->balances.ContainsKey(row->code)) ranks->balances.Set(row->code, row);
    }
    ranks->placeRewards = ReadSheet<RankModeRewardData>(contentFolder, "RankModeRewardData");
    ranks->gradeRewards = ReadSheet<RankModeGradeRewardData>(contentFolder, "RankModeGradeRewardData");
    ranks->ReadCharts(contentFolder);
    ranks->ReadScoreRules(config);
    rules.ranks = ranks;
    rules.seasons = SeasonRules::Read(contentFolder);
    for (const Ref<ParcelBoxData>& row : ReadSheet<ParcelBoxData>(contentFolder, "ParcelBoxData")) {
        if (row && !rules.boxes.ContainsKey(row->code)) rules.boxes.Set(row->code, row);
    }
    for (const Ref<AttendanceData>& row : ReadSheet<AttendanceData>(contentFolder, "AttendanceData")) {
        if (row) rules.attendanceBoards.Add(row);
    }
    for (const Ref<AchieveMissionData>& row : ReadSheet<AchieveMissionData>(contentFolder, "AchieveMissionData")) {
        // Sheet order is kept and null rows are dropped, which Mission needs as it reads each code
        // unchecked.
        if (row) rules.missions.Add(row);
    }
    return rules;
}

}
