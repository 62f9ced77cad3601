#pragma once

#include <map>

#include "view/base/base_view.h"

namespace Program::View::Tutorial {

/// Where a story scene tells the game that a point of the tutorial has been reached.
class TutorialEventRoot : public BaseView {
    COMPONENT(TutorialEventRoot, BaseView);

public:
    enum class Event { onEnterInputNickname = 0 };
    using Callback = Delegate<void()>;

    /// Logs the event and calls what the live root has registered for it.
    static void DoEvent(Event type);
    /// Nothing without a live root.
    static void AddListener(Event type, Callback callback);
    static void RemoveListener(Event type, const Callback& callback);
    static bool Exists() { return static_cast<bool>(instance); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Handle<TutorialEventRoot> instance;
    std::map<Event, std::vector<Callback>> eventMap;
};

/// Raises its event each time its node becomes active.
class TutorialEventView : public Engine::Component {
    COMPONENT(TutorialEventView, Engine::Component);

public:
    void OnEnable() override { TutorialEventRoot::DoEvent(eventType); }

private:
    TutorialEventRoot::Event eventType = TutorialEventRoot::Event::onEnterInputNickname;
};

/// A rectangle whose height the play screen sets when the screen changes.
class TutorialResize : public Engine::Component {
    COMPONENT(TutorialResize, Engine::Component);

public:
    void SetHeight(float height);
};

/// A sound that plays while its node is active.
class TutorialSFX : public Engine::Component {
    COMPONENT(TutorialSFX, Engine::Component);

public:
    void Play();
    void Stop();
    void OnEnable() override { Play(); }
    void OnDestroy() override { Stop(); }

private:
    std::string sfxName;
    int32_t pathType = 1;
    int32_t currentCode = 0;
};

}
