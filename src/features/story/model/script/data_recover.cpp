/*
 * Turns the flat records on a story root into working views and data. Recovery() first looks up
 * the controller, sequencer and theater records, wherever they stand in the bundle, then walks the
 * bundle in order and passes image, text, button, state and action records to the method for their
 * type. Those methods check the record's layout, find or add the view or component it needs, and
 * fill it from the record's values. Actions end up in the StateData of their parent node, grouped
 * by start offset. One refused record ends the whole recovery with false.
 */
#include "features/story/model/script/data_recover.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/text/font.h"
#include "engine/assets/resources.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/story/model/script/script_resource.h"
#include "runtime/json/json.h"
#include "runtime/log.h"
#include "runtime/text/parse_number.h"

namespace ScriptSequencer::Model::Service {

using Type::DataKey;
using namespace RPath;

namespace {

Handle<Engine::Node> NodeAt(const ManagedAsset& record, int index) {
    const ManagedAsset::Data* entry = record.GetData(index);
    return entry && entry->component ? entry->component->GetNode() : Handle<Engine::Node>();
}

// Looks before it adds, so a node keeps one T however many records lead to it: a state record and
// its action records share one StateView.
template <class T>
Handle<T> TakeOrAdd(const Handle<Engine::Node>& node) {
    Handle<T> view = node->GetComponent<T>();
    return view ? view : node->AddComponent<T>();
}

/// A component of the kind the entry names; another kind is a type error.
template <class T>
Handle<T> Require(const ManagedAsset::Data& entry) {
    const Handle<T> typed = entry.component->GetNode()->GetComponent<T>();
    // Recovery() catches this and returns false, so callers need no check on the result.
    if (!typed) throw std::bad_cast();
    return typed;
}

std::optional<Json> ObjectAt(const ManagedAsset& record, int index) {
    const ManagedAsset::Data* entry = record.GetData(index);
    if (!entry || entry->value.empty()) return std::nullopt;
    std::optional<Json> json = Json::TryParse(entry->value);
    return json && json->IsObject() ? json : std::nullopt;
}

bool SameOffset(float a, float b) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(0.000001f * larger, 8 * std::numeric_limits<float>::denorm_min());
}

}

// Works directly on the live nodes and undoes nothing: after a false, the views, data and click
// handlers set up so far stay on the story.
bool DataRecover::Recovery(const Handle<Engine::Node>& storyRoot) {
    if (!Resource::IsInited() || !storyRoot) return false;
    root = storyRoot;
    bundle = root->GetComponent<ManagedAssetBundle>();
    if (!bundle || bundle->GetCount() == 0) return false;
    try {
        // These three records are required. They are handled ahead of the loop, so a missing one
        // stops recovery before an image, text, button, state or action is touched.
        if (!RecoveryController() || !RecoverySequencer() || !RecoveryTheater()) return false;
        for (int position = 0; position < bundle->GetCount(); ++position) {
            const ManagedAsset& record = *bundle->GetAsset(position);
            const auto key = static_cast<DataKey>(record.Type());
            bool accepted = true;
            switch (key) {
                case DataKey::Dirty: Log::Error(fmt::format("Dirty Type 발견! index : {0}", position)); break;
                case DataKey::Version:
                // Accepted without work: the class records were handled before the loop, and
                // without these cases they would reach the default branch and be logged there.
                case DataKey::Component_Animation:
                case DataKey::Class_Controller:
                case DataKey::Class_Sequencer:
                case DataKey::Class_Theater: break;
                case DataKey::Component_Image: accepted = RecoveryImage(&record); break;
                case DataKey::Component_Text: accepted = RecoveryText(&record); break;
                case DataKey::Component_Button: accepted = RecoveryButton(&record); break;
                case DataKey::Class_State: accepted = RecoveryState(&record); break;
                case DataKey::Action_SharedAnimtion:
                case DataKey::Action_PrivateAnimation:
                case DataKey::Action_SetText:
                case DataKey::Action_SetVisible:
                case DataKey::Action_SetTransform:
                case DataKey::Action_ShowButton:
                case DataKey::Action_PlayBgmBuiltin:
                case DataKey::Action_PlaySfxBuiltin:
                case DataKey::Action_Custom:
                    accepted = RecoveryAction(record, Data::Action::BaseActionData::DataKeyToActionType(key));
                    break;
                default:
                    Log::Info(fmt::format("<color=#FFFF00>[STORY.Recover] DEFAULT TYPE: {0}",
                                          Type::DataKeyName(record.Type())));
            }
            if (!accepted) return false;
        }
    } catch (const std::bad_cast&) {
        return false;
    }
    return true;
}

const ManagedAsset* DataRecover::GetOptionalAsset(DataKey key) const {
    for (int position = 0; bundle && position < bundle->GetCount(); ++position) {
        if (bundle->GetAsset(position)->Type() == static_cast<int32_t>(key)) return bundle->GetAsset(position);
    }
    return nullptr;
}

bool DataRecover::RecoveryController() {
    const ManagedAsset* record = GetOptionalAsset(DataKey::Class_Controller);
    if (!record || record->GetCount() != 2 || record->GetData(0)->value != RPathKey::CONTROLLER) return false;
    const Handle<Engine::Node> node = NodeAt(*record, 0);
    if (!node) return false;
    const Handle<View::ControllerView> view = TakeOrAdd<View::ControllerView>(node);
    const std::optional<Json> json = ObjectAt(*record, 1);
    if (!view || !json) return false;
    auto data = MakeRef<Data::ControllerData>();
    data->MajorId = json->Get<int64_t>(RPathKey::MAJOR_ID);
    data->MinorId = json->Get<int64_t>(RPathKey::MINOR_ID);
    view->SetData(data);
    controllerView = view;
    return true;
}

// Expects four entries: the node, the launcher, the skip button and JSON with the first state
// index. Either button's component may be absent, but its labelled entry must still be there.
bool DataRecover::RecoverySequencer() {
    const ManagedAsset* record = GetOptionalAsset(DataKey::Class_Sequencer);
    if (!record || record->GetCount() != 4 || record->GetData(0)->value != RPathKey::SEQUENCER ||
        record->GetData(1)->value != RPathKey::NEXT_STATE_LAUNCHER ||
        record->GetData(2)->value != RPathKey::SKIP_STATE_BUTTON) {
        return false;
    }
    const Handle<Engine::Node> node = NodeAt(*record, 0);
    if (!node) return false;
    const Handle<View::SequencerView> view = TakeOrAdd<View::SequencerView>(node);
    if (!view) return false;
    auto data = MakeRef<Data::SequencerData>();
    // The data goes on the view before the launcher is wired, because
    // RecoverySequencer_NextStateLauncher() writes through view->Data(). A launcher without a
    // component is tolerated; one whose node has no Button throws.
    view->SetData(data);
    RecoverySequencer_NextStateLauncher(view, record->GetData(1)->component);
    if (record->GetData(2)->component) {
        const Handle<Engine::Button> skip = Require<Engine::Button>(*record->GetData(2));
        data->SkipStateButton = skip;
        skip->OnClick().Add({view, &View::SequencerView::OnClickSkipStateButton});
    }
    const std::optional<Json> json = ObjectAt(*record, 3);
    if (!json) return false;
    data->FirstStateIndex = json->Get<int64_t>(RPathKey::FIRST_STATE_INDEX);
    sequencerView = view;
    return true;
}

bool DataRecover::RecoverySequencer_NextStateLauncher(const Handle<View::SequencerView>& view,
                                                      const Handle<Engine::Component>& component) {
    if (!component) return false;
    const Handle<Engine::Button> launcher = component->GetNode()->GetComponent<Engine::Button>();
    if (!launcher) throw std::bad_cast();
    view->Data()->NextStateLauncher = launcher;
    launcher->OnClick().Add({view, &View::SequencerView::OnClickNextStateLauncher});
    TakeOrAdd<View::NextStateLauncherButton>(launcher->GetNode())->Init();
    return true;
}

// Entries from index 2 on form two runs, with their lengths in the JSON: first the DisableIgnores
// nodes, then the tagged nodes. With 7 entries, kept 2 and tags 3, entries 2 and 3 go to
// DisableIgnores and 4 to 6 to TagDatas.
bool DataRecover::RecoveryTheater() {
    const ManagedAsset* record = GetOptionalAsset(DataKey::Class_Theater);
    if (!record || record->GetCount() < 2 || record->GetData(0)->value != RPathKey::THEATER) return false;
    const Handle<Engine::Node> node = NodeAt(*record, 0);
    if (!node) return false;
    const Handle<View::TheaterView> view = TakeOrAdd<View::TheaterView>(node);
    const std::optional<Json> json = ObjectAt(*record, 1);
    if (!view || !json) return false;
    auto data = MakeRef<Data::TheaterData>();
    data->AutoDisable = json->Get<bool>(RPathKey::AUTO_DISABLE);
    const int count = record->GetCount();
    int kept = json->Get<int32_t>(RPathKey::DISABLE_IGNORE_COUNT);
    int tags = json->Get<int32_t>(RPathKey::TAG_COUNT);
    // Two zero counts mean that the whole rest is DisableIgnores: 5 entries give kept = 3.
    if (kept == 0 && tags == 0) kept = count - 2;
    // Counts that do not fit are cut to the room there is, kept first. With 6 entries, kept 9
    // becomes 4 and a tag count of 1 then becomes 0, while kept 1 with tags 9 leaves 3 tags. Both
    // loops below rely on this to stay inside the record.
    if (kept < 0 || count < kept + 2) kept = count - 2;
    if (tags < 0 || count < kept + tags + 2) tags = count - kept - 2;
    for (int index = 2; index < 2 + kept; ++index) {
        if (const Handle<Engine::Node> object = NodeAt(*record, index)) data->DisableIgnores.Add(object);
    }
    for (int index = 2 + kept; index < 2 + kept + tags; ++index) {
        if (const Handle<Engine::Node> object = NodeAt(*record, index)) {
            data->TagDatas.Add({object, record->GetData(index)->value});
        }
    }
    view->SetData(data);
    theaterView = view;
    return true;
}

// Puts a fresh StateData without action groups on the view, whereas RecoveryAction() adds to the
// data it finds. A state record therefore has to stand before the action records of the same node.
bool DataRecover::RecoveryState(const ManagedAsset* record) {
    if (!record || record->GetCount() != 2 || record->GetData(0)->value != RPathKey::STATE) return false;
    const Handle<Engine::Node> node = NodeAt(*record, 0);
    if (!node) return false;
    const Handle<View::StateView> view = TakeOrAdd<View::StateView>(node);
    const std::string& text = record->GetData(1)->value;
    if (!view || text.empty()) return false;
    std::optional<Json> json;
    try {
        // Parses with the throwing call instead of ObjectAt(), so that the parser's message
        // reaches the log.
        json = Json::Parse(text);
    } catch (const JsonException& failure) {
        Log::Warning(fmt::format("SS.STATE.RECOVERY.ERR: {0}", failure.what()));
        return false;
    }
    if (!json->IsObject()) return false;
    auto data = MakeRef<Data::StateData>();
    data->Index = json->Get<int64_t>(RPathKey::INDEX);
    data->NextIndex = json->Get<int64_t>(RPathKey::NEXT_INDEX);
    data->AutoRunNext = json->Get<bool>(RPathKey::AUTO_RUN_NEXT);
    view->SetData(data);
    return true;
}

// Entry 0 holds the Image and its sprite code, entry 1 the material code. An empty code is valid
// and selects the default from Resource; a missing component is not.
bool DataRecover::RecoveryImage(const ManagedAsset* record) {
    if (!record || record->GetCount() != 2 || !record->GetData(0)->component) return false;
    const Handle<Engine::Image> image = Require<Engine::Image>(*record->GetData(0));
    const std::string& sprite = record->GetData(0)->value;
    if (sprite.empty()) {
        const std::string& basic = Resource::BasicSpriteCode();
        image->SetSprite(basic.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(basic));
    } else {
        Resource::GetSprite(sprite, [image](Ref<Engine::Sprite> answer) {
            // The image may be gone by the time the answer comes; the handle then tests false and
            // the answer is dropped.
            if (image) image->SetSprite(answer);
        });
    }
    const std::string& material = record->GetData(1)->value;
    Resource::GetMaterial(material.empty() ? Resource::BasicMaterialCode()
                                           : Ext::StringExt::Trim(material, RPathDotExt::MATERIAL),
                          [image](Ref<Engine::Material> answer) {
                              if (image) image->SetMaterial(answer);
                          });
    return true;
}

bool DataRecover::RecoveryText(const ManagedAsset* record) {
    if (!record || record->GetCount() != 2 || !record->GetData(0)->component) return false;
    const Handle<Engine::Text> text = Require<Engine::Text>(*record->GetData(0));
    const std::string& font = record->GetData(0)->value;
    Resource::GetFont(Ext::StringExt::Trim(font.empty() ? Resource::BasicFontCode() : font, RPathDotExt::FONT),
                      [text](Ref<Engine::Font> answer) {
                          if (text) text->SetFont(answer);
                      });
    const std::string& material = record->GetData(1)->value;
    Resource::GetMaterial(
        Ext::StringExt::Trim(material.empty() ? Resource::BasicMaterialCode() : material, RPathDotExt::MATERIAL),
        [text](Ref<Engine::Material> answer) {
            if (text) text->SetMaterial(answer);
        });
    return true;
}

bool DataRecover::RecoveryButton(const ManagedAsset* record) {
    if (!record || record->GetCount() < 2 || !record->GetData(0)->component) return false;
    const Handle<Engine::Button> button = Require<Engine::Button>(*record->GetData(0));
    const std::string& flag = record->GetData(0)->value;
    const std::string& transition = record->GetData(1)->value;
    if (flag.empty() || transition.empty()) return false;
    std::string lower = flag;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Case does not matter, so "True" enables the button. Other text, such as "1", is no error and
    // leaves the setting as it was.
    if (lower == "true" || lower == "false") button->SetInteractable(lower == "true");
    // Starting from the button's present kind means that a transition text which is not a number
    // keeps that kind.
    int32_t kind = static_cast<int32_t>(button->GetTransition());
    if (const std::optional<int32_t> read = TryParseNumber<int32_t>(transition)) kind = *read;
    // Our buttons draw no tints of their own but none and colour tint; the other kinds keep the template's.
    if (kind == 0 || kind == 1) button->SetTransition(static_cast<Engine::Control::Transition>(kind));
    if (kind != 2) return true;
    if (record->GetCount() < 5) return false;
    for (int index = 2; index < 5; ++index) {
        if (record->GetData(index)->value.empty()) return false;
    }
    // The three looks of a sprite swap: the set counts as applied once all three answers are in.
    ++pendingSpriteSets;
    // One tally per button, shared by its three callbacks. The set is counted as pending before
    // the first request, so an answer that comes inside the call finds it already counted.
    auto received = std::make_shared<int>(0);
    // The callbacks hold this reference, so the object outlives its caller's interest until the
    // answers are in.
    const Ref<DataRecover> self(this);
    for (int index = 2; index < 5; ++index) {
        Resource::GetSprite(record->GetData(index)->value, [self, received](Ref<Engine::Sprite>) {
            if (++*received == 3) --self->pendingSpriteSets;
        });
    }
    return true;
}

// Deserialize() fills the action and also reports the parent node whose StateView is to hold it;
// without a parent the action is refused.
bool DataRecover::RecoveryAction(const ManagedAsset& record, Type::ActionType kind) {
    const Ref<Data::Action::BaseActionData> action = Data::Action::BaseActionData::AllocAction(kind);
    Handle<Engine::Node> parent;
    if (!action || !action->Deserialize(record, parent) || !parent) return false;
    const Handle<View::StateView> view = TakeOrAdd<View::StateView>(parent);
    if (!view) return false;
    if (!view->Data()) view->SetData(MakeRef<Data::StateData>());
    // Actions with the same offset share a group, and groups stand in the order in which their
    // offsets first appear. Offsets 0, 1.5 and 0 give two groups: 0 with two actions, then 1.5
    // with one.
    for (const Ref<Data::Action::ActionDataList>& group : view->Data()->ActionDataLists) {
        if (SameOffset(group->Offset, action->Offset)) {
            group->Add(action);
            return true;
        }
    }
    auto group = MakeRef<Data::Action::ActionDataList>();
    group->Offset = action->Offset;
    group->Add(action);
    view->Data()->ActionDataLists.Add(group);
    return true;
}

}
