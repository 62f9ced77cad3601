#pragma once

#include "features/ranking/screens/list/item_list_view.h"

namespace Engine {
class Button;
class CanvasGroup;
class ClipPlayer;
}

namespace Extension::Lumo3D::UI {
class CheckButtonGroup;
}

namespace Program::View::Extensions {
class LerperCombiner;
}

namespace Program::View::Content::Ranking::Board {

/// The board area of the ranking tab: the players' and clubs' tabs, each panel with the own row pinned above its list,
/// the reward and cell-trend buttons and the way back to the top.
class ListView : public BaseView {
    COMPONENT(ListView, BaseView);

public:
    enum class Event {
        Touch_ChangeTap,
        Touch_Today,
        Touch_RewardInfo,
        Touch_PlayerInfo,
        Touch_CommunityInfo,
        Touch_CommunityEmpty,
        Appear_MyItem_Player,
        Disappear_MyItem_Player,
        Appear_MyItem_Community,
        Disappear_MyItem_Community,
        Touch_TopScroll,
    };

    /// The scroll distance past which the way back to the top shows.
    static constexpr float AppearTopButtonHeight = 1250;

    void OnCreate() override;
    void OnDestroy() override;

    const Handle<ItemListView>& PlayerListView() const { return playerListView; }
    const Handle<CommunityItemListView>& CommunityListView() const { return communityListView; }
    bool ExposedPlayerPanel() const { return exposedPlayerPanel; }
    float ViewportHeight() const;

    void ChangeView(bool isPlayerPanel);
    void SetUserRankView(Ref<ItemView::RankData> rankData);
    void SetCommunityRankView(Ref<CommunityItemView::RankData> rankData);
    /// Pinned outside the first three, and nothing pinned without a row.
    void SetUserMyView(Ref<ItemView::ViewData> my);
    /// Without a club the no-club button shows in its place.
    void SetCommunityMyView(Ref<CommunityItemView::ViewData> my);
    void SetTop(bool set);
    void FocusingTop();
    void SetUseMainGroup(bool use);
    void Refresh();
    void PlayFadeTopFixed_Player(bool fadeIn, float playTime);
    void PlayFadeTopFixed_Community(bool fadeIn, float playTime);
    bool AppearTop() const { return appearTop; }

    /// Shows or hides a pinned own row over `playTime` through its lerper, going on from where an interrupted fade
    /// left it.
    static Task FadeTopFixed(Handle<Extensions::LerperCombiner> lerper, Handle<Engine::Node> pinned, bool fadeIn,
                             float playTime);

private:
    void CheckAppearableTopButton(Engine::RecyclingList& list, Vector2 value, float scrollPosition);

    Handle<Extension::Lumo3D::UI::CheckButtonGroup> tapGroup;
    Handle<Engine::Button> infoButton;
    Handle<Engine::Button> todayButton;
    Handle<Engine::Button> topScrollButton;
    Handle<Engine::ClipPlayer> topScrollAnim;
    Handle<Engine::CanvasGroup> mainGroup;
    Handle<Engine::RectTransform> viewport;
    Handle<Engine::Node> playerPanel;
    Handle<Extensions::LerperCombiner> playerLerper;
    Handle<ItemView> topFixedItem;
    Handle<ItemListView> playerListView;
    Handle<Engine::Node> communityPanel;
    Handle<Extensions::LerperCombiner> communityLerper;
    Handle<Engine::Button> topFixedCommunityEmpty;
    Handle<CommunityItemView> topFixedCommunityItem;
    Handle<CommunityItemListView> communityListView;
    bool exposedPlayerPanel = true;
    bool appearTop = false;
    TaskHandle directFade_Player;
    TaskHandle directFade_Community;
};

}
