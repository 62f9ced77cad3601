/*
 * Keeps a fixed table of option rules and answers questions about them: which rule a type or name
 * has, and whether a value fits its range. The group functions treat option types as a tree and
 * work out which types a given set still lacks. They go from a type to its rule, from the rule to
 * its group, then up or down the tree. A type with no rule or no group drops out of that walk.
 */
#include "audio/chart/predefined_option.h"

#include <limits>

#include "runtime/numeric.h"
#include "runtime/ordered_set.h"

namespace SEQ {
namespace {

using Groups = PredefinedOption::Groups;
using Rules = List<Ref<PredefinedOption>>;

Ref<PredefinedOption> RuleOf(const Rules& rules, int type) {
    return rules.Find([=](const auto& rule) { return rule->Type() == type; });
}

Ref<Groups> GroupOf(const Rules& rules, int type) {
    const auto rule = RuleOf(rules, type);
    return rule ? rule->Group() : nullptr;
}

// A member listed in several groups is found once, because the result is gathered in a set. No
// match gives nullopt, not an empty list, and both callers pass that straight on.
std::optional<List<int>> MembersOf(const OrderedSet<Ref<Groups>>& groups, auto matches) {
    OrderedSet<int> found;
    for (const auto& group : groups) {
        for (const int member : group->Members()) {
            if (matches(member)) found.Add(member);
        }
    }
    if (found.IsEmpty()) return std::nullopt;
    return found.ToList();
}

}

PredefinedOption::PredefinedOption(int type, std::string name, uint32_t target, std::string description, int min,
                                   int max, Ref<Groups> group)
    : type(type),
      name(std::move(name)),
      target(target),
      description(std::move(description)),
      min(min),
      max(max),
      group(std::move(group)) {}

// Built on the first call and shared from then on. These rules are given no group, so the two
// Collect functions return nullopt when run on this default table.
const Rules& PredefinedOption::AllRules() {
    constexpr int Least = std::numeric_limits<int>::min();
    constexpr int Most = std::numeric_limits<int>::max();
    static const Rules rules{
        MakeRef<PredefinedOption>(Types::Volume, "Volume", Targets::Event,
                                  "Audio volume [0 ~ 127 (0 = 0%, 127 = 100%)]", 0, 127),
        MakeRef<PredefinedOption>(Types::Level, "Level", Targets::Sequencer, "For contents", Least, Most),
        MakeRef<PredefinedOption>(Types::Speed, "Speed", Targets::Sequencer, "For contents", Least, Most),
    };
    return rules;
}

Ref<PredefinedOption> PredefinedOption::GetRule(int type) { return RuleOf(AllRules(), type); }

Ref<PredefinedOption> PredefinedOption::GetRuleByName(std::string_view name) {
    return AllRules().Find([=](const auto& rule) { return rule->name == name; });
}

// With the Volume rule, 127 is Valid and 128 is Invalid, as both bounds are inclusive. A type such
// as 1100, which has no rule, gives None.
PredefinedOption::Validate PredefinedOption::VerifyValue(int type, int value) {
    const auto rule = GetRule(type);
    if (!rule) return Validate::None;
    return rule->Contains(value) ? Validate::Valid : Validate::Invalid;
}

// The leading :: is needed: a plain Clamp would find this one-argument member instead of the
// global function.
int PredefinedOption::Clamp(int value) const { return ::Clamp(value, min, max); }

// Links both ways: the parent holds a Ref to the new group, which holds its parent by Handle.
Groups::Groups(const Ref<Groups>& parent, List<int> members) : parentGroup(parent), members(std::move(members)) {
    if (parent) parent->childGroups.Add(this);
}

Ref<Groups> Groups::GetRootGroup() { return parentGroup ? parentGroup->GetRootGroup() : Ref(this); }

List<Ref<Groups>> Groups::CollectAllGroupInHierarchy() {
    List<Ref<Groups>> all{Ref(this)};
    for (const auto& child : childGroups) all.AddRange(child->CollectAllGroupInHierarchy());
    return all;
}

std::optional<List<int>> Groups::CollectMissingTypes(const List<int>& types, const Rules& rules) {
    OrderedSet<Ref<Groups>> groups;
    for (const int type : types) {
        // Climbs to the root, so ancestors must be complete too, but siblings are not visited.
        // With a root of {1} and a child of {2, 3}, the input {2} gives 1 and 3 as missing.
        for (auto group = GroupOf(rules, type); group; group = group->ParentGroup()) groups.Add(group);
    }
    return MembersOf(groups, [&](int member) { return !types.Contains(member); });
}

std::optional<List<int>> Groups::CollectIncompleteTypes(const List<int>& types, const Rules& rules) {
    const auto missing = CollectMissingTypes(types, rules);
    if (!missing) return std::nullopt;
    OrderedSet<Ref<Groups>> groups;
    for (const int type : *missing) {
        const auto group = GroupOf(rules, type);
        if (!group) continue;
        // Goes down, not up: a gap spoils its own group and those below. With the same tree, {2,
        // 3} lacks 1, so 2 and 3 are incomplete; {1, 2} lacks 3, so 2 is incomplete but 1 is not.
        for (const auto& member : group->CollectAllGroupInHierarchy()) groups.Add(member);
    }
    return MembersOf(groups, [&](int member) { return types.Contains(member); });
}

}
