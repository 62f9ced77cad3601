/*
 * Runs a group of story actions: animations, typed text, visibility, transforms, buttons and
 * sound. BaseActionList::Init() turns one ActionDataList into actions sorted by Index. Play()
 * starts them together and splits them into live and done ones, Update() moves live ones across as
 * they finish, and an empty live list ends the group. An action reports its end through isDone,
 * which instant ones set in _Play() and timed ones in _Update() or _Skip(). To play a finished
 * list again, call Rewind() first, as Stop() leaves the list's isDone set.
 */
#include "features/story/model/script/script_actions.h"

#include <fmt/format.h>

#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/clip_state.h"
#include "engine/assets/resources.h"
#include "engine/ui/controls/button.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "features/story/model/script/script_resource.h"
#include "runtime/log.h"

namespace ScriptSequencer::Model::Service::Action {

using Data::Action::ActionDataList;
using Engine::ClipPlayer;
using Type::TargetPoolType;

// Unless the pool type is None, there must be targets, and one dead target rejects the whole
// action. Data and callback are stored before _Init() because the subclasses read Data() there.
bool _BaseAction::Init(const Ref<BaseActionData>& data, ButtonCallback callback) {
    if (!data) return false;
    if (data->GetTargetPoolType() != TargetPoolType::None) {
        if (data->Targets.IsEmpty()) return false;
        for (const Handle<Engine::Node>& target : data->Targets) {
            if (!target) return false;
        }
    }
    SetBaseData(data);
    btnClickCallback = std::move(callback);
    _Init();
    return true;
}

// _Release() comes first, while the data and the callback are still there for the subclass to use.
void _BaseAction::Release() {
    _Release();
    btnClickCallback = nullptr;
    SetBaseData(nullptr);
}

// An answer inside the call takes the counter from 0 to -1 and the increment brings it back to 0;
// a later answer takes it from 1 to 0. The captured reference keeps the action alive until then.
void _BaseAction::GetLocale(int64_t code, Delegate<void(std::string)> callback) {
    const Ref<_BaseAction> self(this);
    const bool accepted = Resource::GetLocale(code, [self, callback](std::string text) {
        --self->resourceLoadCounter;
        if (callback) callback(std::move(text));
    });
    // The answer may have come inside the call, which already counted it down.
    if (accepted) ++resourceLoadCounter;
}

namespace {

Handle<ClipPlayer> PlayerOf(const Handle<Engine::Node>& target) {
    Handle<ClipPlayer> player = target->GetComponent<ClipPlayer>();
    return player ? player : target->AddComponent<ClipPlayer>();
}

// Fits the clip to playTime: a clip of 2 seconds with a playTime of 4 runs at speed 0.5. A
// playTime of 0 gives speed 0 instead of a division by zero.
float SpeedFor(const Ref<Engine::ClipState>& state, float playTime) {
    return playTime > 0 ? state->Length() / playTime : 0;
}

}

// Resuming computes the speed again from clip length and playTime, so pausing has nothing to save.
template <class TData>
void PlayAnimationBase<TData>::SetSpeeds(bool paused) {
    for (const AniData& ani : aniDatas) {
        if (!ani.animation) continue;
        for (const std::string& name : ani.clipNames) {
            if (const Ref<Engine::ClipState> state = ani.animation->State(name)) {
                state->SetSpeed(paused ? 0 : SpeedFor(state, this->Data().playTime));
            }
        }
    }
}

// The clock ends the action, not the clips: it is done once the summed time reaches playTime, even
// if no clip was found.
template <class TData>
void PlayAnimationBase<TData>::_Update(float deltaTime) {
    if (this->isDone) return;
    timer += deltaTime;
    if (timer >= this->Data().playTime) this->isDone = true;
}

// Moves the clips to their end and samples them there, so that a skipped animation leaves its
// targets in the final pose.
template <class TData>
void PlayAnimationBase<TData>::_Skip() {
    for (const AniData& ani : aniDatas) {
        if (!ani.animation) continue;
        for (const std::string& name : ani.clipNames) {
            if (const Ref<Engine::ClipState> state = ani.animation->State(name)) state->SetNormalizedTime(1);
        }
        ani.animation->Sample();
    }
    this->isDone = true;
}

std::string PlaySharedAnimation::GetClipResourcePath(std::string assetPath) {
    return Ext::StringExt::Trim(Ext::StringExt::Trim(std::move(assetPath), RPath::RPathFolder::RESOURCE),
                                RPath::RPathDotExt::ANIMATION_CLIP);
}

void PlaySharedAnimation::_Init() {
    const auto& record = Data();
    if (record.playTime < 0 || record.clipAssetPathes.IsEmpty()) {
        isDone = true;
        return;
    }
    for (const Handle<Engine::Node>& target : record.Targets) {
        if (!target) continue;
        const Handle<ClipPlayer> player = PlayerOf(target);
        if (!player) {
            Log::Warning(fmt::format("[SS.PlaySharedAnimation : _Init()] adding a clip player failed. name : {}",
                                     target->Name()));
            continue;
        }
        AniData ani{player, {}};
        // Paths and names are paired by index, and the shorter list sets the limit: 3 paths with 2
        // names give 2 clips.
        for (int index = 0; index < record.clipAssetPathes.Count() && index < record.clipNames.Count(); ++index) {
            if (record.clipAssetPathes[index].empty()) continue;
            const std::string& name = record.clipNames[index];
            const Ref<Engine::Clip> old = player->GetClip(name);
            // A loaded clip replaces the player's clip of the same name. If loading fails, the old
            // clip is removed and added again, so it too gets a new layer; the name is left out
            // when there is neither.
            const Ref<Engine::Clip> loaded =
                Engine::Resources::Load<Engine::Clip>(GetClipResourcePath(record.clipAssetPathes[index]));
            if (!old && !loaded) continue;
            if (old) player->RemoveClip(name);
            const Ref<Engine::ClipState> state = player->AddClip(loaded ? loaded : old, name);
            // The counter runs on from one target to the next, so the clips of two targets do not
            // share a layer number.
            state->SetLayer(++clipLayerCounter);
            ani.clipNames.Add(name);
        }
        if (!ani.clipNames.IsEmpty()) aniDatas.Add(std::move(ani));
    }
}

void PlaySharedAnimation::_Play() {
    if (isPlaying) return;
    timer = 0;
    for (const AniData& ani : aniDatas) {
        if (!ani.animation) continue;
        const Handle<Engine::Node> node = ani.animation->GetNode();
        if (!node->IsActiveSelf()) node->SetActive(true);
        ani.animation->SetEnabled(false);
        ani.animation->SetEnabled(true);
        for (const std::string& name : ani.clipNames) {
            if (const Ref<Engine::ClipState> state = ani.animation->State(name)) {
                state->SetSpeed(SpeedFor(state, Data().playTime));
                ani.animation->Play(name);
            }
        }
    }
    isPlaying = true;
}

void PlaySharedAnimation::_Stop() {
    if (!isPlaying) return;
    for (const AniData& ani : aniDatas) {
        if (ani.animation) ani.animation->Stop();
    }
    isPlaying = false;
}

// Unlike the shared kind, this keeps a state that the player already has under the name and loads
// a clip just for unknown names. Speeds are set here rather than in _Play(), and finding no clip
// at all ends the action instead of waiting out playTime.
void PlayPrivateAnimation::_Init() {
    const auto& record = Data();
    if (record.playTime < 0 || record.clipAssetPathes.IsEmpty()) {
        isDone = true;
        return;
    }
    for (const Handle<Engine::Node>& target : record.Targets) {
        if (!target) continue;
        const Handle<ClipPlayer> player = PlayerOf(target);
        if (!player) continue;
        AniData ani{player, {}};
        for (int index = 0; index < record.clipAssetPathes.Count() && index < record.clipNames.Count(); ++index) {
            if (record.clipAssetPathes[index].empty()) continue;
            const std::string& name = record.clipNames[index];
            Ref<Engine::ClipState> state = player->State(name);
            if (!state) {
                const Ref<Engine::Clip> loaded = Engine::Resources::Load<Engine::Clip>(
                    Ext::StringExt::Trim(record.clipAssetPathes[index], RPath::RPathFolder::RESOURCE));
                if (!loaded) continue;
                state = player->AddClip(loaded, name);
                state->SetLayer(player->ClipCount());
            }
            state->SetSpeed(SpeedFor(state, record.playTime));
            ani.clipNames.Add(name);
        }
        if (!ani.clipNames.IsEmpty()) aniDatas.Add(std::move(ani));
    }
    if (aniDatas.IsEmpty()) isDone = true;
}

void PlayPrivateAnimation::_Play() {
    timer = 0;
    for (const AniData& ani : aniDatas) {
        if (!ani.animation) continue;
        const Handle<Engine::Node> node = ani.animation->GetNode();
        if (!node->IsActiveSelf()) node->SetActive(true);
        for (const std::string& name : ani.clipNames) ani.animation->Play(name);
    }
}

void PlayPrivateAnimation::_Stop() {
    for (const AniData& ani : aniDatas) {
        if (ani.animation) ani.animation->Stop();
    }
}

void SetText::_Init() {
    for (const Handle<Engine::Node>& target : Data().Targets) {
        if (const Handle<Engine::Text> text = target ? target->GetComponent<Engine::Text>() : Handle<Engine::Text>()) {
            textComps.Add(text);
        }
    }
    if (textComps.IsEmpty()) isDone = true;
}

void SetText::WriteAll(const std::string& value) {
    for (const Handle<Engine::Text>& comp : textComps) {
        if (comp) comp->SetText(value);
    }
}

void SetText::_Play() {
    // Typing clears the targets and leaves the writing to _Update(). Otherwise the text is written
    // at once, except that an empty text leaves the targets as they are.
    auto start = [this](std::string full) {
        text = std::move(full);
        if (Data().LocaleKey != -1 && text.empty()) isDone = true;
        if (Data().PrintType == Type::PrintType::Typing) {
            WriteAll({});
            visibleText.clear();
            typingIndex = 0;
            timer = 0;
        } else {
            if (!text.empty()) WriteAll(text);
            isDone = true;
        }
    };
    if (Data().LocaleKey == -1) {
        start(Data().DevDesc);
        return;
    }
    const Ref<SetText> self(this);
    // Release() clears the base data, so an answer that arrives after it is dropped. Holding self
    // also keeps the `this` inside start valid.
    GetLocale(Data().LocaleKey, [self, start](std::string answer) {
        if (self->BaseData()) start(std::move(answer));
    });
}

void SetText::_Update(float deltaTime) {
    // Waiting for the load matters because text is still empty until the answer is in, and an
    // empty text ends the action just below.
    if (isDone || !ResourceLoadDone()) return;
    if (text.empty()) {
        isDone = true;
        return;
    }
    timer += deltaTime;
    if (timer < Data().TypingInterval) return;
    // One character, never a piece of one: a UTF-8 lead byte and its continuation bytes.
    size_t end = typingIndex + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    // For a character of three bytes at index 0, end has moved from 1 to 3, so all three are
    // appended together.
    visibleText.append(text, typingIndex, end - typingIndex);
    WriteAll(visibleText);
    // Keeps the remainder, while each update writes at most one character. With an interval of
    // 0.05, an update of 0.12 writes one and leaves 0.07, so the next update writes another
    // straight away.
    timer -= Data().TypingInterval;
    typingIndex = end;
    if (typingIndex >= text.size()) isDone = true;
}

void SetText::_Skip() {
    WriteAll(text);
    isDone = true;
}

void SetVisible::_Play() {
    for (const Handle<Engine::Node>& target : Data().Targets) {
        if (target) target->SetActive(Data().Visible);
    }
    isDone = true;
}

void SetVisible::_FinishWork() {
    if (!Data().AutoHide) return;
    for (const Handle<Engine::Node>& target : Data().Targets) {
        if (target) target->SetActive(false);
    }
}

void SetTransform::_Play() {
    for (const Handle<Engine::Node>& target : Data().Targets) {
        if (!target) continue;
        Engine::RectTransform& place = target->Placement();
        place.SetLocalPosition(Data().Position);
        place.SetLocalScale(Data().Scale);
        place.SetEulerAngles(Data().Rotation);
    }
    isDone = true;
}

void ShowButtons::_Play() {
    const Handle<Engine::Node> parent = Data().Targets.IsEmpty() ? Handle<Engine::Node>() : Data().Targets[0];
    if (!parent) return;
    const Ref<ShowButtons> self(this);
    for (const Ref<ShowButtonHeader>& header : Data().Headers) {
        const Handle<Engine::Node> primary = header->PrimaryObject;
        const Handle<Engine::Button> button = primary ? primary->GetComponent<Engine::Button>() : Handle<Engine::Button>();
        if (!button) continue;
        Handle<Engine::Text> caption = primary->GetComponent<Engine::Text>();
        if (!caption) caption = primary->GetComponentInChildren<Engine::Text>(true);
        // Clearing first keeps one handler per button when _Play() runs again. If two headers name
        // the same button, the later header is the one a click reports.
        button->OnClick().Clear();
        button->OnClick().Add([self, header] {
            // Copied before use, so the call still works on a valid callback if it leads to
            // Release(), which clears the member.
            const ButtonCallback callback = self->btnClickCallback;
            self->HideAllButtons();
            if (callback) callback(header);
        });
        if (caption) {
            if (header->LocaleKey == -1) {
                caption->SetText(header->DevDesc);
            } else {
                GetLocale(header->LocaleKey, [caption](std::string answer) {
                    if (caption) caption->SetText(answer);
                });
            }
        }
        primary->SetParent(parent, true);
        primary->SetActive(true);
        if (!buttons.Contains(button)) buttons.Add(button);
    }
}

void ShowButtons::HideAllButtons() {
    for (const Handle<Engine::Button>& button : buttons) {
        if (button) button->GetNode()->SetActive(false);
    }
}

// The click handlers hold a reference to this action; clearing them lets go of it before the nodes
// are destroyed.
void ShowButtons::_Release() {
    // Each button is listed once, so each is destroyed once.
    for (const Handle<Engine::Button>& button : buttons) {
        if (!button) continue;
        button->OnClick().Clear();
        button->GetNode()->Destroy();
    }
    buttons.Clear();
}

void PlayBGMBuiltin::_Play() {
    if (Data().IsPlay) {
        Resource::PlayBgm(Data().BgmPath, Data().Loop);
    } else {
        Resource::StopBgm(Data().BgmPath);
    }
    isDone = true;
}

void PlaySFXBuiltin::_Play() {
    for (const std::string& name : Data().sfxs) Resource::PlaySfx(name);
    isDone = true;
}

// Records whose action refuses to initialise are left out without failing the list. Custom records
// are passed over when no allocator is set, but an allocator that returns nothing fails the whole
// call. Sorting comes last, since the records arrive grouped by kind and not by Index.
bool BaseActionList::Init(const Ref<ActionDataList>& list, ButtonCallback callback) {
    if (!list) return false;
    data = list;
    btnClickCallback = callback;
    auto build = [&]<class TAction>(const auto& records) {
        for (const auto& record : records) {
            auto action = MakeRef<TAction>();
            if (action->Init(record, callback)) actions.Add(action);
        }
    };
    build.template operator()<PlaySharedAnimation>(list->PlaySharedAniDatas);
    build.template operator()<PlayPrivateAnimation>(list->PlayPrivateAniDatas);
    build.template operator()<SetText>(list->SetTextDatas);
    build.template operator()<SetTransform>(list->SetTransformDatas);
    build.template operator()<SetVisible>(list->SetVisibleDatas);
    build.template operator()<ShowButtons>(list->ShowButtonDatas);
    build.template operator()<PlayBGMBuiltin>(list->PlayBgmBuiltinDatas);
    build.template operator()<PlaySFXBuiltin>(list->PlaySfxBuiltinDatas);
    if (customActionAllocFunc) {
        for (const auto& record : list->CustomActionDatas) {
            const Ref<CustomAction> action = customActionAllocFunc(record->CustomType());
            if (!action) return false;
            if (action->Init(record, callback)) actions.Add(action);
        }
    }
    actions.Sort([](const Ref<_BaseAction>& a, const Ref<_BaseAction>& b) { return a->Index() < b->Index(); });
    return true;
}

void BaseActionList::MoveFinished() {
    List<Ref<_BaseAction>> stillLive;
    for (const Ref<_BaseAction>& action : liveActions) {
        if (action->IsDone()) {
            doneActions.Add(action);
        } else {
            stillLive.Add(action);
        }
    }
    liveActions = std::move(stillLive);
    if (liveActions.IsEmpty()) isDone = true;
}

// Instant actions go straight to doneActions. The list's own isDone is not set here, so a list of
// nothing but instant actions ends at its first Update().
void BaseActionList::Play() {
    if (isPlaying) return;
    liveActions.Clear();
    doneActions.Clear();
    for (const Ref<_BaseAction>& action : actions) {
        action->Play();
        (action->IsDone() ? doneActions : liveActions).Add(action);
    }
    isPlaying = true;
}

// Play() has to come first: before it nothing is live, and MoveFinished() would mark the list done
// unplayed. The loop runs over a copy, so an action that changes liveActions during its update
// does not disturb it.
void BaseActionList::Update(float deltaTime) {
    if (isDone) return;
    for (const Ref<_BaseAction>& action : List<Ref<_BaseAction>>(liveActions)) action->Update(deltaTime);
    MoveFinished();
}

void BaseActionList::Pause() {
    for (const Ref<_BaseAction>& action : List<Ref<_BaseAction>>(liveActions)) action->Pause();
}

void BaseActionList::Resume() {
    for (const Ref<_BaseAction>& action : List<Ref<_BaseAction>>(liveActions)) action->Resume();
}

// Starts the list if it is not yet playing, so that skipping an unplayed list still produces the
// effects of its actions.
void BaseActionList::Skip() {
    Play();
    for (const Ref<_BaseAction>& action : List<Ref<_BaseAction>>(liveActions)) action->Skip();
    MoveFinished();
}

// Reaches finished actions only, and empties doneActions so that a second call does not repeat
// their closing work.
void BaseActionList::FinishWork() {
    for (const Ref<_BaseAction>& action : List<Ref<_BaseAction>>(doneActions)) action->FinishWork();
    doneActions.Clear();
}

void BaseActionList::Stop() {
    if (!isPlaying) return;
    for (const Ref<_BaseAction>& action : List<Ref<_BaseAction>>(liveActions)) action->Stop();
    liveActions.Clear();
    doneActions.Clear();
    isPlaying = false;
}

// Stops the finished actions too, which Stop() does not, and clears isDone so that Update() works
// again after the next Play().
void BaseActionList::Rewind() {
    if (!isPlaying && !isDone) return;
    for (const Ref<_BaseAction>& action : actions) action->Stop();
    liveActions.Clear();
    doneActions.Clear();
    isPlaying = false;
    isDone = false;
}

// Stop() comes before the releases, while the actions still have their data and targets to stop
// with.
void BaseActionList::Release() {
    Stop();
    for (const Ref<_BaseAction>& action : actions) action->Release();
    actions.Clear();
    data = nullptr;
}

}
