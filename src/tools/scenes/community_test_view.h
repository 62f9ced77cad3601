#pragma once

#include <cstdint>
#include <string>

#include "runtime/delegate.h"
#include "runtime/task.h"
#include "view/base/base_view.h"

namespace Engine {
class Button;
class InputField;
}

namespace Program::View::Test {

/// Fills the test server with clubs: for each one it signs up a made-up player and founds a club with a random name,
/// description, badge, tendency and openness. The second button signs up one player and reads back the recommended
/// list instead. It reports to the log alone.
class CommunityTestView : public BaseView {
    COMPONENT(CommunityTestView, BaseView);

public:
    enum class State { Init = 0, Idle = 1, Create = 2, CreateDone = 3 };
    using NextStep = Delegate<void(const std::string& nick)>;

    /// What the founding picks among.
    static const List<std::string>& Descriptions();
    static const List<std::string>& Names();
    /// The club name of a stem: a stem of up to 11 units gets random digits up to 12 units.
    static std::string MakeName(const std::string& stem);

    State GetState() const { return state; }
    int32_t RemainCreateCount() const { return remainCreateCount; }

    void CreateAccount(NextStep nextStep);
    void Login(const std::string& nick, NextStep nextStep);
    void CreateCommunity(const std::string& nick);
    void GetRecommendedList(const std::string& nick);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Task Begin();
    void OnClickCreate();
    void OnClickRecommended();
    void SetButtons(bool enabled);

    Handle<Engine::Button> createButton;
    Handle<Engine::InputField> createCountInputField;
    Handle<Engine::Button> getRecommendedListButton;
    int32_t remainCreateCount = 1;
    State state = State::Init;
    TaskHandle beginning;
};

}
