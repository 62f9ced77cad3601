/*
 * Builds the arguments of each analytics event and hands them to ExecuteEvent or ExecuteEvent_IAP.
 * Ordinary events start from MakeBaseArgument, which stamps the time, the player and the app
 * version, and Send adds their own keys. Finished plays start from PlayArguments instead, which
 * carries the start and end of the play in place of a registration time and has no app version.
 * The small helpers hold no state; each takes a Json and returns an extended one. Several events
 * reuse a key for an unrelated value, so the key strings must stay exactly as written even where
 * they look mistaken.
 */
#include "core/analytics/analyst.h"
#include "core/app/game_clock.h"
#include "core/app/versions.h"
#include "runtime/format.h"
#include "runtime/text/strings.h"

namespace Program::Model::Service::Implement {

using enum AnalystTokenType;

namespace {

using Code = Analyst::Code;
using Members = std::initializer_list<Json::Member>;

// Takes its own copy of the arguments, so the caller's object stays as it was and the result must
// be used. The list is applied in order through Set, so of two entries with one key the later
// value stands. Members views a temporary array that lives as long as the calling expression, so
// it may be passed down but not stored.
Json With(Json args, Members more) {
    for (const auto& [key, value] : more) args.Set(key, value);
    return args;
}

Json Dated(Members more) {
    // The clock is read once for both keys. Two readings around midnight could give a date of one
    // day and a time of the next.
    const DateTime now = Core::GameClock::Now();
    return With(Json::Object({{"reg_date", Analyst::ToDateString(now)}, {"reg_time", Analyst::ToDateTimeString(now)}}),
                more);
}

// An event may be sent before the versions are opened; it then carries an empty version instead of
// asking for a channel that is not there yet.
std::string AppVersion() { return Versions::IsOpened() ? Versions::ChannelString() : ""; }

// The usual route for an event: the base keys first, then its own. Events that need other base
// keys, or purchase data, call ExecuteEvent or ExecuteEvent_IAP themselves.
void Send(AnalystTokenType token, Members more) {
    Analyst::ExecuteEvent(token, With(Analyst::MakeBaseArgument(), more));
}

// Taking Code lets the gain and the spending reasons share this helper, since both convert to
// their numbers.
void SendAmount(AnalystTokenType token, Code reason, int32_t amount) {
    Send(token, {{"reason", reason.value}, {"amount", amount}});
}

void SendGroup(AnalystTokenType token, int64_t groupId, Code type, Code style) {
    Send(token, {{"group_id", groupId}, {"group_type", type.value}, {"group_style", style.value}});
}

// Shared by the three shop events, so a purchase with currency, a store purchase and a failed one
// have the same columns.
Json ShopArguments(Code storeType, int64_t itemId, Code itemType, Code paymentType, int32_t paymentAmount) {
    return With(Analyst::MakeBaseArgument(), {{"store_type", storeType.value},
                                              {"item_id", itemId},
                                              {"item_type", itemType.value},
                                              {"payment_type", paymentType.value},
                                              {"payment_amount", paymentAmount}});
}

/// Adds "<prefix>1", "<prefix>2" and so on.
void AddNumbered(Json& args, std::string_view prefix, const auto& items, auto valueOf) {
    // The number is raised before use, so the first item gets 1: four cells with the prefix
    // "cell_id_" give "cell_id_1" to "cell_id_4". std::invoke lets valueOf be a pointer to a
    // member, a function or a lambda.
    int number = 0;
    for (const auto& item : items) args.Set(Format("{0}{1}", prefix, ++number), std::invoke(valueOf, item));
}

/// Up to "clear". `mode` holds what tells this kind of play from the others.
Json PlayArguments(const Analyst::Play& play, Members mode) {
    using Cell = Analyst::Play::Cell;
    // The user id is added by hand because a play does not start from MakeBaseArgument. The mode's
    // keys go in here, ahead of the sums.
    Json args = With(Json::Object({{"start_date", Analyst::ToDateString(play.start)},
                                   {"start_time", Analyst::ToDateTimeString(play.start)},
                                   {"end_date", Analyst::ToDateString(play.end)},
                                   {"end_time", Analyst::ToDateTimeString(play.end)},
                                   {"user_id", Analyst::UserId()}}),
                     mode);
    args.Set("hp_sum", play.hpSum);
    args.Set("skillpoint_sum", play.skillPointSum);
    // Three passes, so all the ids come first, then all the levels, then all the skill counts,
    // rather than one cell after another.
    AddNumbered(args, "cell_id_", play.cells, &Cell::id);
    AddNumbered(args, "cell_level_", play.cells, &Cell::level);
    AddNumbered(args, "cell_skill_count_", play.cells, &Cell::skillCount);
    // A bool would reach Json as a boolean; the conversion makes it 1 or 0.
    return With(args, {{"fever_count", play.feverCount},
                       {"superfever_count", play.superfeverCount},
                       {"perfect_count", play.perfectCount},
                       {"great_count", play.greatCount},
                       {"good_count", play.goodCount},
                       {"miss_count", play.missCount},
                       {"clear", int32_t{play.clear}}});
}

// Adds the fail reason and the score right after "clear", then the keys of the mode.
// IngameRadadudir does without it because it names the score differently and places the fail
// reason later.
Json ScoredPlayArguments(const Analyst::Play& play, Members mode, Members more) {
    return With(With(PlayArguments(play, mode), {{"fail_reason", play.failReason.value}, {"score", play.score}}), more);
}

/// The reports are exported as CSV.
std::string Escape(const std::string& text) {
    // Commas, quotes and line breaks would split a CSV cell or row, so markers stand in for them.
    // The markers contain none of the replaced characters, so a later step leaves the earlier ones
    // alone. Carriage returns are dropped, which makes a Windows line break a single "#N#": the
    // text a,b followed by CR and LF becomes a#C#b#N#.
    return Replace(Replace(Replace(Replace(text, ",", "#C#"), "\"", "#Q#"), "\r", ""), "\n", "#N#");
}

}

// Made anew at each call, so the time is that of the event and the user id is the current one, or
// -1 before the login.
Analyst::Arguments Analyst::MakeBaseArgument() { return Dated({{"user_id", UserId()}, {"app_ver", AppVersion()}}); }

void Analyst::UserCreate(int64_t userId) {
    // Does not go through Send, whose base would fill in UserId(); the id of the new account comes
    // from the caller.
    ExecuteEvent(user_create, Dated({{"user_id", userId}, {"device", GetDeviceModel()}, {"app_ver", AppVersion()}}));
}

void Analyst::UserLogin(Code authType) {
    // The two cell keys carry text here: the user info and the nickname. Elsewhere the same keys
    // hold cell ids or the values of an error report.
    Send(user_login, {{"auth_type", authType.value},
                      {"device", GetDeviceModel()},
                      {"cell_id_1", UserInfo()},
                      {"cell_id_2", Nickname()}});
}

void Analyst::AuthAdd(Code authType, Code addType) {
    Send(auth_add, {{"auth_type", authType.value}, {"add_type", addType.value}});
}

void Analyst::Tutorial(Code tutorialId) { Send(tutorial, {{"tutorial_id", tutorialId.value}}); }

void Analyst::Invite(int64_t amount) { Send(invite, {{"amount", amount}}); }

void Analyst::IngameStory(const Play& play, const StoryPlay& story) {
    // The first list goes ahead of the sums and the second after the score. The numbered mission
    // keys cannot be written in a fixed list, so they are added afterwards, and the reward comes
    // last.
    Json args = ScoredPlayArguments(play,
                                    {{"event_id", story.eventId},
                                     {"chapter_id", story.chapterId},
                                     {"stage_id", story.stageId},
                                     {"difficulty", story.difficulty.value}},
                                    {{"continue_count", story.continueCount}});
    // The parameter type does the work: a success of true becomes 1 and false becomes 0, while the
    // mission ids pass unchanged.
    const auto asNumber = [](int32_t value) { return value; };
    AddNumbered(args, "bonus_mission_id_", story.bonusMissionIds, asNumber);
    AddNumbered(args, "bonus_mission_success_", story.bonusMissionSuccesses, asNumber);
    ExecuteEvent(ingame_story,
                 With(args, {{"reward_gold_amount", story.rewardGoldAmount}, {"reward_item_id", story.rewardItemId}}));
}

void Analyst::IngameRank(const Play& play, const RankPlay& rank) {
    // The ranks remain doubles, whereas the tiers, the difficulty and the result are sent as the
    // numbers of their codes.
    const Json args = ScoredPlayArguments(play,
                                          {{"vs_user_id", rank.vsUserId},
                                           {"event_id", rank.eventId},
                                           {"song_id", rank.songId},
                                           {"difficulty", rank.difficulty.value}},
                                          {{"tier_before", rank.tierBefore.value},
                                           {"tier_after", rank.tierAfter.value},
                                           {"rank_before", rank.rankBefore},
                                           {"rank_after", rank.rankAfter},
                                           {"win_lose", rank.winLose.value}});
    ExecuteEvent(ingame_rank, args);
}

void Analyst::IngameRaduv(const Play& play, int64_t musicCode, int32_t raduvScore) {
    // The token is ingame_streaming, and "event_id" holds the second score, not an event. The
    // play's own score is still sent under "score".
    ExecuteEvent(ingame_streaming, ScoredPlayArguments(play, {{"song_id", musicCode}}, {{"event_id", raduvScore}}));
}

void Analyst::IngameRadadudir(const Play& play, int64_t songId, double rankBefore, double rankAfter, Code mode) {
    // Here the skill points come before the HP.
    const Json args = PlayArguments(play, {{"song_id", songId}, {"skillpoint_sum", play.skillPointSum}});
    // The mode goes out as "amount" and the play's score as "event_id"; there is no "score" key in
    // this event. PlayArguments has already set "skillpoint_sum" a second time, but from the same
    // field, so its value does not change.
    ExecuteEvent(ingame_radadudir, With(args, {{"rank_before", rankBefore},
                                               {"rank_after", rankAfter},
                                               {"fail_reason", play.failReason.value},
                                               {"amount", mode.value},
                                               {"event_id", play.score}}));
}

void Analyst::TrophieReward(int32_t trophieAmount, int64_t rewardItemId, int32_t rewardItemAmount,
                            int32_t rewardJewelAmount, int32_t rewardGoldAmount) {
    Send(trophie_reward, {{"trophie_amount", trophieAmount},
                          {"reward_item_id", rewardItemId},
                          {"reward_item_amount", rewardItemAmount},
                          {"reward_jewel_amount", rewardJewelAmount},
                          {"reward_gold_amount", rewardGoldAmount}});
}

void Analyst::MissionClear(Code missionMode, int64_t missionId, int32_t missionLevel, Code missionType,
                           int64_t rewardItemId, int32_t rewardItemAmount, int32_t rewardGoldAmount) {
    // "daily_or_challenge" holds the number of missionMode, not a yes or no.
    Send(mission_clear, {{"daily_or_challenge", missionMode.value},
                         {"mission_id", missionId},
                         {"mission_level", missionLevel},
                         {"mission_type", missionType.value},
                         {"reward_item_id", rewardItemId},
                         {"reward_item_amount", rewardItemAmount},
                         {"reward_gold_amount", rewardGoldAmount}});
}

void Analyst::CellLevelUp(int64_t cellId, int32_t levelBefore, int32_t levelAfter, int32_t paymentAmount) {
    Send(cell_levelup, {{"cell_id", cellId},
                        {"level_before", levelBefore},
                        {"level_after", levelAfter},
                        {"payment_amount", paymentAmount}});
}

void Analyst::CellFusion(int64_t cellId, int64_t bonusCellId) {
    // The fused cell and the bonus cell take the keys that a play uses for its first two slots.
    Send(cell_fusion, {{"cell_id_1", cellId}, {"cell_id_2", bonusCellId}});
}

void Analyst::Dress(int64_t itemId, Code itemType) {
    Send(dress, {{"item_id", itemId}, {"item_type", itemType.value}});
}

void Analyst::ShopBuy(Code storeType, int64_t itemId, Code itemType, Code paymentType, int32_t paymentAmount) {
    // Sends the same token as ShopBuy_IAP. The difference is that no price, currency or
    // transaction id goes along.
    ExecuteEvent(shop_buy, ShopArguments(storeType, itemId, itemType, paymentType, paymentAmount));
}

void Analyst::ShopBuy_IAP(Code storeType, int64_t itemId, Code itemType, Code paymentType, int32_t paymentAmount,
                          const Meta_IAP& purchase) {
    ExecuteEvent_IAP(shop_buy, purchase, ShopArguments(storeType, itemId, itemType, paymentType, paymentAmount));
}

void Analyst::ShopBuy_IAP_Failed(Code storeType, int64_t itemId, Code itemType, Code paymentType, int32_t paymentAmount,
                                 const Meta_IAP& purchase, Code reason) {
    // The failed purchase keeps all the shop keys and adds the reason, under its own token, so it
    // is not counted as a sale.
    const Json args = ShopArguments(storeType, itemId, itemType, paymentType, paymentAmount);
    ExecuteEvent_IAP(shop_buy_fail, purchase, With(args, {{"reason", reason.value}}));
}

void Analyst::PopupBuy(int64_t itemId, Code itemType, int32_t itemAmount, Code paymentType, int32_t paymentAmount) {
    Send(popup_buy, {{"item_id", itemId},
                     {"item_type", itemType.value},
                     {"item_amount", itemAmount},
                     {"payment_type", paymentType.value},
                     {"payment_amount", paymentAmount}});
}

void Analyst::PackageOpen(int32_t packageId) { Send(package_open, {{"package_id", packageId}}); }

void Analyst::GetJewel(AnalystGainReason reason, int32_t amount, int64_t chapterId, int64_t stageId, double rank) {
    // Has three keys more than the other gains, so it builds its list itself instead of using
    // SendAmount.
    Send(get_jewel,
         {{"reason", reason}, {"amount", amount}, {"chapter_id", chapterId}, {"stage_id", stageId}, {"rank", rank}});
}

void Analyst::UseJewel(AnalystSpentReason reason, int32_t amount) { SendAmount(use_jewel, reason, amount); }
void Analyst::GetGold(AnalystGainReason reason, int32_t amount) { SendAmount(get_gold, reason, amount); }
void Analyst::UseGold(AnalystSpentReason reason, int32_t amount) { SendAmount(use_gold, reason, amount); }
void Analyst::GetMusicTicket(AnalystGainReason reason, int32_t amount) { SendAmount(get_mticket, reason, amount); }

void Analyst::GetFashionCoupon(AnalystGainReason reason, int32_t amount) {
    SendAmount(get_fashioncoupon, reason, amount);
}

void Analyst::UseFashionCoupon(AnalystSpentReason reason, int32_t amount) {
    SendAmount(use_fashioncoupon, reason, amount);
}

void Analyst::GetCell(int64_t cellId, AnalystGainReason reason, int32_t amount) {
    Send(get_cell, {{"cell_id", cellId}, {"reason", reason}, {"amount", amount}});
}

void Analyst::GetClothes(int64_t clothesId, AnalystGainReason reason, int32_t amount) {
    Send(get_clothes, {{"clothes_id", clothesId}, {"reason", reason}, {"amount", amount}});
}

void Analyst::GroupJoinOut(int64_t groupId, Code eventType) {
    // Joining and leaving share this one event; eventType tells which of them happened.
    Send(group_join_out, {{"group_id", groupId}, {"event_type", eventType.value}});
}

void Analyst::GroupHelp(int64_t receiveUserId) {
    // Starts from Dated rather than the base because the player is named by "give_user_id" here.
    // The event therefore has neither "user_id" nor "app_ver".
    ExecuteEvent(group_help, Dated({{"give_user_id", UserId()}, {"receive_user_id", receiveUserId}}));
}

void Analyst::GroupCreate(int64_t groupId, Code groupType, Code groupStyle) {
    SendGroup(group_create, groupId, groupType, groupStyle);
}

void Analyst::GroupDelete(int64_t groupId, Code groupType, Code groupStyle) {
    SendGroup(group_delete, groupId, groupType, groupStyle);
}

void Analyst::ClientError(int64_t userId, const std::string& date, const std::string& dateTime, int32_t errorCode,
                          const std::string& value1, const std::string& value2, const std::string& value3,
                          const std::string& callstack, AnalystClientCustomReason reason) {
    // The date and time come from the report, since it may be sent long after the error. A user id
    // of -1 means that nobody was logged in when it was recorded, so the present user is filled
    // in; before a login that is still -1. The error code travels as "event_id".
    Json args = Json::Object({{"reg_date", date},
                              {"reg_time", dateTime},
                              {"user_id", userId == -1 ? UserId() : userId},
                              {"event_id", errorCode},
                              {"reason", reason}});
    // The three values become "cell_id_1" to "cell_id_3" and the call stack "cell_id_4". Each is
    // free text, so each goes through Escape.
    AddNumbered(args, "cell_id_", std::array{value1, value2, value3, callstack}, Escape);
    ExecuteEvent(client_errlog, args);
}

}
