#pragma once

#include "features/ranking/screens/list/item_view.h"
#include "features/ranking/screens/widgets/rank_view.h"
#include "foundation/curves/interpolator.h"
#include "runtime/time/date_time.h"

namespace Engine {
class Button;
class ClipPlayer;
class CanvasGroup;
}

namespace Program::View::Content::Common {
class SimpleTimerView;
}

namespace Program::View::Content::Ranking::Board {

/// A podium slot's heroine in the player's outfit, nickname and club.
class ProfileInfoView_Top3 : public ProfileInfoViewA {
    COMPONENT(ProfileInfoView_Top3, ProfileInfoViewA);

public:
    struct Data : ViewData {
        std::optional<Character::CharacterNuvoView::LookData> LookData;
        bool IsMine = false;
        std::string NickName;
        UILocale::Data CommunityName{std::string()};
    };

    void SetView(const ViewData& viewData) override;
    /// Nobody: "-" and no figure.
    void SetView();
    /// The figure shows exactly when there is a look.
    void SetLook(const std::optional<Character::CharacterNuvoView::LookData>& lookData);

private:
    Engine::Color color_Nick_Default = Engine::Color::White();
    Engine::Color color_Nick_Empty = Engine::Color::White();
    Engine::Color color_Thumbnail_Default = Engine::Color::White();
    Engine::Color color_Thumbnail_Empty = Engine::Color::White();
    Handle<Engine::Image> mask;
    Handle<Character::CharacterNuvoView> nuvoView;
    Handle<Engine::Node> emptyThumbnail;
    Handle<Extension::Lumo3D::UI::IndexedImage> thumbnailOutLine;
    Handle<Engine::Text> nickNameText;
    Handle<UILocale> communityLocale;
};

/// A player's podium slot.
class ItemView_Top3 : public BaseView {
    COMPONENT(ItemView_Top3, BaseView);

public:
    enum class Event { Touch_PlayerInfo };

    void OnCreate() override;
    /// None empties the slot.
    void SetView(const Ref<ItemView::ViewData>& viewData);
    void SetView();
    int64_t Code() const { return code; }

private:
    Handle<Engine::Node> background_isMine;
    Handle<Engine::Button> playerInfoButton;
    Handle<Extension::Lumo3D::UI::IndexedImage> stateMark;
    Handle<ProfileInfoView_Top3> profileInfoView;
    Handle<GradePointView> gradePointView;
    int64_t code = -1;
};

/// A club's podium slot.
class CommunityItemView_Top3 : public BaseView {
    COMPONENT(CommunityItemView_Top3, BaseView);

public:
    enum class Event { Touch_CommunityInfo };

    void OnCreate() override;
    void SetView(const Ref<CommunityItemView::ViewData>& data);
    void SetView();
    int64_t Code() const { return code; }

private:
    Handle<Engine::Node> background_isMine;
    Handle<Engine::Button> infoButton;
    Handle<Extension::Lumo3D::UI::IndexedImage> stateMark;
    Handle<ProfileCommunityInfoView> profileInfoView;
    Handle<CommunityGradePointView> gradePointView;
    int64_t code = -1;
};

/// The podium above the boards: the first three players, or the first three clubs.
class Top3View : public BaseView {
    COMPONENT(Top3View, BaseView);

public:
    enum class Event { Touch_PlayerInfo_Top3, Touch_CommunityInfo_Top3 };

    void OnCreate() override;
    void OnDestroy() override;
    /// Slot i shows row i, or nobody.
    void SetUserView(Ref<ItemView::PageData> viewDatas);
    void SetCommunityView(Ref<CommunityItemView::PageData> viewDatas);
    void ChangeView(bool isPlayerPanel);

private:
    List<Handle<ItemView_Top3>> items;
    List<Handle<CommunityItemView_Top3>> items_Community;
};

/// The ranking tab's mode row: the symbol of the mode that runs, the time left in the season and the start button.
class ModeView : public BaseView {
    COMPONENT(ModeView, BaseView);

public:
    enum class Event { Touch_Start };

    void OnCreate() override;
    void SetView(int modeIndex, DateTime expiredAt);
    void SetSymbolScale(Vector3 scale);
    void PlaySymbolAnim(bool scaleUp);
    bool IsPlaying() const;
    void SetStartButtonScale(Vector3 scale);
    /// Slides the start button in or out, from full size.
    void PlayStartAnim(bool appear);
    /// A start button that the player cannot use yet looks locked and names the chapter that opens it; it still takes
    /// touches, which say the whole reason.
    void SetLocked(bool locked, int32_t openingChapter);

private:
    Handle<ModeChangeView> symbolView;
    Handle<Engine::Button> startButton;
    Handle<Engine::Node> lockedLook;
    Handle<UILocale> lockedReason;
    Handle<Engine::ClipPlayer> startAnim;
    Handle<Engine::RectTransform> startTrans;
    Handle<Content::Common::SimpleTimerView> timerView;
};

/// Shown between two seasons, with a bubble that counts down to the next start when it is known.
class OnTheAnvilView : public BaseView {
    COMPONENT(OnTheAnvilView, BaseView);

public:
    void SetView(bool isInvisible, DateTime deactiveAt);
    /// A new fade stops the one that runs, whose callback then never comes.
    void PlayFade(bool fadeIn, float playTime, Delegate<void()> callback = {});
    bool IsPlaying() const { return static_cast<bool>(direct); }
    float Alpha() const;

    void OnFrame() override;
    void OnDestroy() override;

private:
    Task Fade(bool fadeIn, float playTime, Delegate<void()> callback);

    Handle<Engine::CanvasGroup> group;
    Handle<Engine::Node> bubble;
    Handle<UILocale> localeTime;
    Extension::Lumo3D::Interpolator curve_FadeIn;
    Extension::Lumo3D::Interpolator curve_FadeOut;
    DateTime deactiveAt = DateTime::MinValue;
    TaskHandle direct;
};

}
