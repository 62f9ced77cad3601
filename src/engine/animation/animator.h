#pragma once

#include "engine/animation/clip_driver.h"

namespace Engine {

/// What must hold for a rule to apply: "In", "Show", "!Show", "State=2" or "State!=2", several parted by blanks.
struct AnimatorConditions {
    struct Condition {
        std::string parameter;
        int value = 0;
        bool wantsEqual = false;
    };

    std::vector<Condition> all;
};

bool ParseField(std::string_view text, AnimatorConditions& conditions);

/// Moves between named states by a table of rules, and plays the clip of the state's name if there is one. Deactivated
/// or disabled, it forgets its triggers and returns to its start state. docs/animation.md has examples.
class Animator final : public ClipDriver {
    COMPONENT(Animator, ClipDriver);

public:
    /// Stays set until a rule uses it. One that no rule mentions enters the state of its name, or does nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// A parameter that was never set is false, or 0.
    void SetBool(std::string_view name, bool value) { SetInteger(name, value); }
    bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Enters a state whatever the rules say, from its beginning.
    void Play(std::string_view state);
    const std::string& StateName() const { return stateName; }
    /// 1 once the state's clip has ended, and for a state without a clip.
    float NormalizedTime() const;

private:
    struct Rule {
        /// Any state when empty.
        List<std::string> from;
        std::string to;
        /// Without conditions, the rule waits for the end of the clip.
        AnimatorConditions when;
        bool atEnd = false;
        STRUCT_FIELDS(from, to, when, atEnd);
    };

    struct Parameter {
        std::string name;
        int value = 0;
        bool isTrigger = false;
    };

    void OnEnable() override;
    void OnDisable() override;
    bool Advance() override;

    /// Moves the parameter to the end of the list, which so keeps the order in which triggers were set.
    Parameter& Touch(std::string_view name);
    bool IsPendingTrigger(std::string_view name) const;
    bool IsMentioned(std::string_view parameter) const;
    bool Applies(const Rule& rule) const;
    bool FollowOneRule();
    void FollowRules();

    std::string start;
    List<Rule> rules;

    std::vector<Parameter> parameters;
    std::string stateName;
    Ref<ClipState> current;
};

}
