#include "content/domain/entity/reward_entities.h"
#include "core/app/build_settings.h"
#include "features/stage/model/token_rules.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/community/club_seasons.h"
#include "server/play_ticket.h"
#include "server/remote_class.h"
#include "server/second_chance.h"
#include "server/stage_book.h"
#include "server/store/boxes.h"
#include "server/store/database.h"
#include "server/store/holdings.h"
#include "server/store/missions.h"
#include "server/store/stage_progress.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;
using Model::Domain::Entity::ItemTransactionEntity;
using TagType = Model::Domain::Type::ItemTransactionTagType;
using Model::Domain::Type::ItemType;
namespace MissionRule = Model::Service::Content::MissionRule;
namespace TokenRules = Model::Service::Content::JWTHelper::TokenRules;


const StageBook& Book(const Call& call) {
    static const StageBook empty;
    return call.Rules().stages ? *call.Rules().stages : empty;
}

/// Gives (or, for a negative quantity, takes) the content's first item of a currency, and lists it in the reply. A
/// content without such an item gives nothing and asks nothing.
void Give(Call& call, ItemType type, int32_t quantity, TagType tag) {
    const auto item = call.Rules().FirstOf(type);
    if (quantity == 0 || !item) return;
    const auto record = Holdings::Give(call.Store(), call.Rules(), call.Player(), item->code, quantity, tag);
    call.Push(SpmAction::ActionType::ItemTransaction, Json::Array({Json(record)}));
}

/// The item of the chapter's timed box: a box item whose box belongs to that chapter and has a lock. The lesson, in
/// no chapter, has none.
Ref<Model::Domain::Asset::ItemData> ChapterBoxItem(const GameRules& rules, int64_t chapterId) {
    if (chapterId <= 0) return nullptr;
    for (const auto& [code, item] : rules.items) {
        if (!item || item->type != ItemType::ParcelBox || item->option.IsEmpty()) continue;
        const auto box = rules.Box(item->option[0]);
        if (box && box->chapterCode == chapterId && box->lockMinutes > 0) return item;
    }
    return nullptr;
}

/// The first clear of a stage wins its chapter's timed box, while the player has a free slot for it.
void GiveFirstClearBox(Call& call, int64_t chapterId) {
    if (Boxes::Owned(call.Store(), call.Rules(), call.Player(), call.NowMs()).Count() >= call.Rules().boxSlots) return;
    const auto box = ChapterBoxItem(call.Rules(), chapterId);
    if (!box) return;
    const auto record = Holdings::Give(call.Store(), call.Rules(), call.Player(), box->code, 1, TagType::EARN_ITEM_FROM_STAGE_CLEAR);
    call.Push(SpmAction::ActionType::ItemTransaction, Json::Array({Json(record)}));
}

int32_t ClearGold(const GameRules& rules, Model::Domain::Type::DifficultType difficult) {
    using Model::Domain::Type::DifficultType;
    switch (difficult) {
        case DifficultType::Easy: return rules.easyClearGold;
        case DifficultType::Normal: return rules.normalClearGold;
        case DifficultType::Hard: return rules.hardClearGold;
        default: return 0;
    }
}

bool IsMapCleared(Database& database, int64_t player, const List<const StageBook::Stage*>& stages) {
    if (stages.IsEmpty()) return false;
    for (const StageBook::Stage* stage : stages) {
        if (!StageProgress::Score(database, player, stage->row->code)) return false;
    }
    return true;
}

/// The number of the last chapter that the player may enter: the first always, and the one after a chapter with a
/// cleared map. Past the last chapter it is one more than its number.
int32_t LastChapterNumber(const Call& call) {
    const StageBook& book = Book(call);
    int32_t last = 1;
    for (const auto& chapter : book.Chapters()) {
        if (chapter->chapterIndex > last) break;
        for (int32_t difficult = 0; difficult < 3; ++difficult) {
            if (IsMapCleared(call.Store(), call.Player(), book.MapStages(chapter->code, difficult))) {
                last = std::max(last, chapter->chapterIndex + 1);
                break;
            }
        }
    }
    return last;
}

/// A stage outside the chapters is always open; the first of a map opens with its chapter, each other one once the
/// stage before it is cleared.
bool IsOpen(const Call& call, const StageBook::Stage& stage) {
    if (stage.chapterNumber == 0) return true;
    if (stage.chapterNumber > LastChapterNumber(call)) return false;
    const auto map = Book(call).MapStages(stage.row->chapterId, static_cast<int32_t>(stage.row->stageDifficult));
    for (int index = 0; index < map.Count(); ++index) {
        if (map[index] != &stage) continue;
        return index == 0 || StageProgress::Score(call.Store(), call.Player(), map[index - 1]->row->code);
    }
    return false;
}

Json Start(Call& call) {
    const auto stageId = call.Arg<int64_t>(0);
    const StageBook& book = Book(call);
    const StageBook::Stage* stage = book.FindStage(stageId);
    if (!stage || !IsOpen(call, *stage)) throw Refusal(ApiCode::NO_AVAILABLE_STAGE);
    // The lesson outside the chapters is free.
    // It is no story stage either, so it counts for no mission.
    if (stage->chapterNumber != 0) {
        PayPlayTicket(call);
        Missions::Count(call.Store(), call.Rules(), call.Player(), Missions::AchieveType::StageModeTry, 1, call.NowMs());
    }
    return StageProgress::Start(call.Store(), call.Player(), stageId, call.NowMs());
}

/// The bits of the missions that the values meet, one value per mission in the stage's order.
int32_t MetMissions(const StageBook::Stage& stage, const Json& values) {
    int32_t bits = 0;
    for (int index = 0; index < stage.missions.Count() && index < values.Count(); ++index) {
        const Json& value = values[index];
        if (!value.IsNumber()) continue;
        const StageBook::Mission& mission = stage.missions[index];
        if (!mission || MissionRule::IsMet(*mission, value.As<double>())) bits |= MissionRule::MissionFlag(index);
    }
    return bits;
}

/// What a verified result says. A result that is not a stage's, or whose numbers do not fit, is refused.
struct StageResult {
    int64_t sessionId = 0;
    int32_t score = 0;
    Json missionValues;
    int32_t gimmickGold = 0;

    static StageResult Read(const std::optional<Json>& payload) {
        try {
            if (payload && (*payload)["sub"] == Json("Stage") && (*payload)["so"].IsInteger() &&
                (*payload)["s"].IsInteger() && (*payload)["mv"].IsArray() && (*payload)["gg"].IsInteger()) {
                return {(*payload)["so"].As<int64_t>(), (*payload)["s"].As<int32_t>(), (*payload)["mv"],
                        (*payload)["gg"].As<int32_t>()};
            }
        } catch (const JsonException&) {
        }
        throw Refusal(ApiCode::INVALID_GAME_SESSION, "the result is not signed as a stage's");
    }
};

Json Complete(Call& call) {
    const auto& settings = Model::Service::BuildSettings::Current();
    const StageResult result = StageResult::Read(
        TokenRules::Verify(call.Arg<std::string>(0), settings.tokenSeed, settings.tokenWindowMs, call.NowMs()));
    const int64_t sessionId = result.sessionId;
    const std::optional<int64_t> stageId = StageProgress::OpenSessionStage(call.Store(), call.Player(), sessionId);
    if (!stageId) throw Refusal(ApiCode::NOT_EXISTS_GAME_SESSION);
    const StageBook::Stage* stage = Book(call).FindStage(*stageId);
    if (!stage) throw Refusal(ApiCode::NO_AVAILABLE_STAGE_REWARD);

    const int32_t score = std::max(result.score, 0);
    const int32_t missions = MetMissions(*stage, result.missionValues);
    StageProgress::Close(call.Store(), sessionId);
    const bool firstClear = !StageProgress::Score(call.Store(), call.Player(), *stageId);
    const auto record =
        StageProgress::Record(call.Store(), call.Player(), *stageId, stage->row->chapterId, missions, score);

    // The lesson outside the chapters costs no ticket, so it pays its gold on the first clear alone: played again
    // and again it would be a free mint.
    if (firstClear || stage->chapterNumber != 0) {
        const int32_t gimmickGold = std::clamp(result.gimmickGold, 0, stage->gimmickGoldCap);
        Give(call, ItemType::Gold, ClearGold(call.Rules(), stage->row->stageDifficult) + gimmickGold,
             TagType::EARN_GOLD_FROM_STAGE_CLEAR);
    }
    // A club's points for stages count what its members reached, once a stage: a stage played again, and the free
    // lesson above all, would credit them without end.
    if (firstClear) {
        ClubSeasons::Credit(call.Store(), call.Rules(), call.Player(), ClubSeasons::Play::StageClear, call.NowMs());
    }
    if (stage->chapterNumber != 0) {
        Missions::Count(call.Store(), call.Rules(), call.Player(), Missions::AchieveType::StageModeClear, 1,
                        call.NowMs());
    }
    if (firstClear) GiveFirstClearBox(call, stage->row->chapterId);

    auto session = MakeRef<Model::Domain::Entity::StageGameSessionEntity>();
    session->objectId = sessionId;
    session->stageId = *stageId;
    session->missionClear = record->missionClear;
    session->score = score;
    return session;
}

Json Revive(Call& call) {
    const std::optional<int64_t> play = StageProgress::OpenSession(call.Store(), call.Player());
    if (!play) throw Refusal(ApiCode::NOT_EXISTS_GAME_SESSION);
    PaySecondChance(call, TagType::SPEND_CASH_FROM_STAGE_CONTINUE, {"stage_sessions", *play});
    return {};
}

Json GetScores(Call& call) {
    return Json(StageProgress::Scores(call.Store(), call.Player(), call.Arg<List<int64_t>>(0)));
}

/// The player's progress through each listed chapter, one entry per difficulty that has stages: the index of the
/// furthest cleared stage of its map (-1 for none) and whether the whole map is cleared. Unknown chapters are left out.
Json GetStageStatus(Call& call) {
    const StageBook& book = Book(call);
    List<Ref<Model::Domain::Entity::StageStatusEntity>> statuses;
    for (const int64_t chapterId : call.Arg<List<int64_t>>(0)) {
        if (!book.FindChapter(chapterId)) continue;
        for (int32_t difficult = 0; difficult < 3; ++difficult) {
            const auto map = book.MapStages(chapterId, difficult);
            if (map.IsEmpty()) continue;
            auto status = MakeRef<Model::Domain::Entity::StageStatusEntity>();
            status->chapterId = chapterId;
            status->stageDifficult = difficult;
            status->lastClearStageIdx = -1;
            for (int index = 0; index < map.Count(); ++index) {
                if (StageProgress::Score(call.Store(), call.Player(), map[index]->row->code)) {
                    status->lastClearStageIdx = index;
                }
            }
            status->allClear = IsMapCleared(call.Store(), call.Player(), map);
            statuses.Add(status);
        }
    }
    return Json(statuses);
}

Json GetLastChapterIndex(Call& call) { return LastChapterNumber(call); }

Json GetTrophyCount(Call& call) {
    Json counts = Json::Object();
    for (const auto& [chapter, count] : StageProgress::TrophyCounts(call.Store(), call.Player())) {
        counts.Set(std::to_string(chapter), count);
    }
    return counts;
}

int32_t TotalTrophies(const Call& call) {
    int32_t total = 0;
    for (const auto& [chapter, count] : StageProgress::TrophyCounts(call.Store(), call.Player())) total += count;
    return total;
}

/// Rewards are taken in the order of their sheet, each once the player has its number of trophies.
Json TakeTrophyReward(Call& call) {
    const auto code = call.Arg<int64_t>(0);
    Statement last = call.Store().Prepare("SELECT last_trophy_reward FROM users WHERE id = ?");
    if (!last.Bind(1, call.Player()).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    const std::optional<int64_t> taken = last.OptionalInteger(0);
    const auto& rewards = Book(call).TrophyRewards();
    int next = 0;
    if (taken) {
        next = -1;
        for (int index = 0; index < rewards.Count(); ++index) {
            if (rewards[index]->code == *taken) next = index + 1;
        }
    }
    if (next < 0 || next >= rewards.Count() || rewards[next]->code != code ||
        TotalTrophies(call) < rewards[next]->count) {
        throw Refusal(ApiCode::NO_AVAILABLE_TROPHY_REWARD);
    }
    // The stand-in keeps only some kinds of item, so it cannot give the others.
    const auto& reward = rewards[next];
    if (!Holdings::CanGive(call.Rules(), reward->reward)) {
        throw Refusal(ApiCode::NO_AVAILABLE_TROPHY_REWARD, "the stand-in cannot give that item");
    }
    const auto record = Holdings::Give(call.Store(), call.Rules(), call.Player(), reward->reward, reward->quantity,
                                       TagType::EARN_ITEM_FROM_TROPHY_REWARD);
    call.Push(SpmAction::ActionType::ItemTransaction, Json::Array({Json(record)}));
    call.Store().Prepare("UPDATE users SET last_trophy_reward = ? WHERE id = ?").BindAll(code, call.Player()).Run();
    return {};
}

const RemoteClass stage("Stage", {
                                     {"start", Access::Player, &Start},
                                     {"complete", Access::Player, &Complete},
                                     {"revive", Access::Player, &Revive},
                                     {"getScores", Access::Player, &GetScores},
                                     {"getStageStatus", Access::Player, &GetStageStatus},
                                     {"getLastChapterIndex", Access::Player, &GetLastChapterIndex},
                                     {"getTrophyCount", Access::Player, &GetTrophyCount},
                                     {"takeTrophyReward", Access::Player, &TakeTrophyReward},
                                 });

}

}
