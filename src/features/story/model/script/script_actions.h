#pragma once

#include "features/story/model/script/script_data.h"

namespace Engine {
class ClipPlayer;
class Text;
class Button;
}

namespace ScriptSequencer::Model::Service::Action {

using Data::Action::BaseActionData;
using Data::Action::ShowButtonHeader;
using ButtonCallback = Delegate<void(Ref<ShowButtonHeader>)>;

/// One action of a group: built with the story, then played, stepped, skipped and finished by its group.
class _BaseAction : public Object {
public:
    virtual const Ref<BaseActionData>& BaseData() const = 0;

    /// Refuses a record whose required targets are missing.
    bool Init(const Ref<BaseActionData>& data, ButtonCallback btnClickCallback);
    void Release();
    void Play() { _Play(); }
    void Pause() { _Pause(); }
    void Resume() { _Resume(); }
    void FinishWork() { _FinishWork(); }
    void Update(float deltaTime) { _Update(deltaTime); }
    void Stop() {
        _Stop();
        isDone = false;
    }
    void Skip() {
        if (!isDone) _Skip();
    }

    int32_t Index() const { return BaseData() ? BaseData()->Index : -1; }
    bool IsDone() const { return isDone; }
    void SetIsDone(bool value) { isDone = value; }
    const ButtonCallback& BtnClickCallback() const { return btnClickCallback; }

protected:
    virtual void SetBaseData(const Ref<BaseActionData>& data) = 0;
    virtual void _Init() {}
    virtual void _Release() {}
    virtual void _Play() {}
    virtual void _Stop() {}
    virtual void _Pause() {}
    virtual void _Resume() {}
    virtual void _FinishWork() {}
    virtual void _Skip() {}
    virtual void _Update(float) {}

    /// Counted until the answer comes.
    void GetLocale(int64_t code, Delegate<void(std::string)> callback);
    bool ResourceLoadDone() const { return resourceLoadCounter == 0; }

    ButtonCallback btnClickCallback;
    bool isDone = false;
    int32_t resourceLoadCounter = 0;
};

template <class TData>
class BaseAction : public _BaseAction {
public:
    const Ref<BaseActionData>& BaseData() const override { return base; }
    TData& Data() const { return *data; }

protected:
    void SetBaseData(const Ref<BaseActionData>& value) override {
        data = value ? Ref<TData>(&dynamic_cast<TData&>(*value)) : Ref<TData>();
        base = value;
    }
    Ref<TData> data;

private:
    Ref<BaseActionData> base;
};

/// Clips on the targets, stretched to the record's play time.
template <class TData>
class PlayAnimationBase : public BaseAction<TData> {
protected:
    struct AniData {
        Handle<Engine::ClipPlayer> animation;
        List<std::string> clipNames;
    };
    void SetSpeeds(bool paused);
    void _Pause() override { SetSpeeds(true); }
    void _Resume() override { SetSpeeds(false); }
    void _Update(float deltaTime) override;
    void _Skip() override;
    void _Release() override { aniDatas.Clear(); }

    List<AniData> aniDatas;
    float timer = 0;
};

class PlaySharedAnimation : public PlayAnimationBase<Data::Action::PlaySharedAnimationData> {
public:
    static int32_t& ClipLayerCounter() { return clipLayerCounter; }
    static std::string GetClipResourcePath(std::string assetPath);

protected:
    void _Init() override;
    void _Play() override;
    void _Stop() override;

private:
    static inline int32_t clipLayerCounter = 0;
    bool isPlaying = false;
};

class PlayPrivateAnimation : public PlayAnimationBase<Data::Action::PlayPrivateAnimationData> {
protected:
    void _Init() override;
    void _Play() override;
    void _Stop() override;
};

/// A text written at once or typed one character a frame.
class SetText : public BaseAction<Data::Action::SetTextData> {
protected:
    void _Init() override;
    void _Release() override { textComps.Clear(); }
    void _Play() override;
    void _Skip() override;
    void _Update(float deltaTime) override;

private:
    void WriteAll(const std::string& value);

    List<Handle<Engine::Text>> textComps;
    std::string text;
    std::string visibleText;
    /// In bytes of `text`, always at the start of a character.
    size_t typingIndex = 0;
    float timer = 0;
};

class SetVisible : public BaseAction<Data::Action::SetVisibleData> {
protected:
    void _Play() override;
    void _Skip() override { _Play(); }
    void _FinishWork() override;
};

class SetTransform : public BaseAction<Data::Action::SetTransformData> {
protected:
    void _Play() override;
    void _Skip() override { _Play(); }
};

/// Choice buttons; the state waits until one is chosen.
class ShowButtons : public BaseAction<Data::Action::ShowButtonsData> {
protected:
    void _Init() override {
        if (Data().Headers.IsEmpty()) isDone = true;
    }
    void _Play() override;
    void _Skip() override { _Play(); }
    void _Stop() override { HideAllButtons(); }
    void _Release() override;

private:
    void HideAllButtons();

    List<Handle<Engine::Button>> buttons;
};

class PlayBGMBuiltin : public BaseAction<Data::Action::PlayBGMBuiltinData> {
protected:
    void _Init() override {
        if (Data().BgmPath.empty()) isDone = true;
    }
    void _Play() override;
    void _Skip() override { isDone = true; }
};

class PlaySFXBuiltin : public BaseAction<Data::Action::PlaySFXBuiltinData> {
protected:
    void _Play() override;
    void _Skip() override { isDone = true; }
};

/// The base of the game's own actions, which read the record's values.
class CustomAction : public BaseAction<Data::Action::CustomActionData> {};

/// The actions of one group, ordered by their record index.
class BaseActionList : public Object {
public:
    using AllocFunc = Delegate<Ref<CustomAction>(int32_t)>;
    static const AllocFunc& CustomActionAllocFunc() { return customActionAllocFunc; }
    static void SetCustomActionAllocFunc(AllocFunc value) { customActionAllocFunc = std::move(value); }

    /// False when a custom record's type has no action: the group is dropped whole.
    bool Init(const Ref<Data::Action::ActionDataList>& data, ButtonCallback btnClickCallback);
    void Play();
    void Update(float deltaTime);
    void Pause();
    void Resume();
    void Skip();
    void FinishWork();
    void Stop();
    /// Makes the group as new, its finished actions too, for a state that is entered again.
    void Rewind();
    void Release();

    bool IsDone() const { return isDone; }
    float Offset() const { return data ? data->Offset : 0; }
    const List<Ref<_BaseAction>>& Actions() const { return actions; }

private:
    void MoveFinished();

    static inline AllocFunc customActionAllocFunc;
    Ref<Data::Action::ActionDataList> data;
    List<Ref<_BaseAction>> actions;
    List<Ref<_BaseAction>> liveActions;
    List<Ref<_BaseAction>> doneActions;
    ButtonCallback btnClickCallback;
    bool isPlaying = false;
    bool isDone = false;
};

}
