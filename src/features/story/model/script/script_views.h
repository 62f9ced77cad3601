/*
 * Gives the script's nodes their components, each pairing a piece of data with a table of
 * callbacks. A click on a sequencer button becomes an event number, and DoEvent runs what was
 * bound to that number. The shared base makes default data at creation if none was set, and at
 * destruction drops the callbacks first and the data after them.
 */
#pragma once

#include <map>

#include "engine/engine.h"
#include "features/story/model/script/script_data.h"
#include "runtime/any.h"

namespace Engine {
class Button;
class Image;
class ClipPlayer;
}

namespace ScriptSequencer::View {

/// Several callbacks per event, run in the order of binding.
class EventBinderView : public Engine::Component {
    COMPONENT(EventBinderView, Engine::Component);

public:
    using Callback = Delegate<void(int32_t, const Any&)>;

    // Keys are stored as plain numbers, so values of two different enums that share a number share
    // one list on the same view. Binding only ever adds: the same action bound twice runs twice.
    template <class T>
    void BindEvent(T key, Callback action) {
        actions[static_cast<int32_t>(key)].push_back(std::move(action));
    }
    template <class T>
    void DoEvent(T key, const Any& arg = {}) {
        const auto found = actions.find(static_cast<int32_t>(key));
        if (found == actions.end()) return;
        // The loop runs over a copy, since an action may bind another one to the same key and so
        // move the vector. If one of two actions adds a third, this event runs two and the next
        // one runs three.
        const std::vector<Callback> snapshot = found->second;
        for (const Callback& action : snapshot) action(found->first, arg);
    }
    void OnDestroy() override { actions.clear(); }

private:
    std::map<int32_t, std::vector<Callback>> actions;
};

template <class TData>
class BaseContentView : public EventBinderView {
public:
    const Ref<TData>& Data() const { return data; }
    void SetData(Ref<TData> value) { data = std::move(value); }
    void OnCreate() override {
        // Data set before creation is kept; only a view without any gets an empty one.
        if (!data) data = MakeRef<TData>();
    }
    void OnDestroy() override {
        EventBinderView::OnDestroy();
        data = nullptr;
    }

protected:
    Ref<TData> data;
};

class ControllerView : public BaseContentView<Model::Data::ControllerData> {
    COMPONENT(ControllerView, EventBinderView);
};

class SequencerView : public BaseContentView<Model::Data::SequencerData> {
    COMPONENT(SequencerView, EventBinderView);

public:
    enum class Event { onClick_NextStateLauncher = 0, onClick_SkipStateButton = 1 };
    void OnClickNextStateLauncher() { DoEvent(Event::onClick_NextStateLauncher); }
    void OnClickSkipStateButton() { DoEvent(Event::onClick_SkipStateButton); }
    /// A view that arrives with its data listens to its buttons at once.
    void OnCreate() override;
    void OnDestroy() override;
};

class StateView : public BaseContentView<Model::Data::StateData> {
    COMPONENT(StateView, EventBinderView);
};

class TheaterView : public BaseContentView<Model::Data::TheaterData> {
    COMPONENT(TheaterView, EventBinderView);

public:
    void OnDestroy() override;

private:
    List<Handle<Engine::Image>> images;
};

/// Plays the launcher's clip each time it is shown.
class NextStateLauncherButton : public Engine::Component {
    COMPONENT(NextStateLauncherButton, Engine::Component);

public:
    void Init();
    void OnEnable() override;
    const std::string& ClipName() const { return clipName; }

private:
    Handle<Engine::ClipPlayer> ani;
    std::string clipName;
};

}
