/*
 * Splits the opponent's final score into a life part and one share per note, then pays the shares
 * into the ScoreAI statistic as the play moves on. Open must come first; OnUpdate then runs each
 * frame, before DataManager::InitFrame empties the judged lists it reads. AddLifeScore has to be
 * called before Close, after which nothing is paid.
 */
#include "play/session/ai_player_manager.h"

#include "foundation/system_extension.h"

namespace Program::InGame {

void AIPlayerManager::Open(const Ref<DataManager>& manager) {
    dataManager = manager;
    const GameStartData::PlayerInfo& player = *manager->StartData()->myPlayer;
    const int n = manager->Notes()->PrebuiltNotes().Count();
    const double total = player.objectiveScore;
    lifeScore = player.objectiveLifeToScoreRate * total;
    const double rest = total - lifeScore;
    shuffledAIScores.Clear();
    if (n >= 1) {
        const int half = int(float(n) * 0.5f);
        const double early = rest * double(0.45f);
        // The first half of the notes splits about 45% of the rest and the others split what
        // remains. With rest 900 and 4 notes, that is about 202.5 twice and 247.5 twice.
        for (int i = 0; i < n; ++i) shuffledAIScores.Add(i < half ? early / half : (rest - early) / (n - half));
        for (int i = 0; i < n; ++i) {
            // Swaps each position with itself or a later one, which mixes small and large shares
            // without changing their sum.
            std::swap(shuffledAIScores[i], shuffledAIScores[Extension::SystemExtension::RandomRange(i, n)]);
        }
    }
    aiScoreIndex = 0;
    lifePaid = false;
}

void AIPlayerManager::Close() {
    dataManager = nullptr;
    shuffledAIScores.Clear();
}

void AIPlayerManager::OnUpdate() {
    if (!dataManager) return;
    const DynamicData& state = *dataManager->Dynamic();
    const double bottom = state.currentFrameJudgeBottomTime[3], top = state.currentFrameJudgeTopTime[3];
    for (const auto& lane : dataManager->Notes()->CurrentFrameNotes()) {
        for (const Ref<Note>& note : lane) {
            // A note in this window pays whether or not the player hits it.
            if (note->TimeStart() >= bottom && note->TimeStart() <= top && note->EventId() > aiScoreIndex) {
                AddScore(note->EventId());
            }
        }
    }
    for (const auto& lane : state.currentFrameJudgedStaticNotes) {
        for (const Ref<Note>& note : lane) {
            if (note->EventId() > aiScoreIndex) AddScore(note->EventId());
        }
    }
}

void AIPlayerManager::AddScore(int index) {
    if (index < aiScoreIndex || !dataManager) return;
    // aiScoreIndex is the next unpaid position, so skipped notes are caught up: at 2, a call with
    // 4 pays 2, 3 and 4 and leaves 5. The count stops an index past the last share.
    while (aiScoreIndex <= index && aiScoreIndex < shuffledAIScores.Count()) {
        dataManager->Result()->AddNormalValue(GameResult::NormalValueType::ScoreAI, shuffledAIScores[aiScoreIndex]);
        ++aiScoreIndex;
    }
}

void AIPlayerManager::AddLifeScore() {
    if (lifePaid || !dataManager) return;
    // Set before paying, so a repeated call adds nothing.
    lifePaid = true;
    dataManager->Result()->AddNormalValue(GameResult::NormalValueType::ScoreAI, lifeScore);
}

}
