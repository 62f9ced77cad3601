/*
 * Declares the home tab's mission button and the popup that presents one mission with its reward.
 * The popup is layered: the static holder is the entry point, the instance keeps the mission id
 * and the taking state, and the view draws from a view data struct that passes between them.
 * Touches travel the other way, as view events that have handlers declared on the instance. Text
 * travels as locale data and the reward picture as a counted reference, which the view data drops
 * when it closes.
 */
#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/mission_types.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Image;
class ClipPlayer;
class CanvasGroup;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Lobby {

/// The home tab's mission button: its title, a stamp for each of the day's missions done, and an icon that dances
/// while a reward waits.
class DailyAchieveMissionView : public BaseView {
    COMPONENT(DailyAchieveMissionView, BaseView);

public:
    enum class Event { OnClickButton };
    // The values the button is drawn from. A fresh one has an empty title and a count of 0, so it
    // can be drawn before any mission data arrives.
    struct Param {
        UILocale::Data title{std::string()};
        int32_t completeCount = 0;
    };

    void OnCreate() override;
    void Refresh();
    // Hands out the view's own copy by reference, so a caller edits it in place. The getter
    // redraws nothing itself; that is left to Refresh.
    Param& GetParam() { return param; }
    void SetPlayIcon(bool play);

private:
    Handle<Engine::Button> button;
    Handle<UILocale> title;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> stamp;
    Handle<Engine::ClipPlayer> animIcon;
    Param param;
};

}

namespace Program::Presents::PopupController {

// Everything the view needs for one mission. The defaults describe an unfilled popup: daily tab,
// nothing finished, empty texts, zero progress and no picture.
struct AchieveMissionPopViewData : BasePopViewData {
    bool tabDaily = true;
    bool finishedAll = false;
    View::UILocale::Data tabDailyLocale{std::string()};
    View::UILocale::Data tabLimitedLocale{std::string()};
    View::UILocale::Data missionNumber{std::string()};
    Model::Domain::Type::AchieveType missionType{};
    View::UILocale::Data missionTitle{std::string()};
    int32_t missionGaugeValue1 = 0;
    int32_t missionGaugeValue2 = 0;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> rewardIcon;
    View::UILocale::Data rewardTitle{std::string()};
    View::UILocale::Data rewardType{std::string()};
    uint32_t rewardQuantity = 0;
    View::UILocale::Data moveLocale{std::string()};
    View::UILocale::Data takeLocale{std::string()};

    // Releases the sprite reference so that a closed popup's data does not keep the picture alive.
    // The texts and numbers stay until they are overwritten.
    void Close() override { rewardIcon = nullptr; }
};

/// One mission of the chosen tab: its number, kind, title, progress, reward, and Move or Take.
class AchieveMissionPopView : public GenericBasePopView<AchieveMissionPopViewData> {
    COMPONENT(AchieveMissionPopView, GenericBasePopView<AchieveMissionPopViewData>);

public:
    enum class Event { OnClickTabButton, OnClickMoveButton, OnClickTakeButton };
    // The enumerators count from 0 for Story to 5 for Difficulty, so reordering them or inserting
    // one in the middle changes the numbers behind the later ones.
    enum class IconType { Story, Cell, Community, Rank, Clothes, Difficulty };

    // Static, so a mission type can be mapped to its icon without a view at hand.
    static IconType GetIconIndex(Model::Domain::Type::AchieveType type);
    /// A mission is complete once a target of at least one is reached.
    static bool IsComplete(int32_t value, int32_t target) { return target >= 1 && value == target; }

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void OnClickTabButton(bool today);
    void DoAnimationRollOut();
    void DoAnimationPopIn();
    void DoAnimationFinished();
    void SetFinished();
    void SetAlphaInfos(float alpha);
    // Returns a reference to the view's own handle, so a caller that needs it for longer than the
    // view lives must copy it.
    const Handle<Engine::Node>& TakeButtonCover() const { return takeButtonCover; }

private:
    Handle<Engine::Button> tabDailyButton;
    Handle<Engine::Button> tabLimitedButton;
    Handle<Engine::Node> tabDailyImageHighlight;
    Handle<Engine::Node> tabLimitedImageHighlight;
    Handle<View::UILocale> tabDailyLocale;
    Handle<View::UILocale> tabLimitedLocale;
    Handle<Engine::Node> bgDaily;
    Handle<Engine::Node> bgLimited;
    Handle<Engine::ClipPlayer> animRenewal;
    Handle<View::UILocale> missionNumber;
    Handle<Extension::Lumo3D::UI::IndexedImage> missionIcon;
    Handle<Engine::CanvasGroup> missionIconCanvasGroup;
    Handle<View::UILocale> missionTitle;
    Handle<Engine::Image> missionGauge;
    Handle<View::UILocale> missionGaugeText;
    Handle<Engine::Image> missionGaugeComplete;
    Handle<View::UILocale> missionGaugeCompleteText;
    Handle<Engine::CanvasGroup> missionGaugeCanvasGroup;
    Handle<Engine::CanvasGroup> rewardCanvasGroup;
    Handle<Engine::ClipPlayer> rewardIconAnim;
    Handle<View::Extensions::CdnSpriteComponent> rewardIcon;
    Handle<View::UILocale> rewardTitle;
    Handle<Engine::Node> rewardTitleShadow;
    Handle<View::UILocale> rewardType;
    Handle<View::UILocale> rewardNumber;
    Handle<Engine::Button> moveButton;
    Handle<View::UILocale> moveLocale;
    Handle<Engine::Button> takeButton;
    Handle<View::UILocale> takeLocale;
    Handle<Engine::Node> takeButtonCover;
    Handle<Engine::Node> clearAnim;
};

class AchieveMissionPopInstance : public GenericBasePop<AchieveMissionPopView, AchieveMissionPopViewData> {
public:
    // Declaring Show here would hide the base overloads of the same name, which is why the using
    // declaration follows it.
    bool Show() override;
    using BasePop::Show;

    int64_t CurrentMissionId() const { return currentMissionId; }
    bool IsTaking() const { return taking; }

protected:
    std::string TemplatePath() const override { return "lobby/popup/achieve_mission_pop_view"; }
    bool CreatePop() override;

private:
    void SetViewData();
    void Render();
    void OnClickTabButton(bool daily);
    void OnClickMoveButton();
    void OnClickTakeButton();
    // Returns a Task, so it is a coroutine type of call and may still be unfinished when control
    // comes back to the caller.
    Task Renewal();

    // Starts at -1, which is what CurrentMissionId reports until a mission id has been assigned.
    int64_t currentMissionId = -1;
    bool taking = false;
};

class AchieveMissionPop : public DynamicPop<AchieveMissionPopInstance> {
public:
    static void Show();
};

}
