#pragma once

namespace Program::View::Content::StoryResult {

/// How a story play ended, as its result screen tells it: a clear, a score below the target, or no HP left.
enum class OutcomeType { Win, Lose_Score, Lose_Hp };

}
