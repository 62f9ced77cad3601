#pragma once

#include "play/judge/judge_manager.h"

namespace Program::InGame {

/// One player's play: its data hub, clock and judgement.
class PlayerManager : public Object {
public:
    /// Without `rules`, the cells' own (`CellSkillRules`).
    void Open(Ref<GameStartData> startData, Ref<ITouchSource> touches, Ref<ISkillRules> rules);
    void Close();

    void Play();
    void Stop();
    bool IsPaused() const;
    void Pause();
    void Resume(double rewindTime);
    /// Takes (true) or declines (false) the revive offer.
    void Revive(bool isRevive);
    void OnUpdate();
    /// A ranked match back from the background after `deltaTime` real seconds.
    void OnProcessResumeRank(double deltaTime);
    /// The windows in seconds for the track's height in pixels, and the lane area in world units.
    void OnResize(double trackHeight, glm::vec2 laneLowerLeft, glm::vec2 laneUpperRight);

    const Ref<InGame::DataManager>& DataManager() const { return dataManager; }
    const Ref<JudgeManager>& Judge() const { return judge; }

private:
    bool IsRank() const;

    Ref<InGame::DataManager> dataManager;
    Ref<JudgeManager> judge;
    float pauseTime = 0;
};

}
