#pragma once

#include "content/domain/asset/mission_data.h"
#include "content/domain/entity/mission_entities.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "runtime/delegate.h"
#include "runtime/enum_names.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content {

/// A mission of the mission sheet, and the player's progress on the day's five and on the long limited chain, as the
/// server counts it. Features only report that something that may count happened; the next refresh asks the server.
class AchieveMission : public Core::ContentsSingleton<AchieveMission> {
public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT, NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD)
    using AchieveType = Domain::Type::AchieveType;
    using AchieveMissionData = Domain::Asset::AchieveMissionData;
    using DailyAchieveMission = Domain::Entity::DailyAchieveMission;
    using LimitedAchieveMission = Domain::Entity::LimitedAchieveMission;
    using LimitedList = List<Ref<LimitedAchieveMission>>;
    using ResultCallback = Delegate<void(HttpResult)>;

    explicit AchieveMission(Ref<AchieveMissionData> row) : assetModel(std::move(row)) {}

    static List<Ref<AchieveMission>> Datas();
    static Ref<AchieveMission> GetData(int64_t code);
    static Ref<DailyAchieveMission> GetDailyStatus();
    static Ref<LimitedList> GetLimitedStatus();
    static bool DailyComplete();
    static bool LimitedComplete();
    static Ref<AchieveMission> CurrentDaily();
    static Ref<AchieveMission> CurrentLimited();
    static int32_t CurrentDailyOrder();
    static int32_t CurrentDailyCount();
    static void SetCurrentDailyCount(int32_t count);
    static int32_t CurrentLimitedCount();
    static void SetCurrentLimitedCount(int32_t count);
    static bool IsUpdateDirty();

    /// A reward waits in either chain.
    static bool IsRewardExist();
    /// The reward goes to the mailbox. The caller marks the slot taken in the stored reply and reads the chain again.
    static void HttpGetDailyReward(ResultCallback callback);
    static void HttpGetLimitedReward(int64_t missionId, ResultCallback callback);
    /// Reads both chains again when a report asked for it.
    static Task HttpUpdate();
    static void ParseDaily();
    static void ParseLimited();
    /// Asks for a refresh when the type is one that a current mission counts, or when a chain has no current one.
    /// Safe to call while the service is closed.
    static void SetUpdateDirty(AchieveType type);
    static void SetUpdateDirtyForced();

    int64_t Code() const { return assetModel->code; }
    AchieveType Type() const { return assetModel->type; }
    int32_t Param() const { return assetModel->param.value_or(-1); }
    int32_t Value() const { return assetModel->value; }
    int64_t RewardItemCode() const { return assetModel->rewardItem; }
    int32_t RewardQuantity() const { return assetModel->rewardQuantity; }
    int32_t UnlockChapter() const { return assetModel->unlockChapter; }
    int32_t Option() const { return assetModel->option; }
    bool Daily() const { return assetModel->daily; }
    Domain::Type::SceneMoveType SceneType() const { return assetModel->sceneType; }
    Domain::TextId MissionTitle() const { return assetModel->missionTitle; }

private:
    friend InternalSingleton;
    class Service;

    Ref<AchieveMissionData> assetModel;
};

class AchieveMission::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, AchieveMission> {
public:
    Ref<DailyAchieveMission> dailyStatus;
    Ref<LimitedList> limitedStatus;
    bool isUpdateDirty = true;
    bool dailyComplete = false;
    bool limitedComplete = false;
    Ref<AchieveMission> currentDaily;
    int32_t currentDailyOrder = 1;
    int32_t currentDailyCount = 0;
    Ref<AchieveMission> currentLimited;
    int32_t currentLimitedCount = 0;

    Ref<LimitedAchieveMission> GetLimitedStatus(int64_t missionId) const;
    void ParseDaily();
    void ParseLimited();
    Task Update();
    Task ReadLimited();
    void ResetDaily();
    void ResetLimited();
    void SendAnalystMissionClear(int64_t missionId, int32_t order) const;

private:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
};

}
