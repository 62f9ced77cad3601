/*
 * Plays the club side of a simulated player: searching, reading, founding, editing, joining and
 * leaving clubs, closing past seasons and sending chat points. Requests go through CommunityItem,
 * and each routine waits frame by frame for a mark that the callback sets. The helpers at the top
 * build the common callbacks and the repeated searches, while the name line functions check
 * whether the player has a club before a routine goes on. Results that another draw can cure set a
 * retry mark; other refusals show an error and mostly leave the routine waiting. A routine that is
 * turned away early still calls Complete(), so that it counts as done.
 */
#include <vector>

#include "core/app/versions.h"
#include "features/community/model/community_item.h"
#include "features/community/model/community_statistics.h"
#include "features/player/model/badges/badge.h"
#include "features/ranking/model/rank.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/devpages/dummy_name_pool.h"
#include "tools/loadtest/club_steps.h"
#include "tools/loadtest/page_walk.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

using namespace Model::Service::Content;
using Model::Service::ReleaseTargetType;
using Model::Service::Versions;
using OpenType = Model::Domain::Type::CommunityOpenType;
using Tendency = Model::Domain::Type::CommunityTendencyType;
using Result = CommunityItem::Result;
using Clubs = List<Ref<CommunityItem>>;

namespace {

/// What a club routine and its callbacks share beyond the done mark.
struct ClubMarks : RoutineMarks {
    /// A taken club name, or a join refused for leaving too often or for a ban: try again.
    bool retry = false;
    /// The first page of the last search.
    Clubs clubs;
    /// The club that an edit answered with.
    int64_t clubId = -1;
};

/// The page's clubs land in the marks; a refusal shows `failure` and leaves the done mark clear.
CommunityItem::ItemsCallback KeepPage(Ref<ClubMarks> marks, Handle<StressBot> bot, std::string failure) {
    // The lambda holds its own copies of the Ref, the Handle and the text, because the answer may
    // come when the caller's variables are gone. An OK without a list is stored as an empty one,
    // so that callers can count the page and never see that of an earlier search.
    return [marks, bot, failure](Result result, Ref<Clubs> clubs) {
        if (result == Result::OK) {
            marks->clubs = clubs ? *clubs : Clubs();
            marks->done = true;
        } else if (bot) {
            bot->SetError(failure, EnumName(result));
        }
    };
}

/// A call that answers with a result alone: the done mark on OK, otherwise `failure`.
CommunityItem::ResultCallback DoneOrError(Ref<RoutineMarks> marks, Handle<StressBot> bot, std::string failure,
                                          List<Any> values = {}) {
    // Takes the plain RoutineMarks, so it also serves routines that need no retry mark or page.
    // `values` is copied and appears only in the error line.
    return [marks, bot, failure, values](Result result) {
        if (result == Result::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError(failure, EnumName(result), values);
        }
    };
}

/// The three searches: 1 to 14 first pages, each of a search that `reset` starts afresh and describes.
template <class Reset>
Task SearchPages(Handle<StressBot> bot, std::string name, Reset reset) {
    // Name and reset are taken by value, as they have to live in the coroutine's frame across
    // every wait.
    bot->SetStatus(name);
    const int32_t planned = bot->Random(1, 15);
    const Ref<ClubMarks> marks = MakeRef<ClubMarks>();
    for (int32_t k = 1; k <= planned; ++k) {
        marks->done = false;
        bot->SetStatus(Format("{0} {1} Start", name, k));
        // The order matters: reset() calls CommunityItem::Search, and GetNextList then asks for a
        // page of that search. The text it returns ends in its own separator or is empty, so that
        // the list size can be appended directly.
        const std::string detail = reset();
        CommunityItem::GetNextList(KeepPage(marks, bot, Format("{0} {1} Except", name, k)));
        while (!marks->done) co_await NextFrame();
        bot->SetStatus(Format("{0} {1} Complete", name, k), {detail + Format("ListSize : {0}", marks->clubs.Count())});
    }
    bot->SetStatus(name + " Complete");
}

// Draws ranges that cannot cross: the minimum of members is 1 to 9 and the maximum 11 to 49, the
// points run from 0 to 9 and from 11 to 49. Both lists get at least one entry.
Ref<CommunityInfoData> DrawFilter(StressBot& bot) {
    const Ref<CommunityInfoData> filter = MakeRef<CommunityInfoData>();
    filter->MinMemberCount = bot.Random(1, 10);
    filter->MaxMemberCount = bot.Random(11, 50);
    filter->MinPoint = bot.Random(0, 10);
    filter->MaxPoint = bot.Random(11, 50);
    // Draws 0, 1 or 2; the 2 falls to the default case, which asks for both open types.
    switch (bot.Random(0, 3)) {
        case 0: filter->OpenTypes = List<OpenType>{OpenType::Private}; break;
        case 1: filter->OpenTypes = List<OpenType>{OpenType::Public}; break;
        default: filter->OpenTypes = List<OpenType>{OpenType::Private, OpenType::Public}; break;
    }
    List<Tendency> tendencies;
    for (const Tendency tendency : {Tendency::Gaming, Tendency::Sharing, Tendency::Society}) {
        // Each tendency is drawn on its own with a chance of about 70 percent, so the filter can
        // hold one, two or three of them.
        if (bot.Random(0.0, 1.0) <= 0.7) tendencies.Add(tendency);
    }
    // With even draws all three are missed in about 0.3 * 0.3 * 0.3, or 2.7 percent, of the
    // filters; Gaming then stands in so that the list is not empty.
    if (tendencies.IsEmpty()) tendencies.Add(Tendency::Gaming);
    filter->TendencyTypes = tendencies;
    return filter;
}

// Writes the filter for the status line. A list that is not set reads as no names at all, and each
// name brings a trailing space, as in "Member 3-20, Point 0-15, Open Private Public , Tendency
// Gaming ".
std::string Describe(const CommunityInfoData& filter) {
    std::string open, tendencies;
    for (const OpenType type : filter.OpenTypes.value_or(List<OpenType>())) open += EnumName(type) + " ";
    for (const Tendency type : filter.TendencyTypes.value_or(List<Tendency>())) tendencies += EnumName(type) + " ";
    return Format("Member {0}-{1}, Point {2}-{3}, Open {4}, Tendency {5}", filter.MinMemberCount, filter.MaxMemberCount,
                  filter.MinPoint, filter.MaxPoint, open, tendencies);
}

// Gives -1 while the badges are not opened, and the callers pass that on as the badge of the club.
int32_t RandomBadge() { return Badge::IsOpened() ? static_cast<int32_t>(Badge::GetRandomCode()) : -1; }

/// A like of a chat message, or a share of an outfit into the chat: a production server's chat has the fixed
/// message ids that they name.
Task ChatAct(Handle<StressBot> bot, bool share) {
    const std::string name = share ? "Community.ShareCoordi" : "Community.Like";
    const int64_t messageId = share ? 1 : 0;
    // Without a club the warning is already shown and nothing is sent. The calling routine runs
    // its Complete() either way, so this helper must not.
    if (!NameLineWithClub(*bot, name)) co_return;
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    const List<Any> values = {Format("ID : {0}", messageId)};
    bot->SetStatus(name + " Start");
    const CommunityItem::ResultCallback done = DoneOrError(marks, bot, name + " Except", values);
    if (share) {
        CommunityItem::ShareCoordi(messageId, done);
    } else {
        CommunityItem::Like(messageId, done);
    }
    while (!marks->done) co_await NextFrame();
    bot->SetStatus(name + " Complete", values);
    if (share) bot->SetStatus(name + " Complete", values);
}

}

// Refreshes the player's own club and puts its name on the panel; without a club it does nothing.
// The Ref is kept across the wait, so the name comes from the same object even if the model's own
// club changes meanwhile. After a failed update it is the name that the object holds by then.
Task ReadMyClub(Handle<StressBot> bot) {
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (!mine) co_return;
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    bot->SetStatus("Community.MyDetail Start");
    // A detail that does not come through still lets the routine go on.
    mine->Update([marks](Result) { marks->done = true; });
    while (!marks->done) co_await NextFrame();
    bot->SetStatus("Community.MyDetail End");
    bot->SetCommunityNick(mine->Name());
}

// Shows the routine's name if the player has a club, otherwise a warning. On false the caller has
// to call Complete() itself before it returns, or `function` stays set.
bool NameLineWithClub(StressBot& bot, const std::string& name) {
    if (CommunityItem::MyData()) return bot.SetStatus(name), true;
    bot.SetWarning(name, "Do not have Permission");
    return false;
}

// The counterpart for founding and joining, which are only tried without a club.
bool NameLineWithoutClub(StressBot& bot, const std::string& name) {
    if (!CommunityItem::MyData()) return bot.SetStatus(name), true;
    bot.SetWarning(name, "Already Joined");
    return false;
}

Task StressBot::CommunitySearchRecommend() {
    // The callback returns an empty text, so the line of a finished page shows the list size
    // alone.
    co_await SearchPages(this, "Community.Search Recommend", [] {
        CommunityItem::Search();
        return std::string();
    });
    Complete();
}

Task StressBot::CommunitySearchKeyward() {
    co_await SearchPages(this, "Community.Search Keyward", [this] {
        const std::string keyword = GetRandomKeyward();
        CommunityItem::Search(keyword);
        return Format("Keyward : {0} / ", keyword);
    });
    Complete();
}

Task StressBot::CommunitySearchOptional() {
    co_await SearchPages(this, "Community.Search Optional", [this] {
        const std::string keyword = GetRandomKeyward();
        // The keyword and the filter are drawn anew for each page, and the same filter object goes
        // to the search and into the status text.
        const Ref<CommunityInfoData> filter = DrawFilter(*this);
        CommunityItem::Search(keyword, filter);
        return Format("Keyward : {0} / Info : {1} / ", keyword, Describe(*filter));
    });
    Complete();
}

Task StressBot::CommunityOtherDetail() {
    SetStatus("Community.OtherDetail");
    const Ref<ClubMarks> marks = MakeRef<ClubMarks>();
    SetStatus("Community.OtherDetail Search Recommend Start");
    CommunityItem::Search();
    CommunityItem::GetNextList(KeepPage(marks, this, "Community.OtherDetail Search Recommend Except"));
    while (!marks->done) co_await NextFrame();
    SetStatus("Community.OtherDetail Search Recommend Complete");
    // Works on a copy of the list, so the indices below stay matched to `read` whatever happens to
    // the marks.
    const Clubs clubs = marks->clubs;
    if (clubs.IsEmpty()) {
        SetWarning("Community.OtherDetail", "Community is Empty !");
        Complete();
        co_return;
    }
    // Fewer reads than clubs, so that a club is never read twice; a page of one is read once.
    const int32_t planned = Random(1, clubs.Count());
    std::vector<bool> read(clubs.Count(), false);
    for (int32_t k = 1; k <= planned; ++k) {
        // Draws again until the index is unread. With 5 clubs at most 4 reads are planned, so even
        // the last one still has 2 unread clubs to hit and the loop can end.
        int32_t index = Random(0, clubs.Count());
        while (read[index]) index = Random(0, clubs.Count());
        marks->done = false;
        SetStatus(Format("Community.OtherDetail {0} Start", k));
        // A read that does not come through is not the routine's failure.
        clubs[index]->Update([marks](Result) { marks->done = true; });
        while (!marks->done) co_await NextFrame();
        read[index] = true;
        SetStatus(Format("Community.OtherDetail {0} Complete", k), {Format("ID : {0}", clubs[index]->ObjectId())});
    }
    SetStatus("Community.OtherDetail Complete");
    Complete();
}

Task StressBot::CommunityGetRanking() {
    // The club ranking runs with the ranked mode's season.
    if (!Rank::IsSeason()) {
        // Outside the season the routine counts as done without a status line or a request.
        Complete();
        co_return;
    }
    co_await WalkPages<CommunityStatistics>(this, "Community.GetRanking", Rank::TopRankCondition());
    Complete();
}

// Founds a public club, drawing a new name, description, badge and tendency for each attempt. The
// wait inside ends with any answer that sets `done`; the outer loop goes round only while `retry`
// is set.
Task StressBot::CommunityCreate() {
    if (!NameLineWithoutClub(*this, "Community.Create")) {
        Complete();
        co_return;
    }
    const Ref<ClubMarks> marks = MakeRef<ClubMarks>();
    do {
        const std::string name = DummyNamePool::GetUniqueName();
        const std::string desc = GetRandomDesc();
        const int32_t badge = RandomBadge();
        // Relies on 0 to 2 being valid values of the enum, as the bound of 3 is exclusive.
        const auto tendency = static_cast<Tendency>(Random(0, 3));
        const std::string detail = Format("Name : {0} / Desc : {1} / Badge : {2} / Tendance : {3} / OpenType : Public",
                                          name, desc, badge, EnumName(tendency));
        marks->done = false;
        SetStatus("Community.Create Start");
        // Short of gold, or with another club request under way, the model sends nothing and never answers: the bot
        // then stays on the start line.
        CommunityItem::Create(
            name, desc, badge, tendency, OpenType::Public,
            [marks, bot = Handle(this), detail](Result result, Ref<CommunityItem>) {
                // Both results are about the name, so another draw can cure them. Others, such as
                // a refusal for a different reason, would not change with a new name and end in
                // the error line.
                if (result == Result::DuplicateCommunityName || result == Result::IllegalCommunityNameLengthPolicy) {
                    marks->retry = true;
                    if (bot) bot->SetStatus("Community.Create Retry");
                    marks->done = true;
                } else if (result == Result::OK) {
                    // The marks are shared by all attempts: without this reset, a success after a
                    // taken name would found yet another club.
                    marks->retry = false;
                    if (bot) bot->SetStatus("Community.Create Complete", {detail});
                    marks->done = true;
                } else if (bot) {
                    bot->SetError("Community.Create Except", EnumName(result), {detail});
                }
            });
        while (!marks->done) co_await NextFrame();
    } while (marks->retry);
    // The answer's own club object is not used; the name on the panel is taken from the model's
    // club after a fresh read.
    co_await ReadMyClub(this);
    SetStatus("Community.Create Complete");
    Complete();
}

Task StressBot::CommunityEdit() {
    // The club is tested first, so the grade is only asked for when there is one. Any grade below
    // or beside Master ends the routine with a warning.
    if (!CommunityItem::MyData() || CommunityItem::MyGrade() != CommunityItem::Grade::Master) {
        SetWarning("Community.Edit", "Do not have Permission");
        Complete();
        co_return;
    }
    SetStatus("Community.Edit");
    const int32_t planned = Random(1, 5);
    const Ref<ClubMarks> marks = MakeRef<ClubMarks>();
    for (int32_t k = 1; k <= planned; ++k) {
        const std::string desc = GetRandomDesc();
        const int32_t badge = RandomBadge();
        const auto tendency = static_cast<Tendency>(Random(0, 3));
        // A lambda, because the id is known only once an answer has come. It captures by value,
        // since the callback takes a copy along that may outlive this round.
        const auto detail = [desc, badge, tendency](int64_t id) {
            return Format("ID : {0} / Desc : {1} / Badge : {2} / Tendance : {3} / OpenType : Public", id, desc, badge,
                          EnumName(tendency));
        };
        marks->done = false;
        SetStatus(Format("Community.Edit {0} Start", k));
        CommunityItem::Edit(desc, badge, tendency, OpenType::Public,
                            [marks, bot = Handle(this), k, detail](Result result, Ref<CommunityItem> club) {
                                if (result == Result::OK) {
                                    // An OK without a club object is noted as -1.
                                    marks->clubId = club ? club->ObjectId() : -1;
                                    marks->done = true;
                                } else if (bot) {
                                    // The id shown here is that of the last edit that went
                                    // through, or -1 if none did. If edit 1 answers with club 7
                                    // and edit 2 is refused, the error line of edit 2 says "ID :
                                    // 7".
                                    bot->SetError(Format("Community.Edit {0} Except", k), EnumName(result),
                                                  {detail(marks->clubId)});
                                }
                            });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Community.Edit {0} Complete", k), {detail(marks->clubId)});
    }
    SetStatus("Community.Edit Complete");
    Complete();
}

// Each attempt searches again before it joins, so a retry picks from a new page rather than from
// the one that held the refusing club.
Task StressBot::CommunityJoin() {
    if (!NameLineWithoutClub(*this, "Community.Join")) {
        Complete();
        co_return;
    }
    const Ref<ClubMarks> marks = MakeRef<ClubMarks>();
    do {
        marks->done = false;
        SetStatus("Community.Join Search Recommend Start");
        CommunityItem::Search();
        CommunityItem::GetNextList(KeepPage(marks, this, "Community.Join Search Recommend Except"));
        while (!marks->done) co_await NextFrame();
        SetStatus("Community.Join Search Recommend Complete");
        // Has to come before the draw below: an empty page has no valid index. Finding no club is
        // no failure, so the routine warns and counts as done.
        if (marks->clubs.IsEmpty()) {
            SetWarning("Community.Join", "Community is Empty !");
            Complete();
            co_return;
        }
        const int64_t target = marks->clubs[Random(0, marks->clubs.Count())]->ObjectId();
        const List<Any> values = {Format("Target Id : {0}", target)};
        marks->done = false;
        SetStatus("Community.Join Start");
        // Leaving too often or a ban keeps the player out for a while: another search finds another club.
        CommunityItem::Join(target, [marks, bot = Handle(this), values](Result result, Ref<CommunityItem>) {
            if (result == Result::FrequentLeaveRestrictJoin || result == Result::BanRestrictJoin) {
                marks->retry = true;
                marks->done = true;
            } else if (result == Result::OK) {
                // Clears what an earlier refused attempt has set; otherwise the bot would go on to
                // join a second club.
                marks->retry = false;
                marks->done = true;
            } else if (bot) {
                bot->SetError("Community.Join Except", EnumName(result), values);
            }
        });
        while (!marks->done) co_await NextFrame();
        // Shown for each answer that ends the wait, also for one that sends the loop round again.
        SetStatus("Community.Join Complete", values);
    } while (marks->retry);
    co_await ReadMyClub(this);
    Complete();
}

Task StressBot::CommunityLeave() {
    if (!NameLineWithClub(*this, "Community.Leave")) {
        Complete();
        co_return;
    }
    // The id is read before the request, as the model may no longer have a club to ask once the
    // player has left.
    const List<Any> values = {Format("ID : {0}", CommunityItem::MyData()->ObjectId())};
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    SetStatus("Community.Leave Start");
    CommunityItem::Leave(DoneOrError(marks, this, "Community.Leave Except", values));
    while (!marks->done) co_await NextFrame();
    SetStatus("Community.Leave Complete", values);
    // Replaces the club name that ReadMyClub put on the panel.
    SetCommunityNick("None");
    SetStatus("Community.Leave Complete", values);
    Complete();
}

// Closes the player's past club seasons. Without a club it completes silently, with no warning
// line.
Task StressBot::CommunityOff() {
    if (!CommunityItem::MyData()) {
        Complete();
        co_return;
    }
    SetStatus("Community.Off");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    SetStatus("Community.GetPastSeasons Start");
    // The past seasons are asked for first, and the loop below goes by what the model then has in
    // its queue.
    CommunityItem::GetPastSeasons(DoneOrError(marks, this, "Community.GetPastSeasons Except"));
    while (!marks->done) co_await NextFrame();
    SetStatus("Community.GetPastSeasons Complete");
    // Each close takes the oldest season of the model's queue.
    while (CommunityItem::HasPastSeasons()) {
        marks->done = false;
        SetStatus("Community.SeasonOff Start");
        // One close at a time: with two seasons queued this runs twice, and then HasPastSeasons()
        // ends the loop. It relies on the model taking the season off its queue by the time it
        // answers OK.
        CommunityItem::SeasonOff([marks, bot = Handle(this)](Result result, Ref<List<Json>>) {
            if (result == Result::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError("Community.SeasonOff Except", EnumName(result));
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus("Community.SeasonOff Complete");
    }
    SetStatus("Community.Off Complete");
    Complete();
}

Task StressBot::CommunityLike() {
    // For any other release target the routine completes at once, without a name line or a club
    // check.
    if (Versions::ReleaseTarget() == ReleaseTargetType::Production) {
        co_await ChatAct(this, false);
    }
    Complete();
}

Task StressBot::CommunityShareCoordi() {
    if (Versions::ReleaseTarget() == ReleaseTargetType::Production) {
        co_await ChatAct(this, true);
    }
    Complete();
}

Task StressBot::CommunityGetMyRequestTicket() {
    if (!NameLineWithClub(*this, "Community.GetMyRequestTicket")) {
        Complete();
        co_return;
    }
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    // First a look at the request that runs, then the request itself.
    for (const bool readOnly : {true, false}) {
        const std::string name = readOnly ? "Community.GetMyRequestTicket ReadOnly" : "Community.GetMyRequestTicket";
        marks->done = false;
        SetStatus(name + " Start");
        // The name is captured by value because it belongs to this round of the loop, while the
        // callback may be called later. The second request goes out only after the first has been
        // answered with OK.
        CommunityItem::GetMyRequestTicket(readOnly, [marks, bot = Handle(this), name](Result result, auto) {
            if (result == Result::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError(name + " Except", EnumName(result));
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(name + " Complete");
    }
    Complete();
}

Task StressBot::CommunityUpdateSendMessagePoint() {
    if (!NameLineWithClub(*this, "Community.UpdateSendMessagePoint")) {
        Complete();
        co_return;
    }
    // Sends 1 to 21 point updates, each after the one before was answered; the round number in the
    // status and error lines tells how far a stuck run came.
    const int32_t planned = Random(1, 22);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t k = 1; k <= planned; ++k) {
        marks->done = false;
        SetStatus(Format("Community.UpdateSendMessagePoint {0} Start", k));
        CommunityItem::UpdateSendMessagePoint(
            DoneOrError(marks, this, Format("Community.UpdateSendMessagePoint {0} Except", k)));
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Community.UpdateSendMessagePoint {0} Complete", k));
    }
    SetStatus("Community.UpdateSendMessagePoint Complete");
    Complete();
}

}
