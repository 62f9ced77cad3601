#include "features/community/model/community_item.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/loadtest/club_steps.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

using Model::Service::Content::CommunityItem;
using Result = CommunityItem::Result;

std::string StressBot::GetRandomKeyward() {
    // Four letters, sixteen syllables, twelve words of two and three of three: most of them find a club or two.
    static const List<std::string> keywords = {
        "A",    "N",    "S",    "V",    "별",   "빛",   "합",   "창",   "퍼",     "헌",     "옷",    "장",
        "새",   "벽",   "리",   "듬",   "말",   "랑",   "은",   "하",   "별빛",   "합창",   "모임",  "헌터",
        "옷장", "정리", "새벽", "리듬", "말랑", "은하", "악단", "노래", "합창단", "은하수", "무지개"};
    return keywords[Random(0, keywords.Count())];
}

std::string StressBot::GetRandomDesc() {
    static const List<std::string> descriptions = {
        "안녕?",        "어서 와!",     "모임은 처음이지?", "여긴 그대가 올 곳이 아닐세!",
        "흐음...",      "뭐라고 적지?", "반가워 ~",         "다 함께 !",
        "모두 모여 ~!", "ㅇㅅㅇ b"};
    return descriptions[Random(0, descriptions.Count())];
}

// The club model joins only a club that a search has shown it: this one brings the target in.
Task StressBot::CommunitySearchKeywardSnipe() {
    SetStatus("Community.Search Keyward");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    CommunityItem::Search(snipeName);
    CommunityItem::GetNextList([marks, bot = Handle(this)](Result result, auto) {
        if (result == Result::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("Community.Search Keyward Except", EnumName(result));
        }
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Community.Search Keyward Complete");
    Complete();
}

// Every pass piles one more member into the same club; a full club, a ban or a recent leave stops the bot.
Task StressBot::CommunityJoinSnipe() {
    if (!NameLineWithoutClub(*this, "Community.Join")) {
        Complete();
        co_return;
    }
    const List<Any> values = {Format("Target Id : {0}", snipeId)};
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    CommunityItem::Join(snipeId, [marks, bot = Handle(this), values](Result result, auto) {
        if (result == Result::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("Community.Join Except", EnumName(result), values);
        }
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Community.Join Complete", values);
    co_await ReadMyClub(this);
    Complete();
}

}
