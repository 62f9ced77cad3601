#pragma once

#include "core/analytics/analyst.h"
#include "play/result/game_result.h"
#include "play/session/game_start_data.h"

namespace Program::Presents {

/// What every result screen reports of the play that ended: its times, the deck's cells with their skill counts, the
/// fevers, the judgements, whether it was cleared and how it ended, and the score.
Model::Service::Implement::Analyst::Play PlayReportOf(const Program::InGame::GameResult& gameResult,
                                                      const Ref<Program::InGame::GameStartData>& start, bool clear);

}
