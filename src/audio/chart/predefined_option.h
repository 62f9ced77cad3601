#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/list.h"

namespace SEQ {

/// The rule for one type of option that a chart's records may carry.
class PredefinedOption : public Object {
public:
    struct Types {
        enum : int { Volume = 1001, Level = 1101, Speed = 1102 };
    };

    /// Flags: the records that an option may be attached to.
    struct Targets {
        enum : uint32_t { None = 0, Sequencer = 1, Tempo = 2, Object = 4, Channel = 8, Event = 16, All = 0xFFFFFFFF };
    };

    /// None: there is no rule for the type.
    enum class Validate { None, Invalid, Valid };

    /// Option types that belong together, as a node of a tree.
    class Groups : public Object {
    public:
        /// The parent, if any, keeps the new group alive.
        Groups(const Ref<Groups>& parentGroup, List<int> members);

        Ref<Groups> ParentGroup() const { return parentGroup; }
        const List<Ref<Groups>>& ChildGroups() const { return childGroups; }
        const List<int>& Members() const { return members; }

        Ref<Groups> GetRootGroup();
        /// This group and its descendants, depth first.
        List<Ref<Groups>> CollectAllGroupInHierarchy();

        /// The types that the groups of `types`, and their ancestors, still lack; nothing if none.
        static std::optional<List<int>> CollectMissingTypes(const List<int>& types,
                                                            const List<Ref<PredefinedOption>>& rules = AllRules());
        /// Those of `types` that belong to such an incomplete group or one below it; nothing if none.
        static std::optional<List<int>> CollectIncompleteTypes(const List<int>& types,
                                                               const List<Ref<PredefinedOption>>& rules = AllRules());

    private:
        Handle<Groups> parentGroup;
        List<Ref<Groups>> childGroups;
        List<int> members;
    };

    PredefinedOption(int type, std::string name, uint32_t target, std::string description, int min, int max,
                     Ref<Groups> group = nullptr);

    /// By rising type.
    static const List<Ref<PredefinedOption>>& AllRules();
    static Ref<PredefinedOption> GetRule(int type);
    static Ref<PredefinedOption> GetRuleByName(std::string_view name);
    static Validate VerifyValue(int type, int value);

    int Type() const { return type; }
    const std::string& Name() const { return name; }
    uint32_t Target() const { return target; }
    const std::string& Description() const { return description; }
    int Min() const { return min; }
    int Max() const { return max; }
    const Ref<Groups>& Group() const { return group; }

    bool Contains(int value) const { return value >= min && value <= max; }
    int Clamp(int value) const;

private:
    int type;
    std::string name;
    uint32_t target;
    std::string description;
    int min;
    int max;
    Ref<Groups> group;
};

}
