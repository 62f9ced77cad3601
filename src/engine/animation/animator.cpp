#include "engine/animation/animator.h"

#include "runtime/text/strings.h"

namespace Engine {

REGISTER_COMPONENT(Animator, start, rules);

bool ParseField(std::string_view text, AnimatorConditions& conditions) {
    conditions = {};
    for (const std::string& word : Split(text, ' ', EmptyPieces::Drop)) {
        AnimatorConditions::Condition condition;
        if (const size_t sign = word.find('='); sign != word.npos) {
            if (!ParseField(word.substr(sign + 1), condition.value)) return false;
            condition.parameter = word.substr(0, sign);
            condition.wantsEqual = !condition.parameter.ends_with('!');
        } else {
            condition.parameter = word;
            condition.wantsEqual = word.starts_with('!');
        }
        condition.parameter = Trim(condition.parameter, "!");
        if (condition.parameter.empty()) return false;
        conditions.all.push_back(std::move(condition));
    }
    return true;
}

void Animator::SetTrigger(std::string_view name) {
    Parameter& trigger = Touch(name);
    trigger.value = 1;
    trigger.isTrigger = true;
    // At once, so that two triggers in one frame take effect in the order in which they were set.
    if (IsActiveAndEnabled()) FollowRules();
}

void Animator::ResetTrigger(std::string_view name) { Touch(name).value = 0; }

void Animator::SetInteger(std::string_view name, int value) {
    Touch(name).value = value;
    Wake();
}

int Animator::GetInteger(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found == parameters.end() ? 0 : found->value;
}

Animator::Parameter& Animator::Touch(std::string_view name) {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    if (found == parameters.end()) return parameters.emplace_back(Parameter{std::string(name)});
    std::rotate(found, found + 1, parameters.end());
    return parameters.back();
}

void Animator::Play(std::string_view state) {
    const Ref<Animator> pinned = this;
    const Ref<ClipState> left = std::exchange(current, State(state));
    const bool wasNeverShown = left && left->isPlaying && left->isAtStart;
    stateName = state;
    if (left) left->Stop();
    if (current) current->Start();
    Wake();
    // A state such as "Init" is entered only for its pose, and may be left again within the frame.
    if (wasNeverShown) {
        BindClips();
        left->Pose(0);
    }
}

float Animator::NormalizedTime() const {
    return current && current->isPlaying && current->Length() > 0 ? current->NormalizedTime() : 1;
}

void Animator::OnEnable() {
    if (stateName.empty()) Play(start);
    FollowRules();
}

void Animator::OnDisable() {
    if (current) std::exchange(current, nullptr)->Stop();
    stateName.clear();
    for (Parameter& parameter : parameters) {
        if (parameter.isTrigger) parameter.value = 0;
    }
}

bool Animator::Advance() {
    FollowRules();
    if (const Ref<ClipState> state = current; state && state->isPlaying && !IsDestroyed()) {
        BindClips();
        state->Advance(*GetNode());
        if (IsActiveAndEnabled()) FollowRules();
    }
    return current && current->isPlaying;
}

bool Animator::IsPendingTrigger(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found != parameters.end() && found->isTrigger && found->value != 0;
}

bool Animator::IsMentioned(std::string_view parameter) const {
    return rules.Exists([&](const Rule& rule) {
        return std::ranges::count(rule.when.all, parameter, &AnimatorConditions::Condition::parameter) > 0;
    });
}

bool Animator::Applies(const Rule& rule) const {
    if (!rule.from.IsEmpty() && !rule.from.Contains(stateName)) return false;
    if ((rule.atEnd || rule.when.all.empty()) && NormalizedTime() < 1) return false;
    bool hasTrigger = false;
    for (const AnimatorConditions::Condition& condition : rule.when.all) {
        if ((GetInteger(condition.parameter) == condition.value) != condition.wantsEqual) return false;
        hasTrigger |= IsPendingTrigger(condition.parameter);
    }
    // Only a trigger restarts the state that is already current.
    return hasTrigger || rule.to != stateName;
}

bool Animator::FollowOneRule() {
    for (Parameter& parameter : parameters) {
        if (!parameter.isTrigger || parameter.value == 0 || IsMentioned(parameter.name)) continue;
        parameter.value = 0;
        if (const Ref<ClipState> state = State(parameter.name)) {
            Play(state->Name());
            return true;
        }
    }
    const int index = rules.FindIndex([this](const Rule& rule) { return Applies(rule); });
    if (index < 0) return false;
    for (const AnimatorConditions::Condition& condition : rules[index].when.all) {
        if (IsPendingTrigger(condition.parameter)) ResetTrigger(condition.parameter);
    }
    Play(rules[index].to);
    return true;
}

void Animator::FollowRules() {
    // Bounded, since rules may lead round in a circle.
    constexpr int MaxSteps = 8;
    const Ref<Animator> pinned = this;
    for (int step = 0; step < MaxSteps && IsActiveAndEnabled() && FollowOneRule(); ++step) {
    }
}

}
