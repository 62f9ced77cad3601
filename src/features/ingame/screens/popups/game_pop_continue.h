#pragma once

#include "play/session/data_manager.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::InGameUI {

/// The second chance when HP runs out: a revive for cash, with the gift that comes with it, or giving up. From a
/// press until the answer, to the question or to the server's call, the panel is locked, so that nobody pays twice
/// or gives up while paying.
class GamePopContinue : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GamePopContinue, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    using Action = Delegate<void()>;

    void Open(Ref<Program::InGame::DataManager> dataManager, Action onContinue, Action onGiveUp);
    void Show(Action onContinue, Action onGiveUp);
    /// Shows the panel, unlocked.
    void Activate();
    bool IsShown() const;
    bool IsButtonLocked() const { return isButtonLocked; }
    void Close();

    void OnButtonClickGiveUp();
    void OnButtonClickContiniue();
    void OnContinueConfirm();

protected:
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    void OnRevived(bool succeeded);

    Handle<Engine::Node> target;
    Handle<Engine::Text> label_Title;
    Handle<Engine::Text> label_Desc;
    Handle<Engine::Text> label_Reward;
    Handle<Extensions::CdnSpriteComponent> imgReward;
    Handle<Engine::Button> btn_GiveUp;
    Handle<Engine::Text> label_GiveUp;
    Handle<Engine::Button> btn_Continue;
    Handle<Engine::Text> label_Continue;
    Handle<Engine::Text> label_Price;
    Handle<Engine::Text> label_tip01;
    Handle<Engine::Text> label_tip02;

    Ref<Program::InGame::DataManager> dataManager;
    bool isButtonLocked = false;
    Action onContinue;
    Action onGiveUp;
};

}
