#pragma once

#include <cstdint>

#include "content/domain/type/stage_types.h"

/// How a play counts in the two season modes. The client works its own figures out with these, and the stand-in keeps
/// the server's with the same code, so both come to the same points.
namespace Program::Model::Rules::SeasonPoints {

/// The points of a streaming play: the difficulty's extra points plus one point for every `pointPerScore` of score
/// (truncated toward zero). A play without score adds nothing; a divisor below 1 counts no score.
inline int32_t StreamingPoints(int32_t score, int32_t difficultyBonus, int32_t pointPerScore) {
    if (score <= 0) return 0;
    return difficultyBonus + (pointPerScore >= 1 ? score / pointPerScore : 0);
}

/// Which of the three extra-point settings a difficulty reads: Normal and Hard their own, anything else Easy's.
inline int32_t DifficultyBonus(Domain::Type::DifficultType difficult, int32_t easy, int32_t normal, int32_t hard) {
    switch (difficult) {
        case Domain::Type::DifficultType::Normal: return normal;
        case Domain::Type::DifficultType::Hard: return hard;
        default: return easy;
    }
}

/// A concert entry keeps the best score on each of its four songs; a lower score changes nothing.
inline int32_t BestScore(int32_t stored, int32_t score) { return score > stored ? score : stored; }

}
