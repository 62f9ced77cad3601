/*
 * Turns the story's action records into bundle assets and back, and groups them in one typed list
 * per action kind. On saving, a group walks its lists and lets each action append one asset: a
 * marker entry with the parent, a JSON header, one entry per target, then whatever the kind itself
 * writes. Loading reads those entries in the same order through a shared position counter, so a
 * writer and its reader must change together. Scene nodes travel as transform components, while
 * the plain fields travel as short-keyed JSON. The number of an action kind decides its data key,
 * its class and its list, so a new kind has to be added to each of those mappings.
 */
#include "features/story/model/script/script_data.h"

#include <fmt/format.h>

#include "engine/scene/rect_transform.h"
#include "runtime/json/json.h"
#include "runtime/log.h"
#include "runtime/text/parse_number.h"

namespace ScriptSequencer::Type {

// A number without a case drops out of the switch and comes back as decimal text, so the result is
// never empty.
std::string DataKeyName(int32_t dataKey) {
    switch (static_cast<DataKey>(dataKey)) {
        case DataKey::Dirty: return "Dirty";
        case DataKey::Version: return "Version";
        case DataKey::Component_Image: return "Component_Image";
        case DataKey::Component_Text: return "Component_Text";
        case DataKey::Component_Animation: return "Component_Animation";
        case DataKey::Component_Button: return "Component_Button";
        case DataKey::Class_Controller: return "Class_Controller";
        case DataKey::Class_Sequencer: return "Class_Sequencer";
        case DataKey::Class_State: return "Class_State";
        case DataKey::Class_Theater: return "Class_Theater";
        case DataKey::Action_SharedAnimtion: return "Action_SharedAnimtion";
        case DataKey::Action_PrivateAnimation: return "Action_PrivateAnimation";
        case DataKey::Action_SetText: return "Action_SetText";
        case DataKey::Action_SetVisible: return "Action_SetVisible";
        case DataKey::Action_SetTransform: return "Action_SetTransform";
        case DataKey::Action_ShowButton: return "Action_ShowButton";
        case DataKey::Action_PlayBgmBuiltin: return "Action_PlayBgmBuiltin";
        case DataKey::Action_PlaySfxBuiltin: return "Action_PlaySfxBuiltin";
        case DataKey::Action_Custom: return "Action_Custom";
    }
    return std::to_string(dataKey);
}

}

namespace ScriptSequencer::Ext {

// Removes trimStr wherever it occurs, not just at the ends. The search resumes where the last
// match was erased, so a match formed across the joint is left in place: trimming "ab" from "aabb"
// finds it at 1, leaves "ab", and searches on from 1 without a hit.
std::string StringExt::Trim(std::string s, std::string_view trimStr) {
    // An empty pattern would match at 0 and erase nothing, so the loop below would never end.
    if (trimStr.empty()) return s;
    for (size_t at = s.find(trimStr); at != std::string::npos; at = s.find(trimStr, at)) s.erase(at, trimStr.size());
    return s;
}

// Walks from the node to its root and puts each parent's name in front, giving "root/child/node".
// A null node gives an empty string.
std::string TransformExt::GetHierarchyPath(const Handle<Engine::Node>& node) {
    if (!node) return {};
    std::string path = node->Name();
    for (Handle<Engine::Node> up = node->Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// Adds an empty asset and then sets it up in place. The returned reference is the element inside
// the bundle's list, so entries added through it land in the stored record.
ManagedAsset& ManagedAssetBundleExt::AddAsset(ManagedAssetBundle& bundle, Type::DataKey type) {
    List<ManagedAsset>& assets = bundle.AccessAssets();
    assets.Add({});
    ManagedAsset& asset = assets[assets.Count() - 1];
    asset.SetType(static_cast<int32_t>(type));
    return asset;
}

void ManagedAssetBundleExt::AddData(ManagedAsset& asset, std::string value, Handle<Engine::Component> component) {
    List<ManagedAsset::Data>& datas = asset.AccessDatas();
    datas.Add({});
    datas[datas.Count() - 1].Setup(std::move(value), std::move(component));
}

}

namespace ScriptSequencer::Model::Data {

// The bookmark group starts as an empty list object, not as null.
ControllerData::ControllerData() : BookmarkActionDataList(MakeRef<Action::ActionDataList>()) {}

// The groups' classes are complete only here.
void StateData::DescribeFields(Engine::Fields& described) {
    ENGINE_ADD_FIELDS(Index, NextIndex, AutoRunNext, ActionDataLists);
}

}

namespace ScriptSequencer::Model::Data::Action {

using Ext::ManagedAssetBundleExt;
using Type::DataKey;

namespace {

// Entries hold a component and not a node, so a node is stored through its transform and NodeOf
// leads back to it. A null node becomes an empty handle, which still takes up an entry and keeps
// the later positions right.
Handle<Engine::Component> TransformOf(const Handle<Engine::Node>& node) {
    if (!node) return {};
    return Handle<Engine::Component>(node->GetTransform().Get());
}

Handle<Engine::Node> NodeOf(const ManagedAsset::Data& entry) {
    return entry.component ? entry.component->GetNode() : Handle<Engine::Node>();
}

/// The kind's entry as a JSON object; none when it is missing or does not parse.
std::optional<Json> KindJson(const ManagedAsset& record, int& position) {
    // The position moves on even when the entry turns out to be missing or malformed; the callers
    // give up on the record then, so nobody reads from the shifted position.
    const ManagedAsset::Data* entry = record.GetData(position++);
    if (!entry) return std::nullopt;
    std::optional<Json> json = Json::TryParse(entry->value);
    if (!json || !json->IsObject()) return std::nullopt;
    return json;
}

// A missing key or a value that is no array returns false and leaves the list as it was. Otherwise
// the old items are cleared first, so reading into a used record replaces them instead of
// appending.
template <class T>
bool ReadList(const Json& json, std::string_view key, List<T>& into) {
    const Json* array = json.Find(key);
    if (!array || !array->IsArray()) return false;
    into.Clear();
    for (const Json& item : array->Items()) into.Add(item.As<T>());
    return true;
}

template <class T>
Json WriteList(const List<T>& items) {
    Json array = Json::Array();
    for (const T& item : items) array.Add(item);
    return array;
}

// The JSON entries of a kind carry no component; only the marker, target and button entries do.
void AddJson(ManagedAsset& record, const Json& json) { ManagedAssetBundleExt::AddData(record, json.ToString(), {}); }

}

// The keys follow the action numbers with a gap at 26: 0 to 5 become 20 to 25, and 6 to 8 become
// 27 to 29. So 5 gives 25 but 6 gives 27. Other values are logged and give Dirty.
// DataKeyToActionType must stay the exact inverse.
DataKey BaseActionData::ActionTypeToDataKey(ActionType actionType) {
    const int32_t value = static_cast<int32_t>(actionType);
    if (value >= 0 && value <= 5) return static_cast<DataKey>(20 + value);
    if (value == 6 || value == 7 || value == 8) return static_cast<DataKey>(21 + value);
    Log::Error(fmt::format("[BaseActionData : GetDataKey] Has invalid action type. type:{0}", value));
    return DataKey::Dirty;
}

// Undoes the mapping above with the same gap: 25 gives 5 and 27 gives 6, while 26 belongs to no
// action and is logged like other unknown keys.
ActionType BaseActionData::DataKeyToActionType(DataKey dataKey) {
    const int32_t value = static_cast<int32_t>(dataKey);
    if (value >= 20 && value <= 25) return static_cast<ActionType>(value - 20);
    if (value >= 27 && value <= 29) return static_cast<ActionType>(value - 21);
    Log::Error(fmt::format("[BaseActionData : DataKeyToActionType] Has invalid data key. dataKey:{0}", value));
    return ActionType::Dirty;
}

// Picks the record class for a kind, and gives null for Dirty or a number outside the enum, so
// callers must check the result. The class chosen here has to match the list WithSlot picks for
// the same kind, or its cast throws.
Ref<BaseActionData> BaseActionData::AllocAction(ActionType actionType) {
    switch (actionType) {
        case ActionType::PlayAnimation_Shared: return MakeRef<PlaySharedAnimationData>();
        case ActionType::PlayAnimation_Private: return MakeRef<PlayPrivateAnimationData>();
        case ActionType::SetText: return MakeRef<SetTextData>();
        case ActionType::SetVisible: return MakeRef<SetVisibleData>();
        case ActionType::SetTransform: return MakeRef<SetTransformData>();
        case ActionType::ShowButton: return MakeRef<ShowButtonsData>();
        case ActionType::PlayBGM_Builtin: return MakeRef<PlayBGMBuiltinData>();
        case ActionType::PlaySFX_Builtin: return MakeRef<PlaySFXBuiltinData>();
        case ActionType::Custom: return MakeRef<CustomActionData>();
        case ActionType::Dirty: break;
    }
    return nullptr;
}

// Writes entry 0 as the marker with the parent, entry 1 as the header, then the targets, then the
// kind's own entries. The asset joins the bundle before anything is checked, so after a false
// return the bundle still holds a partly filled record, and errMsg tells why.
bool BaseActionData::Serialize(ManagedAssetBundle& bundle, const Handle<Engine::Node>& parent,
                               std::string& errMsg) const {
    ManagedAsset& record = ManagedAssetBundleExt::AddAsset(bundle, ActionTypeToDataKey(actionType));
    ManagedAssetBundleExt::AddData(record, RPath::RPathKey::ACTION, TransformOf(parent));
    if (targetPoolType != TargetPoolType::None && Targets.IsEmpty()) {
        errMsg = "타겟이 지정되지 않았습니다.";
        return false;
    }
    // The count "tgc" is what tells the reader where the targets end and the kind's entries begin.
    AddJson(record, Json::Object({{"idx", Index},
                                  {"id", Id},
                                  {"ofs", Offset},
                                  {"at", static_cast<int32_t>(actionType)},
                                  {"tgc", Targets.Count()}}));
    // The text "tg" is only a label; reading uses just the component. A null target is written
    // too, since "tgc" has counted it.
    for (const Handle<Engine::Node>& target : Targets) ManagedAssetBundleExt::AddData(record, "tg", TransformOf(target));
    return _Serialize(record, errMsg);
}

// Reads the entries in the order Serialize wrote them. The parent and the fields are assigned
// along the way, so after a false return the object may be half filled and should be dropped.
bool BaseActionData::Deserialize(const ManagedAsset& record, Handle<Engine::Node>& parent) {
    // The marker and the header are the least a record can have; this check also makes the
    // unchecked access to entry 0 valid.
    if (record.GetCount() < 2) return false;
    const ManagedAsset::Data& first = *record.GetData(0);
    if (first.value != RPath::RPathKey::ACTION || !first.component) return false;
    parent = first.component->GetNode();
    if (!parent) return false;
    int position = 1;
    const std::optional<Json> header = KindJson(record, position);
    if (!header) return false;
    Index = header->Get<int32_t>("idx");
    Id = header->Get<int64_t>("id");
    Offset = header->Get<float>("ofs");
    actionType = static_cast<ActionType>(header->Get<int32_t>("at"));
    const int32_t targetCount = header->Get<int32_t>("tgc");
    // The 2 stands for the marker and the header. With "tgc" 3 the record needs at least 5
    // entries, the targets sit at 2 to 4, and the kind's JSON is looked for at 5. This bound is
    // what allows the loop below to dereference each entry without a null test.
    if (targetCount < 0 || record.GetCount() < targetCount + 2) return false;
    Targets.Clear();
    for (int index = 0; index < targetCount; ++index) {
        // The position advances whether or not the node still exists, so a lost target is left out
        // without shifting the entries after it.
        if (Handle<Engine::Node> target = NodeOf(*record.GetData(position++))) Targets.Add(target);
    }
    // Tested again after loading, because the count may have been positive while none of the nodes
    // could be resolved.
    if (targetPoolType != TargetPoolType::None && Targets.IsEmpty()) return false;
    return _Deserialize(record, position);
}

void BaseActionData::DeepCopy(const BaseActionData& orgData) {
    // The exact classes must match, so even a derived class is refused. Throwing here comes before
    // any field is changed, and it means the casts in the _DeepCopy overrides meet the class they
    // expect.
    if (typeid(orgData) != typeid(*this)) throw std::bad_cast();
    Index = orgData.Index;
    Id = orgData.Id;
    Offset = orgData.Offset;
    actionType = orgData.actionType;
    targetPoolType = orgData.targetPoolType;
    Targets = orgData.Targets;
    _DeepCopy(orgData);
}

bool PlayAnimationData::_Serialize(ManagedAsset& record, std::string& errMsg) const {
    if (clipAssetPathes.IsEmpty() || clipNames.IsEmpty()) {
        errMsg = "입력된 애니메이션 목록이 없습니다.";
        return false;
    }
    // Negative times are refused as well as zero, although the message speaks only of zero.
    if (playTime <= 0) {
        errMsg = "플레이 시간이 0초 입니다.";
        return false;
    }
    AddJson(record, Json::Object({{"cps", WriteList(clipAssetPathes)}, {"cns", WriteList(clipNames)}, {"plt", playTime}}));
    return true;
}

bool PlayAnimationData::_Deserialize(const ManagedAsset& record, int& position) {
    const std::optional<Json> json = KindJson(record, position);
    // Both lists are required: if either is absent or not an array, the whole record is refused.
    if (!json || !ReadList(*json, "cps", clipAssetPathes) || !ReadList(*json, "cns", clipNames)) return false;
    playTime = json->Get<float>("plt");
    return true;
}

void PlayAnimationData::_DeepCopy(const BaseActionData& orgData) {
    const auto& other = dynamic_cast<const PlayAnimationData&>(orgData);
    clipAssetPathes = other.clipAssetPathes;
    clipNames = other.clipNames;
    playTime = other.playTime;
}

bool SetTextData::_Serialize(ManagedAsset& record, std::string& errMsg) const {
    // The interval matters only for typed text, so the other print types may be saved with an
    // interval of 0.
    if (PrintType == Type::PrintType::Typing && TypingInterval <= 0) {
        errMsg = "타이핑 속도는 0 일 수 없습니다.";
        return false;
    }
    AddJson(record, Json::Object({{"lk", LocaleKey}, {"pt", static_cast<int32_t>(PrintType)}, {"ti", TypingInterval}}));
    return true;
}

bool SetTextData::_Deserialize(const ManagedAsset& record, int& position) {
    const std::optional<Json> json = KindJson(record, position);
    if (!json) return false;
    LocaleKey = json->Get<int64_t>("lk");
    PrintType = static_cast<Type::PrintType>(json->Get<int32_t>("pt"));
    TypingInterval = json->Get<float>("ti");
    return true;
}

// DevDesc is copied here but is not part of the saved JSON, so it survives a copy but not a save
// and load.
void SetTextData::_DeepCopy(const BaseActionData& orgData) {
    const auto& other = dynamic_cast<const SetTextData&>(orgData);
    LocaleKey = other.LocaleKey;
    DevDesc = other.DevDesc;
    PrintType = other.PrintType;
    TypingInterval = other.TypingInterval;
}

bool SetVisibleData::_Serialize(ManagedAsset& record, std::string&) const {
    AddJson(record, Json::Object({{"vis", Visible}, {"aut", AutoHide}}));
    return true;
}

bool SetVisibleData::_Deserialize(const ManagedAsset& record, int& position) {
    const std::optional<Json> json = KindJson(record, position);
    if (!json) return false;
    Visible = json->Get<bool>("vis");
    AutoHide = json->Get<bool>("aut");
    return true;
}

void SetVisibleData::_DeepCopy(const BaseActionData& orgData) {
    const auto& other = dynamic_cast<const SetVisibleData&>(orgData);
    Visible = other.Visible;
    AutoHide = other.AutoHide;
}

// Reads up to three parts separated by commas. A part that does not parse leaves its component at
// the vector's initial value and the next part is still read: "1,x,3" sets x and z only. Text with
// fewer parts stops early, so "1,2" leaves z untouched, and anything after a third comma is
// ignored.
Engine::Vector3 SetTransformData::ParseVector(std::string_view text) {
    Engine::Vector3 value;
    float* parts[] = {&value.x, &value.y, &value.z};
    for (float* part : parts) {
        const size_t comma = text.find(',');
        if (const std::optional<float> number = TryParseNumber<float>(text.substr(0, comma))) *part = *number;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return value;
}

// Writes the form ParseVector reads. The default float format of fmt uses a point whatever the
// locale, so the comma is free to separate the parts, and it prints enough digits to read the same
// float back.
std::string SetTransformData::VectorText(Engine::Vector3 value) {
    return fmt::format("{},{},{}", value.x, value.y, value.z);
}

bool SetTransformData::_Serialize(ManagedAsset& record, std::string&) const {
    AddJson(record,
            Json::Object({{"pos", VectorText(Position)}, {"sca", VectorText(Scale)}, {"rot", VectorText(Rotation)}}));
    return true;
}

bool SetTransformData::_Deserialize(const ManagedAsset& record, int& position) {
    const std::optional<Json> json = KindJson(record, position);
    if (!json) return false;
    Position = ParseVector(json->Get<std::string>("pos"));
    Scale = ParseVector(json->Get<std::string>("sca"));
    Rotation = ParseVector(json->Get<std::string>("rot"));
    return true;
}

void SetTransformData::_DeepCopy(const BaseActionData& orgData) {
    const auto& other = dynamic_cast<const SetTransformData&>(orgData);
    Position = other.Position;
    Scale = other.Scale;
    Rotation = other.Rotation;
}

// Writes one JSON entry with the button count, then one entry per button that holds its fields as
// text and its primary object as the component.
bool ShowButtonsData::_Serialize(ManagedAsset& record, std::string& errMsg) const {
    if (Headers.IsEmpty()) {
        errMsg = "버튼 정보가 하나도 없습니다.";
        return false;
    }
    AddJson(record, Json::Object({{"hdc", Headers.Count()}}));
    for (const Ref<ShowButtonHeader>& header : Headers) {
        // A jump state of -1 is refused whatever the button's action type is. The buttons before
        // this one have already been added to the record by then.
        if (header->JumpStateId == -1) {
            errMsg = "버튼의 점프 STATE 값 이 -1 입니다.";
            return false;
        }
        ManagedAssetBundleExt::AddData(record,
                                       Json::Object({{"lk", header->LocaleKey},
                                                     {"js", header->JumpStateId},
                                                     {"at", static_cast<int32_t>(header->ActionType)}})
                                           .ToString(),
                                       TransformOf(header->PrimaryObject));
    }
    return true;
}

bool ShowButtonsData::_Deserialize(const ManagedAsset& record, int& position) {
    const std::optional<Json> json = KindJson(record, position);
    if (!json) return false;
    const int32_t count = json->Get<int32_t>("hdc");
    // The position is already past the count entry, so the difference is the number of entries
    // left. Without targets the buttons start at 3, and a record of 5 entries can hold 2 buttons
    // but not 3. Subtracting instead of adding keeps a huge stored count from overflowing.
    if (count <= 0 || record.GetCount() - position < count) return false;
    Headers.Clear();
    for (int index = 0; index < count; ++index) {
        const ManagedAsset::Data& entry = *record.GetData(position++);
        const Handle<Engine::Node> primary = NodeOf(entry);
        // A button whose text is empty or whose object is gone is skipped, while malformed JSON
        // below refuses the whole record. Headers can therefore end up shorter than the stored
        // count, even empty, in which case the ShowButtons action marks itself done in _Init.
        if (entry.value.empty() || !primary) continue;
        const std::optional<Json> fields = Json::TryParse(entry.value);
        if (!fields || !fields->IsObject()) return false;
        auto header = MakeRef<ShowButtonHeader>();
        // A missing key keeps the value a new header starts with.
        header->LocaleKey = fields->Get<int64_t>("lk", header->LocaleKey);
        header->JumpStateId = fields->Get<int64_t>("js", header->JumpStateId);
        header->ActionType = static_cast<Type::ButtonActionType>(fields->Get<int32_t>("at", 0));
        header->PrimaryObject = primary;
        Headers.Add(header);
    }
    return true;
}

void ShowButtonsData::_DeepCopy(const BaseActionData& orgData) {
    const auto& other = dynamic_cast<const ShowButtonsData&>(orgData);
    Headers.Clear();
    // Each header is cloned instead of sharing its Ref, so a change to a button of the copy does
    // not show up in the source record.
    for (const Ref<ShowButtonHeader>& header : other.Headers) Headers.Add(MakeRef<ShowButtonHeader>(*header));
}

// An empty path is accepted here; the PlayBGMBuiltin action marks itself done in _Init when it
// finds one.
bool PlayBGMBuiltinData::_Serialize(ManagedAsset& record, std::string&) const {
    AddJson(record, Json::Object({{"bgm", BgmPath}, {"play", IsPlay}, {"loop", Loop}}));
    return true;
}

bool PlayBGMBuiltinData::_Deserialize(const ManagedAsset& record, int& position) {
    const std::optional<Json> json = KindJson(record, position);
    if (!json) return false;
    BgmPath = json->Get<std::string>("bgm");
    IsPlay = json->Get<bool>("play");
    Loop = json->Get<bool>("loop");
    return true;
}

void PlayBGMBuiltinData::_DeepCopy(const BaseActionData& orgData) {
    const auto& other = dynamic_cast<const PlayBGMBuiltinData&>(orgData);
    BgmPath = other.BgmPath;
    IsPlay = other.IsPlay;
    Loop = other.Loop;
}

bool PlaySFXBuiltinData::_Serialize(ManagedAsset& record, std::string&) const {
    AddJson(record, Json::Object({{"sfxs", WriteList(sfxs)}}));
    return true;
}

bool PlaySFXBuiltinData::_Deserialize(const ManagedAsset& record, int& position) {
    const std::optional<Json> json = KindJson(record, position);
    // Unlike the values of a custom action, this list is required, so a record without it is
    // refused.
    return json && ReadList(*json, "sfxs", sfxs);
}

void PlaySFXBuiltinData::_DeepCopy(const BaseActionData& orgData) {
    sfxs = dynamic_cast<const PlaySFXBuiltinData&>(orgData).sfxs;
}

bool CustomActionData::_Serialize(ManagedAsset& record, std::string&) const {
    AddJson(record, Json::Object({{"ct", customType}, {"vs", WriteList(values)}}));
    return true;
}

bool CustomActionData::_Deserialize(const ManagedAsset& record, int& position) {
    const std::optional<Json> json = KindJson(record, position);
    if (!json) return false;
    customType = json->Get<int32_t>("ct");
    // The result is deliberately not part of the outcome: a record without "vs" still loads, with
    // the values left as they were.
    ReadList(*json, "vs", values);
    return true;
}

void CustomActionData::_DeepCopy(const BaseActionData& orgData) {
    const auto& other = dynamic_cast<const CustomActionData&>(orgData);
    customType = other.customType;
    values = other.values;
}

// The order is by kind and not by Index, so a caller that needs the playing order has to sort. It
// is also the order in which Serialize writes the records.
List<Ref<BaseActionData>> ActionDataList::All() const {
    List<Ref<BaseActionData>> all;
    auto append = [&all](const auto& list) {
        for (const auto& item : list) all.Add(item);
    };
    append(PlaySharedAniDatas);
    append(PlayPrivateAniDatas);
    append(SetTextDatas);
    append(SetTransformDatas);
    append(SetVisibleDatas);
    append(ShowButtonDatas);
    append(PlayBgmBuiltinDatas);
    append(PlaySfxBuiltinDatas);
    append(CustomActionDatas);
    return all;
}

// The group writes no record of its own, so its offset is first copied into each action and saved
// in that action's header. Null items are skipped. The first failing action ends the run, and the
// records written before it stay in the bundle.
bool ActionDataList::Serialize(ManagedAssetBundle& bundle, const Handle<Engine::Node>& parent, std::string& errMsg) {
    for (const Ref<BaseActionData>& action : All()) {
        if (!action) continue;
        action->Offset = Offset;
        if (!action->Serialize(bundle, parent, errMsg)) return false;
    }
    return true;
}

namespace {

/// The kind's list, and the record cast to its class; a mismatch throws.
template <class F>
void WithSlot(ActionDataList& list, const Ref<BaseActionData>& action, F&& use) {
    // T is deduced from the list passed in, so the cast target is the element class of the chosen
    // list. The cast is evaluated before the callback runs, so a mismatch throws with the list
    // unchanged.
    auto pick = [&]<class T>(List<Ref<T>>& slot) { use(slot, Ref<T>(&dynamic_cast<T&>(*action))); };
    switch (action->GetActionType()) {
        case ActionType::PlayAnimation_Shared: return pick(list.PlaySharedAniDatas);
        case ActionType::PlayAnimation_Private: return pick(list.PlayPrivateAniDatas);
        case ActionType::SetText: return pick(list.SetTextDatas);
        case ActionType::SetTransform: return pick(list.SetTransformDatas);
        case ActionType::SetVisible: return pick(list.SetVisibleDatas);
        case ActionType::ShowButton: return pick(list.ShowButtonDatas);
        case ActionType::PlayBGM_Builtin: return pick(list.PlayBgmBuiltinDatas);
        case ActionType::PlaySFX_Builtin: return pick(list.PlaySfxBuiltinDatas);
        case ActionType::Custom: return pick(list.CustomActionDatas);
        // Dirty has no list, so adding or removing such a record does nothing and reports nothing.
        case ActionType::Dirty: return;
    }
}

}

// Files the record under the list of its kind. Duplicates are not looked for: adding the same
// record twice stores it twice.
void ActionDataList::Add(const Ref<BaseActionData>& action) {
    if (!action) return;
    WithSlot(*this, action, [](auto& slot, auto typed) { slot.Add(typed); });
}

// Takes out the first match only, so a record added twice is still there once afterwards. A record
// that is not in its list is ignored.
void ActionDataList::Remove(const Ref<BaseActionData>& action) {
    if (!action) return;
    WithSlot(*this, action, [](auto& slot, auto typed) {
        const int index = slot.IndexOf(typed);
        if (index >= 0) slot.RemoveAt(index);
    });
}

}
