#pragma once

#include "features/ranking/screens/list/item_list_view.h"
#include "features/ranking/screens/views/content_point.h"

namespace Engine {
class Button;
class CanvasGroup;
class ClipPlayer;
class Image;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class LerperCombiner;
}

namespace Program::View::Content::Ranking::Board {
class InfoView;
class ProfileInfoView;
}

namespace Program::View::Content::Radadudir {

/// A concert total score beside a player, on a light row or on the dark rows of the rank change popup.
class PointView : public BaseView, public Ranking::IContentPoint {
    COMPONENT(PointView, BaseView);

public:
    struct Data : Ranking::ContentPointBaseData {
        bool IsDark = false;
    };

    void SetPoint(const Ref<Ranking::ContentPointBaseData>& baseData) override;

private:
    Handle<Engine::Text> pointText;
    Handle<Extension::Lumo3D::UI::IndexedImage> frame;
};

/// A row of the concert leaderboard: the place, who, and the season's total score. The whole row opens the player.
class ItemView : public View::Common::BaseCellView {
    COMPONENT(ItemView, View::Common::BaseCellView);

public:
    enum class Event { Touch, Appear_MyItem, Disappear_MyItem };

    class ViewData : public Ranking::Board::RankRowData {
    public:
        int64_t Code = -1;
        bool IsTopRank = false;
        bool IsOdd = false;
        std::string NickName;
        UILocale::Data CommunityName{std::string()};
        int32_t TotalScore = 0;
        /// 0 new, 1 up, 2 down.
        int32_t State = -1;
    };
    using PageData = Ranking::Board::RankPageData<ViewData>;
    using RankData = Ranking::Board::RankListData<PageData>;

    /// None changes nothing.
    void SetView(const Ref<ViewData>& data);
    int64_t Code() const { return code; }
    bool IsMine() const { return isMine; }

    void OnDisable() override;

protected:
    void OnAwake() override;
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Button> button;
    Handle<Engine::Node> highLight;
    Handle<Engine::Node> mask;
    Handle<Ranking::Board::InfoView> infoView;
    Handle<Ranking::Board::ProfileInfoView> profileInfoView;
    Handle<PointView> pointView;
    int64_t code = -1;
    bool isMine = false;
};

class ItemListView : public Ranking::Board::BoardListView<ItemView> {
    COMPONENT(ItemListView, Ranking::Board::BoardListView<ItemView>);

public:
    enum class Event { Touch_Player, Appear_MyItem, Disappear_MyItem };
};

/// The leaderboard panel: the list, the player's row pinned above it while it is not in sight, and the way back to
/// the top.
class RankView : public BaseView {
    COMPONENT(RankView, BaseView);

public:
    enum class Event { Touch_Player };

    /// The scroll distance past which the way back to the top shows.
    static constexpr float AppearFocusingTopBtnHeight = 1250;
    static constexpr float TopFixedFadeSeconds = 0.5f;

    void OnCreate() override;
    void OnDestroy() override;

    Handle<Engine::RecyclingList> Scroller() const;
    const Handle<ItemListView>& ListView() const { return listView; }
    void SetRankView(Ref<ItemView::RankData> rankData);
    /// Pinned for a player outside the first ten or without a place; nothing pinned without a row.
    void SetTopFixedView(Ref<ItemView::ViewData> viewData);
    void FocusingTop();
    void SetTop(bool show);
    bool AppearTop() const { return appearTop; }
    void PlayFade_TopFixed(bool fadeIn, float playTime);

private:
    void OnScrolled(Engine::RecyclingList& list, Vector2 value, float scrollPosition);
    void SetInteractable(bool value);

    Handle<ItemListView> listView;
    Handle<ItemView> topFixedItem;
    Handle<Extensions::LerperCombiner> lerper;
    Handle<Engine::Button> topButton;
    Handle<Engine::ClipPlayer> topButtonAnim;
    Handle<Engine::CanvasGroup> group;
    bool appearTop = false;
    TaskHandle fade;
};

}
