#pragma once

#include "content/domain/type/stage_types.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content {
class AchievementsView;
}

namespace Program::View::Content::Select {

/// One stage of the stage list: its song, artist and stars, a play mark, and the look of a locked stage or of one
/// whose opening is still to be shown.
class ItemView : public BaseView {
    COMPONENT(ItemView, BaseView);

public:
    using OpenType = Model::Domain::Type::OpenType;
    using Callback = Delegate<void()>;
    enum class Event { Select, Trophy };

    struct ViewData {
        UILocale::Data LocaleMusic{std::string()};
        UILocale::Data LocaleArtist{std::string()};
        int AchievementCount = 0;
        OpenType State = OpenType::Lock;
        bool HasOpenEvent = false;
    };

    /// An empty, locked item.
    void SetView();
    void SetView(const ViewData& data);
    void UpdateState();
    void SetTrophyButtonOff();

    void PlayOpenEvent(float playTime, Callback callback);
    void PlayFocusing(bool isFocusing, float playTime, Callback callback);
    void PlayFade(bool fadeIn, float playTime, Callback callback);
    void PlayChange(bool appear, bool isRight, float playTime, Callback callback);

    OpenType CurrentState() const { return currentState; }
    bool HasOpenEvent() const { return hasOpenEvent; }

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task OpenEvent(float playTime, Callback callback);
    Task Focusing(bool isFocusing, float playTime, Callback callback);
    Task Fade(bool fadeIn, float playTime, Callback callback);
    Task Change(bool appear, bool isRight, float playTime, Callback callback);
    void SetLabelColors(Engine::Color music, Engine::Color artist);

    Handle<Engine::CanvasGroup> group;
    Handle<Engine::CanvasGroup> groupContents;
    Handle<Engine::CanvasGroup> groupPlay;
    Handle<Engine::Button> buttonStage;
    Handle<Engine::Button> buttonTrophy;
    Handle<AchievementsView> achievementView;
    /// The trophy on the button, lit when the stage's trophy is won.
    Handle<Engine::Image> trophyIcon;
    Handle<UILocale> textMusic;
    Handle<UILocale> textArtist;
    Handle<::Extension::Lumo3D::UI::IndexedImage> iconPlay;
    Handle<Engine::Node> fx;

    OpenType currentState = OpenType::Lock;
    bool hasOpenEvent = false;
    TaskHandle openEvent;
    TaskHandle focusing;
    TaskHandle fade;
    TaskHandle change;
};

}
