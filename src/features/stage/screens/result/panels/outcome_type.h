#pragma once

namespace Program::View::Content::StoryResult {

/// How a story play ended, as its result screen tells it: a clear, a score below the target, no HP left, or a play
/// given up from the pause, which is scored as far as it went and is no knock-out whatever the heart held.
enum class OutcomeType { Win, Lose_Score, Lose_Hp, Quit };

}
