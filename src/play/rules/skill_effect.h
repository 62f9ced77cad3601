#pragma once

#include <optional>
#include <string_view>

#include "play/rules/skill_value.h"
#include "runtime/delegate.h"
#include "runtime/list.h"

#include "play/chart/note.h"

namespace Program::InGame {
class DataManager;
}

namespace Program::Model::Service::Content::CellSkill {

/// What a skill does once it fires: a list of effect items, each an apply target, filters on the target, an apply
/// type and the moment when it ends.
///
///     StNoteAll|StsNoteFamilyType#SfScore|SaIncreasePercent#20|SdTimeOut#5
class SkillEffect {
public:
    /// A member name and, after "#", a value token. A name that is no member fails and leaves the type as it was.
#define NUVO_SKILL_EFFECT_PART(Name, Enum)                      \
    class Name {                                                \
    public:                                                     \
        bool Parse(std::string_view text);                      \
        Domain::Type::Enum Type() const { return type; }        \
        const SkillValue& Value() const { return value; }       \
                                                                \
    private:                                                    \
        Domain::Type::Enum type{};                              \
        SkillValue value;                                       \
    };
    NUVO_SKILL_EFFECT_PART(ApplyTarget, SkillTargetType)
    NUVO_SKILL_EFFECT_PART(TargetStatusItem, SkillTargetStatusType)
    NUVO_SKILL_EFFECT_PART(ApplyType, SkillApplyType)
#undef NUVO_SKILL_EFFECT_PART

    class DestroyType {
    public:
        /// The member name and its first value; a second value may follow.
        bool Parse(std::string_view text);
        /// The ending of an item that names none: by count, and the count -1 never runs out.
        void Open();
        Domain::Type::SkillDestroyType Type() const { return type; }
        const SkillValue& Value1() const { return value1; }
        const SkillValue& Value2() const { return value2; }

    private:
        Domain::Type::SkillDestroyType type{};
        SkillValue value1;
        SkillValue value2;
    };

    class EffectItem {
    public:
        /// Taken when it had an "St" part and an "Sa" part, even where these named nothing.
        bool Parse(std::string_view text);

        const ApplyTarget& GetApplyTarget() const { return applyTarget; }
        /// Absent when the item has no filter.
        const std::optional<List<TargetStatusItem>>& TargetStatus() const { return targetStatus; }
        const ApplyType& GetApplyType() const { return applyType; }
        const DestroyType& GetDestroyType() const { return destroyType; }
        /// Whether the note passes every note filter (type, family, latest judgement); true without filters.
        bool CheckNote(const InGame::Note& note) const;
        /// Whether the fever level passes every fever filter; true without filters.
        bool CheckFever(InGame::FeverStatus fever) const;

    private:
        ApplyTarget applyTarget;
        std::optional<List<TargetStatusItem>> targetStatus;
        ApplyType applyType;
        DestroyType destroyType;
    };

    /// What every effect operation is given.
    struct RuntimeParam {
        double elapsed = 0; // game time, in seconds
        int activeCellChannel = 0;
        Handle<InGame::DataManager> data;
        /// The note of the event being handled; none in the frame's update.
        Ref<InGame::Note> activeSkillNote;
    };

    class RuntimeData;
    /// The handler of a target kind, applying (true) or removing (false) a fired effect.
    using Handler = Delegate<void(const EffectItem&, RuntimeData&, const RuntimeParam&, bool)>;

    /// An effect that has fired, until it ends.
    class RuntimeData : public Object {
    public:
        explicit RuntimeData(Handler handler) : handler(std::move(handler)) {}

        /// `note` is the note whose event fired the skill, if there is one.
        void Open(const EffectItem& item, double elapsed, Ref<InGame::Note> note = {});
        void Close() {
            staticData.reset();
            activateNote = nullptr;
        }
        bool IsFinished(double elapsed) const;
        void Apply(const RuntimeParam& param);
        void UnApply(const RuntimeParam& param);
        /// Applies once for every tick that has passed since the last application, a part of a tick counting as a
        /// whole one, at the times of those ticks, the last one now.
        void OnUpdate(const RuntimeParam& param);

        const std::optional<EffectItem>& StaticData() const { return staticData; }
        const Ref<InGame::Note>& ActivateNote() const { return activateNote; }
        double ActivateElapsed() const { return activateElapsed; }
        /// Whether the effect's modifier went onto its value, so that its end takes exactly one off again.
        bool ModifierApplied() const { return modifierApplied; }
        void SetModifierApplied(bool value) { modifierApplied = value; }
        int32_t RemainCount() const { return remainCount; }
        void SetRemainCount(int32_t value) { remainCount = value; }
        double TimeOut() const { return timeOut; }
        double Tick() const { return tick; }
        double LastTick() const { return lastTick; }

    private:
        bool IsTimedOut(double elapsed) const;

        Handler handler;
        std::optional<EffectItem> staticData;
        Ref<InGame::Note> activateNote;
        double activateElapsed = 0;
        bool modifierApplied = false;
        int32_t remainCount = -1;
        double timeOut = 0;
        double tick = 0;
        double lastTick = -1;
    };

    /// True when at least one item was taken.
    bool Parse(std::string_view text);
    void Close() { effects.Clear(); }
    const List<EffectItem>& Effects() const { return effects; }

private:
    List<EffectItem> effects;
};

}
