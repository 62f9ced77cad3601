#pragma once

#include "play/session/data_manager.h"

namespace Program::InGame {

/// A ranked match's recorded opponent: its known final score, paid out in one share per note as the notes reach the
/// judgement line, and its life part at the end.
class AIPlayerManager : public Object {
public:
    void Open(const Ref<DataManager>& manager);
    void Close();
    void OnUpdate();
    /// Pays every unpaid share up to and including position `index`.
    void AddScore(int index);
    void AddLifeScore();

    const List<double>& ShuffledAIScores() const { return shuffledAIScores; }
    double LifeScore() const { return lifeScore; }

private:
    Handle<DataManager> dataManager;
    List<double> shuffledAIScores;
    double lifeScore = 0;
    int aiScoreIndex = 0;
    bool lifePaid = false;
};

}
