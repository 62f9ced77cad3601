/*
 * Fills the bot's flow with six long scripts that take a new account through the shop, cells,
 * mail, dress room, stages, ranked play and clubs. A script is a list of routine names, put
 * together from shared blocks by joining and repeating lists. SetFlowOf then empties the flow,
 * looks up each name in a table of member functions and adds the task that the function returns.
 * The order of the names is the order in which the tasks are added, so the sign-up block, with
 * asset loading and login, has to stay in front.
 */
#include <map>

#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

namespace {

using Factory = Task (StressBot::*)();

/// Every routine, by the name that the flows list it by.
const std::map<std::string, Factory, std::less<>>& Factories() {
    // Built at the first call and kept. The lists below must spell a name exactly as its key here,
    // since the lookup knows no other match; a new routine needs an entry before a flow can list
    // it.
    static const std::map<std::string, Factory, std::less<>> factories = {
        {"AssetLoad", &StressBot::AssetLoad},
        {"LoadCellSmallImagse", &StressBot::LoadCellSmallImagse},
        {"AccountCreate", &StressBot::AccountCreate},
        {"AccountLogin", &StressBot::AccountLogin},
        {"AccountSetTutorialStep", &StressBot::AccountSetTutorialStep},
        {"AccountSetComment", &StressBot::AccountSetComment},
        {"AccountChangeNickname", &StressBot::AccountChangeNickname},
        {"AttendanceGetBoard", &StressBot::AttendanceGetBoard},
        {"AttendanceAttend", &StressBot::AttendanceAttend},
        {"StoreRefreshInfo", &StressBot::StoreRefreshInfo},
        {"StorePurchaseCurrency", &StressBot::StorePurchaseCurrency},
        {"StorePurchaseCellPack", &StressBot::StorePurchaseCellPack},
        {"CellDeckUse", &StressBot::CellDeckUse},
        {"CellDeckEquip", &StressBot::CellDeckEquip},
        {"CellDeckUpgrade", &StressBot::CellDeckUpgrade},
        {"DressroomUse", &StressBot::DressroomUse},
        {"DressroomSetTitle", &StressBot::DressroomSetTitle},
        {"DressroomEquip", &StressBot::DressroomEquip},
        {"MessengerGetMessages", &StressBot::MessengerGetMessages},
        {"MessengerTake", &StressBot::MessengerTake},
        {"MessengerTakeAll", &StressBot::MessengerTakeAll},
        {"ParcelRoutine", &StressBot::ParcelRoutine},
        {"StageRoutine", &StressBot::StageRoutine},
        {"StageTakeTrophyReward", &StressBot::StageTakeTrophyReward},
        {"RankOff", &StressBot::RankOff},
        {"RankRoutine", &StressBot::RankRoutine},
        {"RankGetRanking", &StressBot::RankGetRanking},
        {"RankGetCellTrend", &StressBot::RankGetCellTrend},
        {"RaduvInitialize", &StressBot::RaduvInitialize},
        {"RaduvPick", &StressBot::RaduvPick},
        {"RaduvRoutine", &StressBot::RaduvRoutine},
        {"CommunitySearchRecommend", &StressBot::CommunitySearchRecommend},
        {"CommunitySearchKeyward", &StressBot::CommunitySearchKeyward},
        {"CommunitySearchKeywardSnipe", &StressBot::CommunitySearchKeywardSnipe},
        {"CommunitySearchOptional", &StressBot::CommunitySearchOptional},
        {"CommunityOtherDetail", &StressBot::CommunityOtherDetail},
        {"CommunityGetRanking", &StressBot::CommunityGetRanking},
        {"CommunityCreate", &StressBot::CommunityCreate},
        {"CommunityEdit", &StressBot::CommunityEdit},
        {"CommunityJoin", &StressBot::CommunityJoin},
        {"CommunityJoinSnipe", &StressBot::CommunityJoinSnipe},
        {"CommunityLike", &StressBot::CommunityLike},
        {"CommunityOff", &StressBot::CommunityOff},
        {"CommunityGetMyRequestTicket", &StressBot::CommunityGetMyRequestTicket},
        {"CommunityUpdateSendMessagePoint", &StressBot::CommunityUpdateSendMessagePoint},
        {"CommunityLeave", &StressBot::CommunityLeave},
        {"CommunityShareCoordi", &StressBot::CommunityShareCoordi},
    };
    return factories;
}

using Names = List<std::string>;

// The left list is taken by value and returned with the right one appended, so the shared blocks
// stay unchanged however often they are joined. A bare braced list cannot stand beside a plus
// sign, which is why the flows write Names{...} there.
Names operator+(Names first, const Names& then) {
    for (const std::string& name : then) first.Add(name);
    return first;
}

// Repeats the list as a whole, not name by name: two times {A, B} gives A, B, A, B. Zero times
// gives an empty list. As a function argument, the list may be written in bare braces.
Names Times(int times, const Names& names) {
    Names repeated;
    for (int time = 0; time < times; ++time) repeated = repeated + names;
    return repeated;
}

/// The six full flows begin alike: a new player's first steps, attendance and the shop.
const Names SignUpOpening = {
    "AssetLoad",          "LoadCellSmallImagse", "AccountCreate",    "AccountLogin",          "AccountSetTutorialStep",
    "AttendanceGetBoard", "AttendanceAttend",    "StoreRefreshInfo", "StorePurchaseCurrency", "StorePurchaseCellPack"};
const Names Deck = {"CellDeckUse", "CellDeckEquip", "CellDeckUpgrade"};
const Names Mail = {"MessengerGetMessages", "MessengerTake", "MessengerTakeAll"};
const Names Profile = {"AccountSetComment", "AccountChangeNickname"};
const Names Dress = {"DressroomUse", "DressroomSetTitle", "DressroomEquip"};
const Names Stage = {"StageRoutine", "StageTakeTrophyReward", "ParcelRoutine"};
const Names Ranked = {"RankOff", "RankRoutine", "RankGetRanking", "RankGetCellTrend"};
// Kept apart from the ranking so that the sixth flow can search a second time without it.
const Names Searches = {"CommunitySearchRecommend", "CommunitySearchKeyward", "CommunitySearchOptional",
                        "CommunityOtherDetail"};
// Must stay below Searches: constants in one source file are initialized from top to bottom, and
// this one copies that list at startup.
const Names Browse = Searches + Names{"CommunityGetRanking"};

}

// Each mention of a name calls its routine again and so gets a task of its own, as a coroutine
// runs through only once; a name listed three times adds three tasks. An unknown name makes at()
// throw std::out_of_range, with the old flow already cleared and the names before it already
// added.
void StressBot::SetFlowOf(const std::string& status, const List<std::string>& routines) {
    SetStatus(status);
    flow.clear();
    for (const std::string& name : routines) Add(name, (this->*Factories().at(name))());
}

// The cells three times over, the mail, the profile, three outfits, a stage, ranked play, then clubs: a join, a
// leave and two more joins.
void StressBot::SetFlowFirst() {
    // Only the use and equip pair is repeated; the upgrade stands outside Times and runs once
    // after the third pair. The blocks add up to 53 routines: 10 to open, 7 for cells, 3 mail, 2
    // profile, 9 dress, 3 stage, 4 ranked, 5 browsing and 10 for clubs. A leave stands between one
    // join and the next, and the last join is kept so that the outfit is shared from inside a
    // club.
    SetFlowOf("SetFlow.First",
              SignUpOpening + Times(3, {"CellDeckUse", "CellDeckEquip"}) + Names{"CellDeckUpgrade"} + Mail + Profile +
                  Times(3, Dress) + Stage + Ranked + Browse +
                  Names{"CommunityJoin", "CommunityLike", "CommunityOff", "CommunityGetMyRequestTicket",
                        "CommunityUpdateSendMessagePoint", "CommunityLeave", "CommunityJoin", "CommunityLeave",
                        "CommunityJoin", "CommunityShareCoordi"});
}

// Clubs browsed twice, joined twice and founded, with ranked play before and after.
void StressBot::SetFlowSecond() {
    // The second ranked part is written out because it plays RankRoutine three times where the
    // Ranked block plays it once. Both joins are left again before the club is founded, and that
    // club is kept to the end.
    SetFlowOf("SetFlow.Second",
              SignUpOpening + Deck + Dress + Profile + Ranked + Mail + Times(2, Browse) +
                  Names{"CommunityJoin", "CommunityShareCoordi", "CommunityOff", "CommunityGetMyRequestTicket",
                        "CommunityUpdateSendMessagePoint", "CommunityLeave", "CommunityJoin", "CommunityLeave",
                        "CommunityCreate", "CommunityLike", "CommunityGetMyRequestTicket",
                        "CommunityUpdateSendMessagePoint", "RankOff", "RankRoutine", "RankRoutine", "RankRoutine",
                        "RankGetRanking", "RankGetCellTrend", "CommunityGetRanking"} +
                  Stage);
}

// Stages and cell packs, a club founded, then more stages.
void StressBot::SetFlowThird() {
    // Differs from the shared Stage block, whose name differs only in its capital, by a cell pack
    // bought before the parcels. It runs three times in all, twice before the clubs and once at
    // the end, so with the opening the flow buys four packs.
    const Names stage = {"StageRoutine", "StageTakeTrophyReward", "StorePurchaseCellPack", "ParcelRoutine"};
    SetFlowOf("SetFlow.Third", SignUpOpening + Deck + Mail + Profile + Dress + Times(2, stage) + Browse +
                                   Names{"CommunityCreate", "CommunityOff", "CommunityGetMyRequestTicket",
                                         "CommunityUpdateSendMessagePoint", "CommunityLike", "CommunityShareCoordi"} +
                                   Ranked + stage);
}

// The cell deck most: bought, equipped and upgraded again and again; a club founded and left.
void StressBot::SetFlowFourth() {
    // Cells are equipped five times and upgraded three times. Each of the two later upgrades
    // follows a purchase of currency and then a cell pack, in the same order as in the opening;
    // the last round keeps the deck in use and only equips and upgrades.
    SetFlowOf("SetFlow.Fourth",
              SignUpOpening + Times(3, {"CellDeckUse", "CellDeckEquip"}) + Names{"CellDeckUpgrade"} + Mail + Profile +
                  Dress + Stage + Names{"StageRoutine", "StorePurchaseCurrency", "StorePurchaseCellPack"} + Deck +
                  Names{"StorePurchaseCurrency", "StorePurchaseCellPack", "CellDeckEquip", "CellDeckUpgrade"} + Ranked +
                  Browse +
                  Names{"CommunityCreate", "CommunityOff", "CommunityShareCoordi", "CommunityGetMyRequestTicket",
                        "CommunityUpdateSendMessagePoint", "CommunityLeave"});
}

// The dress room between everything; two clubs founded and left, then two joins.
void StressBot::SetFlowFifth() {
    // The Dress block comes five times, which makes 15 dress room steps. The stage names are
    // written out so that one of these blocks can stand between the trophy reward and the parcels.
    // Cells are used and equipped here but not upgraded.
    SetFlowOf("SetFlow.Fifth",
              SignUpOpening + Dress + Names{"CellDeckUse", "CellDeckEquip"} + Mail + Profile + Dress +
                  Names{"StageRoutine", "StageTakeTrophyReward"} + Dress + Names{"ParcelRoutine"} + Ranked + Dress +
                  Browse + Dress +
                  Names{"CommunityCreate", "CommunityShareCoordi", "CommunityOff", "CommunityLeave", "CommunityCreate",
                        "CommunityShareCoordi", "CommunityLeave", "CommunityJoin", "CommunityGetMyRequestTicket",
                        "CommunityUpdateSendMessagePoint", "CommunityLeave", "CommunityJoin", "CommunityLike"});
}

// Clubs most: founded, left, joined twice and founded again, with activity points all along.
void StressBot::SetFlowSixth() {
    // CommunityUpdateSendMessagePoint runs seven times: once in the first club, twice after the
    // first join, once after the second join and three times in the last club. That club is not
    // left, so the outfit shared after the final Dress block still has a club to go to.
    SetFlowOf("SetFlow.Sixth", SignUpOpening + Deck + Mail + Profile + Dress + Stage + Dress + Ranked + Browse +
                                   Names{"CommunityCreate", "CommunityOff", "CommunityGetMyRequestTicket",
                                         "CommunityUpdateSendMessagePoint", "CommunityShareCoordi", "CommunityLike",
                                         "CommunityLeave", "CommunityJoin", "CommunityUpdateSendMessagePoint",
                                         "CommunityUpdateSendMessagePoint", "CommunityLeave"} +
                                   Searches +
                                   Names{"CommunityJoin", "CommunityLike", "CommunityUpdateSendMessagePoint",
                                         "CommunityLeave", "CommunityCreate", "CommunityUpdateSendMessagePoint",
                                         "CommunityUpdateSendMessagePoint", "CommunityUpdateSendMessagePoint"} +
                                   Dress + Names{"CommunityShareCoordi"});
}

}
