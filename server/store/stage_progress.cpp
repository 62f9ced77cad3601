#include "server/store/stage_progress.h"

#include "server/open_plays.h"
#include "server/second_chance.h"
#include "server/store/database.h"

namespace Program::Server::StageProgress {

namespace {

constexpr int32_t AllMissions = 7;

constexpr const char* Tables = R"(
CREATE TABLE IF NOT EXISTS stage_sessions (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    stage_id INTEGER NOT NULL,
    started_at INTEGER NOT NULL,
    open INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS stage_sessions_by_user ON stage_sessions(user_id, open);
CREATE TABLE IF NOT EXISTS stage_scores (
    user_id INTEGER NOT NULL REFERENCES users(id),
    stage_id INTEGER NOT NULL,
    chapter_id INTEGER NOT NULL,
    mission_clear INTEGER NOT NULL,
    score INTEGER NOT NULL,
    PRIMARY KEY (user_id, stage_id)
);
)";

Ref<Entity::StageGameScoreEntity> ScoreRow(const Statement& row, int64_t player) {
    auto score = MakeRef<Entity::StageGameScoreEntity>();
    score->objectId = player;
    score->stageId = row.Integer(0);
    score->missionClear = row.Integer32(1);
    score->score = row.Integer32(2);
    return score;
}

}

void EnsureTables(Database& database) {
    database.Execute(Tables);
    AddSecondChanceCount(database, "stage_sessions");
}

Ref<Entity::StageGameSessionEntity> Start(Database& database, int64_t player, int64_t stageId, int64_t nowMs) {
    database.Prepare("INSERT INTO stage_sessions (user_id, stage_id, started_at) VALUES (?, ?, ?)")
        .BindAll(player, stageId, nowMs)
        .Run();
    auto session = MakeRef<Entity::StageGameSessionEntity>();
    session->objectId = database.LastInsertId();
    // The play that it replaces can never be completed: it is let go, so that starts, the free lesson's above all,
    // leave nothing behind. After the new one is added, so that no new play is given the id of one let go. An older
    // store may hold a pile of them, which go a step at a time, the oldest first; meanwhile only the latest start
    // counts.
    database
        .Prepare(
            "DELETE FROM stage_sessions WHERE id IN (SELECT id FROM stage_sessions WHERE user_id = ? AND open = 1 "
            "AND id <> ? ORDER BY id LIMIT ?)")
        .BindAll(player, session->objectId, OpenPlays::LettingGoStep)
        .Run();
    session->stageId = stageId;
    return session;
}

std::optional<int64_t> OpenSessionStage(Database& database, int64_t player, int64_t sessionId) {
    if (OpenSession(database, player) != sessionId) return std::nullopt;
    Statement row = database.Prepare("SELECT stage_id FROM stage_sessions WHERE id = ?");
    if (!row.Bind(1, sessionId).Step()) return std::nullopt;
    return row.Integer(0);
}

std::optional<int64_t> OpenSession(Database& database, int64_t player) {
    Statement newest =
        database.Prepare("SELECT id FROM stage_sessions WHERE user_id = ? AND open = 1 ORDER BY id DESC LIMIT 1");
    if (!newest.Bind(1, player).Step()) return std::nullopt;
    // The newest open play is the player's only while no later one has been completed: the older ones that a start
    // has yet to let go of are still open.
    Statement later =
        database.Prepare("SELECT 1 FROM stage_sessions WHERE user_id = ? AND open = 0 AND id > ? LIMIT 1");
    if (later.BindAll(player, newest.Integer(0)).Step()) return std::nullopt;
    return newest.Integer(0);
}

void Close(Database& database, int64_t sessionId) {
    database.Prepare("UPDATE stage_sessions SET open = 0 WHERE id = ?").Bind(1, sessionId).Run();
}

Ref<Entity::StageGameScoreEntity> Record(Database& database, int64_t player, int64_t stageId, int64_t chapterId,
                                         int32_t missionClear, int32_t score) {
    database
        .Prepare("INSERT INTO stage_scores (user_id, stage_id, chapter_id, mission_clear, score) VALUES (?, ?, ?, ?, ?) "
                 "ON CONFLICT (user_id, stage_id) DO UPDATE SET mission_clear = mission_clear | excluded.mission_clear, "
                 "score = MAX(score, excluded.score)")
        .BindAll(player, stageId, chapterId, int64_t{missionClear & AllMissions}, int64_t{std::max(score, 0)})
        .Run();
    return Score(database, player, stageId);
}

List<Ref<Entity::StageGameScoreEntity>> Scores(Database& database, int64_t player, const List<int64_t>& chapterIds) {
    List<Ref<Entity::StageGameScoreEntity>> scores;
    for (const int64_t chapterId : chapterIds) {
        Statement rows = database.Prepare(
            "SELECT stage_id, mission_clear, score FROM stage_scores WHERE user_id = ? AND chapter_id = ? "
            "ORDER BY stage_id");
        rows.BindAll(player, chapterId);
        while (rows.Step()) scores.Add(ScoreRow(rows, player));
    }
    return scores;
}

Ref<Entity::StageGameScoreEntity> Score(Database& database, int64_t player, int64_t stageId) {
    Statement row =
        database.Prepare("SELECT stage_id, mission_clear, score FROM stage_scores WHERE user_id = ? AND stage_id = ?");
    if (!row.BindAll(player, stageId).Step()) return nullptr;
    return ScoreRow(row, player);
}

List<std::pair<int64_t, int32_t>> TrophyCounts(Database& database, int64_t player) {
    List<std::pair<int64_t, int32_t>> counts;
    Statement rows = database.Prepare(
        "SELECT chapter_id, COUNT(*) FROM stage_scores WHERE user_id = ? AND mission_clear = ? GROUP BY chapter_id "
        "ORDER BY chapter_id");
    rows.BindAll(player, int64_t{AllMissions});
    while (rows.Step()) counts.Add({rows.Integer(0), rows.Integer32(1)});
    return counts;
}

}
