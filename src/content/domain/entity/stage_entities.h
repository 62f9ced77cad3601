#pragma once

#include "content/domain/entity/entity.h"

namespace Program::Model::Domain::Entity {

/// One play of a story stage. The result token carries its `objectId` back.
struct StageGameSessionEntity : IdentifiableEntity {
    int64_t stageId = 0;
    int32_t missionClear = 0; // bit set of the bonus missions cleared in this play
    int32_t score = 0;

    RECORD(IdentifiableEntity, FIELD(stageId), FIELD(missionClear), FIELD(score))
};

/// The player's best on one stage.
struct StageGameScoreEntity : IdentifiableEntity {
    int64_t stageId = 0;
    int32_t missionClear = 0; // bit set of the bonus missions cleared so far
    int32_t score = 0;

    RECORD(IdentifiableEntity, FIELD(stageId), FIELD(missionClear), FIELD(score))
};

/// Progress through one chapter at one difficulty.
struct StageStatusEntity : Entity {
    int64_t chapterId = 0;
    int32_t stageDifficult = 0;
    int32_t lastClearStageIdx = 0;
    bool allClear = false;

    RECORD(Entity, FIELD(chapterId), FIELD(stageDifficult), FIELD(lastClearStageIdx), FIELD(allClear))
};

struct ChapterStatusEntity : Entity {
    int64_t chapterId = 0;
    bool takeReward = false;

    RECORD(Entity, FIELD(chapterId), FIELD(takeReward))
};

struct PlayStatusEntity : IdentifiableEntity {
    int64_t owner = 0;
    std::string message;

    RECORD(IdentifiableEntity, FIELD(owner), FIELD(message))
};

}
