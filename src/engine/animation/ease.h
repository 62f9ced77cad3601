#pragma once

namespace Engine {

/// How a clip moves from one key to the next.
enum class Ease {
    Linear,
    /// Holds the earlier value until the key is reached.
    Step,
    In,
    Out,
    InOut,
    CubicIn,
    CubicOut,
    BackIn,
    BackOut,
    ElasticOut,
    BounceOut,
};

/// Maps 0..1 to a blend that starts at 0 and ends at 1, and may overshoot in between.
float Eased(Ease ease, float t);

}
