/*
 * Holds a scripted story as plain data, together with the numbers and texts its stored form uses.
 * A sequencer names its first state by index, a state names the next one, and a state owns lists
 * of actions grouped by starting time. Actions share one base, whose public Serialize, Deserialize
 * and DeepCopy are completed by protected overrides in the kind's class. The playing classes take
 * these objects from the views; scene objects are held by handle, so a reader has to expect empty
 * ones.
 */
#pragma once

#include <string>

#include "content/records/managed_asset_bundle.h"
#include "engine/math/vector.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "runtime/delegate.h"
#include "runtime/list.h"
#include "runtime/object.h"

/// A story script travels as a template whose root carries records (ManagedAssetBundle); these are the records' kinds,
/// keys and the data they are read into.
namespace ScriptSequencer::Type {

// Action kinds here are not ActionType plus a fixed step, so the two must go through
// ActionTypeToDataKey and DataKeyToActionType. SetTransform is 24 here and 4 there, a step of 20,
// but Action_PlayBgmBuiltin is 27 against 6, a step of 21, because 26 has no name.
enum class DataKey : int32_t {
    Dirty = -1,
    Version = 0,
    Component_Image = 1,
    Component_Text = 2,
    Component_Animation = 3,
    Component_Button = 4,
    Class_Controller = 10,
    Class_Sequencer = 11,
    Class_State = 12,
    Class_Theater = 13,
    Action_SharedAnimtion = 20,
    Action_PrivateAnimation = 21,
    Action_SetText = 22,
    Action_SetVisible = 23,
    Action_SetTransform = 24,
    Action_ShowButton = 25,
    Action_PlayBgmBuiltin = 27,
    Action_PlaySfxBuiltin = 28,
    Action_Custom = 29,
};

// Dirty lies outside the kinds, so AllocAction gives nothing for it. A new kind needs a number
// here and in DataKey, a class derived from BaseActionData, and a list in ActionDataList with its
// place in the field description.
enum class ActionType : int32_t {
    Dirty = -1,
    PlayAnimation_Shared = 0,
    PlayAnimation_Private = 1,
    SetText = 2,
    SetVisible = 3,
    SetTransform = 4,
    ShowButton = 5,
    PlayBGM_Builtin = 6,
    PlaySFX_Builtin = 7,
    Custom = 8,
};

// Fixed by the action class in its constructor: None for the built-in sounds and custom actions,
// Single for transforms and buttons, Multi for animations, texts and visibility.
enum class TargetPoolType : int32_t { None = 0, Single = 1, Multi = 2 };
enum class PrintType : int32_t { Immediate = 0, Typing = 1 };
// Sequencer::BtnClickCallback ignores a button with any value other than JumpState, so a new value
// does nothing until it is handled there.
enum class ButtonActionType : int32_t { JumpState = 0 };

/// The name of a record kind, or its number when it has none.
std::string DataKeyName(int32_t dataKey);

}

namespace ScriptSequencer::RPath {

/// Entry markers and JSON keys, compared as whole texts.
struct RPathKey {
    static constexpr const char* CONTROLLER = "ctr";
    static constexpr const char* SEQUENCER = "seq";
    static constexpr const char* STATE = "stt";
    static constexpr const char* THEATER = "tht";
    static constexpr const char* ACTION = "act";
    static constexpr const char* CHAPTER_ID = "ctid";
    static constexpr const char* STAGE_ID = "stid";
    static constexpr const char* NEXT_STATE_LAUNCHER = "nsl";
    static constexpr const char* SKIP_STATE_BUTTON = "ssb";
    static constexpr const char* AUTO_RUN_NEXT = "arn";
    static constexpr const char* AUTO_DISABLE = "ad";
    static constexpr const char* DISABLE_IGNORE_COUNT = "dic";
    static constexpr const char* TAG_COUNT = "tgc";
    static constexpr const char* INDEX = "idx";
    static constexpr const char* NEXT_INDEX = "nidx";
    static constexpr const char* FIRST_STATE_INDEX = "fsidx";
    static constexpr const char* MAJOR_ID = "mjid";
    static constexpr const char* MINOR_ID = "mnid";
};

struct RPathFolder {
    static constexpr const char* RESOURCE = "Assets/Resources/";
};

// AUDIO is also the beginning of ANIMATION_CLIP, so a test or cut by ".a" catches both:
// StringExt::Trim with ".a" would turn "walk.anim" into "walknim".
struct RPathDotExt {
    static constexpr const char* ANIMATION_CLIP = ".anim";
    static constexpr const char* MATERIAL = ".mat";
    static constexpr const char* FONT = ".ttf";
    static constexpr const char* ASSETBUNDLE = ".bndl";
    static constexpr const char* AUDIO = ".a";
};

}

namespace ScriptSequencer::Ext {

struct StringExt {
    /// Whether `l` begins with `r`; an empty `r` begins every text.
    static bool IsInFolder(std::string_view l, std::string_view r) { return l.starts_with(r); }
    /// `s` with every occurrence of `trimStr` removed, wherever it stands.
    static std::string Trim(std::string s, std::string_view trimStr);
};

struct TransformExt {
    /// Names from the top of the hierarchy down to the node, joined by "/"; empty for none.
    static std::string GetHierarchyPath(const Handle<Engine::Node>& node);
};

struct ManagedAssetBundleExt {
    static ManagedAsset& AddAsset(ManagedAssetBundle& bundle, Type::DataKey type);
    static void AddData(ManagedAsset& asset, std::string value, Handle<Engine::Component> component);
};

}

namespace ScriptSequencer::Model::Data {

class BaseData : public Object {};

namespace Action {
// Declared ahead because the data classes below refer to it before its definition. Until then the
// type is incomplete, so code that creates or walks such a list cannot be written inline in them.
class ActionDataList;
}

class ControllerData : public BaseData {
public:
    int64_t MajorId = -1;
    int64_t MinorId = -1;
    Ref<Action::ActionDataList> BookmarkActionDataList;
    ControllerData();
    // BookmarkActionDataList is not described, so nothing that works through these fields will
    // carry it.
    STRUCT_FIELDS(MajorId, MinorId);
};

class SequencerData : public BaseData {
public:
    // Without a launcher the sequencer goes from a finished state straight to the next, as if
    // AutoRunNext were set.
    Handle<Engine::Component> NextStateLauncher;
    Handle<Engine::Component> SkipStateButton;
    // Matches a StateData::Index, not a position among the views. When no state has it,
    // Sequencer::Play returns false.
    int64_t FirstStateIndex = -1;
    STRUCT_FIELDS(Optional(NextStateLauncher), Optional(SkipStateButton), FirstStateIndex);
};

class StateData : public BaseData {
public:
    // The key by which the sequencer finds the state. Of two states with the same index the one
    // found later is left out of play, so a link to that index leads to the first.
    int64_t Index = -1;
    std::string DevDesc;
    // Looked up when this state is over. An index that no state has ends the story there, which is
    // how the default -1 closes it, as long as no state has -1 itself.
    int64_t NextIndex = -1;
    bool AutoRunNext = false;
    // Order counts: State::Update looks only at the next group that has not started. With offsets
    // 2 and then 1, the second group waits behind the first and starts after 2, not at 1.
    List<Ref<Action::ActionDataList>> ActionDataLists;
    void DescribeFields(Engine::Fields& described);
};

class TheaterData : public BaseData {
public:
    // Theater::GetTheaterObject returns the first entry whose tag matches, so a repeated tag hides
    // the later entry. An entry with an empty tag cannot be found.
    struct TagData {
        Handle<Engine::Node> Target;
        std::string Tag;
        STRUCT_FIELDS(Target, Tag);
    };
    bool AutoDisable = true;
    // Theater::Clear switches these on after it has hidden the theater's children, so a listed
    // node ends up active even if it was inactive before. Empty handles are passed over.
    List<Handle<Engine::Node>> DisableIgnores;
    List<TagData> TagDatas;
    STRUCT_FIELDS(AutoDisable, Optional(DisableIgnores), TagDatas);
};

}

/// The fields that every action record has, then the kind's own; a packaged story writes them out in full.
#define SCRIPT_ACTION_FIELDS(...)                                                                  \
    void DescribeFields(::Engine::Fields& described) {                                             \
        ENGINE_ADD_FIELDS(Index, Id, Offset, Optional(Targets) __VA_OPT__(, ) __VA_ARGS__);        \
    }                                                                                              \
    static_assert(true)

namespace ScriptSequencer::Model::Data::Action {

using Type::ActionType;
using Type::TargetPoolType;

// Serialize does not roll back, so after a failure the bundle can hold a partly written record. A
// caller that needs all or nothing has to discard the bundle.
class BaseActionData : public Object {
public:
    std::string BookmarkName;
    int32_t Index = -1;
    int64_t Id = -1;
    float Offset = 0;
    List<Handle<Engine::Node>> Targets;
    // Set by the kind's constructor and open to writing, but it has to keep agreeing with the
    // class: ActionDataList::Add throws on a record whose type and class differ.
    ActionType actionType = ActionType::PlayAnimation_Shared;

    ActionType GetActionType() const { return actionType; }
    TargetPoolType GetTargetPoolType() const { return targetPoolType; }

    static Type::DataKey ActionTypeToDataKey(ActionType actionType);
    static ActionType DataKeyToActionType(Type::DataKey dataKey);
    /// A new record of the kind with its defaults, or nothing outside the kinds.
    static Ref<BaseActionData> AllocAction(ActionType actionType);
    // Goes by way of ActionType, so both overloads make the same objects: Action_SetText, 22,
    // becomes SetText, 2, and gives a SetTextData.
    static Ref<BaseActionData> AllocAction(Type::DataKey dataKey) { return AllocAction(DataKeyToActionType(dataKey)); }

    /// Appends one record; on a failure the record stays as far as it was written, and `errMsg` says why.
    bool Serialize(ManagedAssetBundle& bundle, const Handle<Engine::Node>& parent, std::string& errMsg) const;
    /// Reads one record; `parent` is the node of the state that owns the action.
    bool Deserialize(const ManagedAsset& record, Handle<Engine::Node>& parent);
    /// Copies a record of the same kind; another kind throws.
    void DeepCopy(const BaseActionData& orgData);

protected:
    explicit BaseActionData(ActionType type, TargetPoolType pool) : actionType(type), targetPoolType(pool) {}
    /// The kind's JSON; false with a message when it cannot be written.
    virtual bool _Serialize(ManagedAsset& record, std::string& errMsg) const = 0;
    /// From the kind's entry on; `position` points at it and moves on.
    virtual bool _Deserialize(const ManagedAsset& record, int& position) = 0;
    // Takes the base type. Since DeepCopy refuses a record of another kind, an override may treat
    // `orgData` as its own class.
    virtual void _DeepCopy(const BaseActionData& orgData) = 0;

private:
    TargetPoolType targetPoolType;
};

// Carries the fields and the reading and writing for both animation kinds, which differ only in
// their ActionType and class. The inherited constructor stays protected, so this class is created
// only as part of a derived one, although it leaves nothing abstract.
class PlayAnimationData : public BaseActionData {
public:
    List<std::string> clipAssetPathes;
    List<std::string> clipNames;
    float playTime = 0;

protected:
    using BaseActionData::BaseActionData;
    bool _Serialize(ManagedAsset& record, std::string& errMsg) const override;
    bool _Deserialize(const ManagedAsset& record, int& position) override;
    void _DeepCopy(const BaseActionData& orgData) override;
};

class PlaySharedAnimationData : public PlayAnimationData {
public:
    PlaySharedAnimationData() : PlayAnimationData(ActionType::PlayAnimation_Shared, TargetPoolType::Multi) {}
    SCRIPT_ACTION_FIELDS(clipAssetPathes, clipNames, playTime);
};

class PlayPrivateAnimationData : public PlayAnimationData {
public:
    PlayPrivateAnimationData() : PlayAnimationData(ActionType::PlayAnimation_Private, TargetPoolType::Multi) {}
    SCRIPT_ACTION_FIELDS(clipAssetPathes, clipNames, playTime);
};

class SetTextData : public BaseActionData {
public:
    int64_t LocaleKey = -1;
    std::string DevDesc;
    Type::PrintType PrintType = Type::PrintType::Immediate;
    float TypingInterval = 0.1f;
    SetTextData() : BaseActionData(ActionType::SetText, TargetPoolType::Multi) {}
    SCRIPT_ACTION_FIELDS(LocaleKey, DevDesc, PrintType, TypingInterval);

protected:
    bool _Serialize(ManagedAsset& record, std::string& errMsg) const override;
    bool _Deserialize(const ManagedAsset& record, int& position) override;
    void _DeepCopy(const BaseActionData& orgData) override;
};

class SetVisibleData : public BaseActionData {
public:
    bool Visible = true;
    bool AutoHide = false;
    SetVisibleData() : BaseActionData(ActionType::SetVisible, TargetPoolType::Multi) {}
    SCRIPT_ACTION_FIELDS(Visible, AutoHide);

protected:
    bool _Serialize(ManagedAsset& record, std::string& errMsg) const override;
    bool _Deserialize(const ManagedAsset& record, int& position) override;
    void _DeepCopy(const BaseActionData& orgData) override;
};

class SetTransformData : public BaseActionData {
public:
    Engine::Vector3 Position;
    Engine::Vector3 Scale{1, 1, 1};
    Engine::Vector3 Rotation;
    SetTransformData() : BaseActionData(ActionType::SetTransform, TargetPoolType::Single) {}
    SCRIPT_ACTION_FIELDS(Position, Scale, Rotation);

    /// "x,y,z"; parts that do not read stay 0.
    static Engine::Vector3 ParseVector(std::string_view text);
    static std::string VectorText(Engine::Vector3 value);

protected:
    bool _Serialize(ManagedAsset& record, std::string& errMsg) const override;
    bool _Deserialize(const ManagedAsset& record, int& position) override;
    void _DeepCopy(const BaseActionData& orgData) override;
};

class ShowButtonHeader : public Object {
public:
    int64_t LocaleKey = -1;
    // The Index of the state to jump to. Sequencer::BtnClickCallback ignores the click when no
    // state has it, and the current state plays on.
    int64_t JumpStateId = -1;
    // Holds a ButtonActionType and hides the action kinds' ActionType inside this class. Like
    // foldIn it is not described, so a header filled from the described fields keeps JumpState.
    Type::ButtonActionType ActionType = Type::ButtonActionType::JumpState;
    std::string DevDesc;
    bool foldIn = true;
    Handle<Engine::Node> PrimaryObject;
    STRUCT_FIELDS(LocaleKey, JumpStateId, DevDesc, PrimaryObject);
};

class ShowButtonsData : public BaseActionData {
public:
    List<Ref<ShowButtonHeader>> Headers;
    ShowButtonsData() : BaseActionData(ActionType::ShowButton, TargetPoolType::Single) {}
    SCRIPT_ACTION_FIELDS(Headers);

protected:
    bool _Serialize(ManagedAsset& record, std::string& errMsg) const override;
    bool _Deserialize(const ManagedAsset& record, int& position) override;
    void _DeepCopy(const BaseActionData& orgData) override;
};

class PlayBGMBuiltinData : public BaseActionData {
public:
    std::string BgmPath;
    bool IsPlay = true;
    bool Loop = false;
    PlayBGMBuiltinData() : BaseActionData(ActionType::PlayBGM_Builtin, TargetPoolType::None) {}
    SCRIPT_ACTION_FIELDS(BgmPath, IsPlay, Loop);

protected:
    bool _Serialize(ManagedAsset& record, std::string& errMsg) const override;
    bool _Deserialize(const ManagedAsset& record, int& position) override;
    void _DeepCopy(const BaseActionData& orgData) override;
};

class PlaySFXBuiltinData : public BaseActionData {
public:
    List<std::string> sfxs;
    PlaySFXBuiltinData() : BaseActionData(ActionType::PlaySFX_Builtin, TargetPoolType::None) {}
    SCRIPT_ACTION_FIELDS(sfxs);

protected:
    bool _Serialize(ManagedAsset& record, std::string& errMsg) const override;
    bool _Deserialize(const ManagedAsset& record, int& position) override;
    void _DeepCopy(const BaseActionData& orgData) override;
};

class CustomActionData : public BaseActionData {
public:
    int32_t customType = -1;
    List<float> values;
    CustomActionData() : BaseActionData(ActionType::Custom, TargetPoolType::None) {}
    SCRIPT_ACTION_FIELDS(customType, values);
    int32_t CustomType() const { return customType; }

protected:
    bool _Serialize(ManagedAsset& record, std::string& errMsg) const override;
    bool _Deserialize(const ManagedAsset& record, int& position) override;
    void _DeepCopy(const BaseActionData& orgData) override;
};

/// The actions of one state that start at the same time, kind by kind.
class ActionDataList : public Object {
public:
    float Offset = 0;
    List<Ref<PlaySharedAnimationData>> PlaySharedAniDatas;
    List<Ref<PlayPrivateAnimationData>> PlayPrivateAniDatas;
    List<Ref<SetTextData>> SetTextDatas;
    List<Ref<SetTransformData>> SetTransformDatas;
    List<Ref<SetVisibleData>> SetVisibleDatas;
    List<Ref<ShowButtonsData>> ShowButtonDatas;
    List<Ref<PlayBGMBuiltinData>> PlayBgmBuiltinDatas;
    List<Ref<PlaySFXBuiltinData>> PlaySfxBuiltinDatas;
    List<Ref<CustomActionData>> CustomActionDatas;
    // The lists stand in an order of their own: SetTransformDatas comes before SetVisibleDatas,
    // though SetVisible is 3 and SetTransform is 4. A type number therefore cannot serve as a
    // list's position.
    STRUCT_FIELDS(Offset, PlaySharedAniDatas, PlayPrivateAniDatas, SetTextDatas, SetTransformDatas, SetVisibleDatas,
                  ShowButtonDatas, PlayBgmBuiltinDatas, PlaySfxBuiltinDatas, CustomActionDatas);

    /// Writes every action, kind by kind; stops at the first that fails.
    bool Serialize(ManagedAssetBundle& bundle, const Handle<Engine::Node>& parent, std::string& errMsg);
    /// Into the list of its kind; a record whose class does not match its type throws.
    void Add(const Ref<BaseActionData>& action);
    void Remove(const Ref<BaseActionData>& action);
    /// Every action, in the kind order.
    List<Ref<BaseActionData>> All() const;
};

}
