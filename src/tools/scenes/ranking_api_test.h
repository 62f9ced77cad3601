#pragma once

#include <cstdint>
#include <string>

#include "features/player/model/account.h"
#include "features/ranking/model/rank.h"
#include "runtime/task.h"
#include "view/base/base_view.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Content::Ranking {
class GradePointView;
}

namespace Program::Test {

/// Fills the test server with ranked players: it signs up `loopCount` made-up players one after another and plays five
/// ranked matches with each through the server calls alone, showing who plays and how far each has come.
class RankingAPITest : public View::BaseView {
    COMPONENT(RankingAPITest, View::BaseView);

public:
    enum class State { Except = -1, AssetLoad, StandBy, CreateAuth, Login, RankStart, RankComplete, Complete };

    static constexpr int32_t MatchesPerAccount = 5;

    void SetUserIdText(int64_t userId);
    void SetNickText(const std::string& nick);
    void SetCurrentStatusText(const std::string& status);
    int32_t Ticket() const { return ticket; }
    void SetTicket(int32_t value);
    State CurrentState() const { return currentState; }
    void SetState(State state);

    Task Create();
    void Login();
    void RankStart();
    void RankComplete();
    void Complete() { SetState(State::Complete); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Task LoadContent();
    void CallbackCreate(Model::Service::Content::Account::HttpResult result);
    void CallbackLogin(bool result, bool isRestrict);
    void CallbackStart(Model::Service::Content::Rank::HttpResult result);
    void CallbackComplete(Model::Service::Content::Rank::HttpResult result);

    Handle<Engine::Text> userIdText;
    Handle<Engine::Text> nickText;
    Handle<Engine::Text> ticketText;
    Handle<View::Content::Ranking::GradePointView> tierView;
    Handle<Engine::Text> currentStatusText;
    Handle<Engine::Button> startButton;
    int32_t loopCount = 5;
    State currentState = State::AssetLoad;
    int32_t ticket = -1;
    /// Of the account being made.
    std::string nickname;
    TaskHandle loading;
    TaskHandle running;
};

}
