/*
 * Names the ranked modes and the match results.
 */
#pragma once

namespace Program::Model::Domain::Type {

/* Numbered 0 to 3, like the same four names in FamilyType. */
enum class RankModeType { Health, Score, Convert, Lucky };

enum class MatchResultType { None = -1, LOSE, DRAW, WIN, AVOID };

}
