#pragma once

#include "features/ranking/screens/list/item_view.h"
#include "features/season/screens/selecting/sliding_panel_view.h"
#include "foundation/components/indexable_component.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Extensions {
class LerperCombiner;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
class SpritesComponent;
}

namespace Program::View::Content::Raduv::Selecting {

/// A song of the day's chart, as the chart helper fills it.
class RankViewData : public Ranking::Board::RankRowData {
public:
    int32_t Index = -1;
    /// The song has points.
    bool IsJoined = false;
    bool IsTopRank = false;
    int32_t State = 0;
    uint32_t Point = 0;
    UILocale::Data MusicName = UILocale::Data(std::string());
    UILocale::Data ArtistName = UILocale::Data(std::string());
    bool IsOdd = false;
    int64_t MusicCode = -1;
};
using RankPageData = Ranking::Board::RankPageData<RankViewData>;
using RankTotalData = Ranking::Board::RankListData<RankPageData>;

/// One song of the chart: a badge for the first three, the place or a mark for a song without points, the change, the
/// points, title and artist. The list's cells and the pinned row of the player's song both draw with it.
class RankButtonView : public BaseView {
    COMPONENT(RankButtonView, BaseView);

public:
    enum class Event { onClick, appear_MyItem, disappear_MyItem };

    void OnCreate() override;
    void OnDisable() override;
    void Set(const Ref<RankViewData>& viewData);
    /// Draws the points again in the digit box, as they stand.
    void UpdateScoreText();
    bool IsMine() const { return isMine; }
    /// The digit pictures of the points; none without a digit box.
    Handle<Extension::Lumo3D::UI::SpritesComponent> Font() const;
    void SetFont(const Handle<Extension::Lumo3D::UI::SpritesComponent>& font);

private:
    Handle<Engine::Node> noneRankTextObj;
    Handle<Engine::Text> rankNumber;
    Handle<Extension::Lumo3D::IndexableComponent> topRankNumber;
    Handle<Extension::Lumo3D::IndexableComponent> stateMark;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> score;
    Handle<Engine::Text> scoreText;
    Handle<UILocale> musicName;
    Handle<UILocale> artistName;
    Handle<Engine::Button> button;
    List<Handle<Extension::Lumo3D::IndexableComponent>> indexedMine;
    List<Handle<Extension::Lumo3D::IndexableComponent>> indexedOdd;
    bool isMine = false;
};

/// A cell of the chart; its touch says its data index, or -1 on the player's own song.
class RankCellView : public View::Common::BaseCellView {
    COMPONENT(RankCellView, View::Common::BaseCellView);

public:
    enum class Event { onClick, appear_MyItem, disappear_MyItem };

    const Handle<RankButtonView>& View() const { return view; }
    void UpdateScoreText() { view->UpdateScoreText(); }
    Handle<Extension::Lumo3D::UI::SpritesComponent> Font() const { return view->Font(); }
    void SetFont(const Handle<Extension::Lumo3D::UI::SpritesComponent>& font) { view->SetFont(font); }

protected:
    void OnAwake() override;
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<RankButtonView> view;
};

/// The chart's rows over its loaded pages, one after the other.
class RankListView : public View::Common::BaseListView {
    COMPONENT(RankListView, View::Common::BaseListView);

public:
    enum class Event { onClick, appear_MyItem, disappear_MyItem };

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const Ref<RankTotalData>& rankData);
    bool HasPages() const;
    /// The digit pictures that every cell's points are drawn with.
    const Handle<Extension::Lumo3D::UI::SpritesComponent>& Font() const { return font; }
    void SetFont(const Handle<Extension::Lumo3D::UI::SpritesComponent>& value) { font = value; }

protected:
    Ref<View::Common::ListController> OnCreateController() override;

private:
    /// A cell coming into sight draws its points afresh.
    void OnCellVisibilityChanged(Engine::ListCell& cell);

    Handle<Extension::Lumo3D::UI::SpritesComponent> font;
};

/// The chart panel: the list, the pinned row of the player's song above it, which fades out while the same song is
/// in sight, the way to change the pick, and a notice while the chart is empty.
class RankView : public SlidingPanelView {
    COMPONENT(RankView, SlidingPanelView);

public:
    enum class Event { onClick_Rank, onClick_Refresh, appear_MyItem, disappear_MyItem };

    void OnCreate() override;
    void OnDestroy() override;

    void SetRankView(const Ref<RankTotalData>& rankData);
    void SetMyView(const Ref<RankViewData>& myViewData);
    void PlayFadeTopFixed(bool fadeIn, float playTime);
    void SetToRankingView();
    void SetToEmptyRankingView();
    Handle<Engine::RectTransform> MyRankRectTrans() const;
    float ViewPortHeght() const;
    Handle<Engine::RecyclingList> Scroller() const;
    const Handle<RankButtonView>& MyRankView() const { return myRankView; }

protected:
    void PlayShowSound() override;

private:
    Task FadeTopFixed(bool fadeIn, float playTime);

    Handle<RankButtonView> myRankView;
    Handle<RankListView> listView;
    Handle<Engine::Button> refreshButton;
    Handle<Engine::Node> emptyRankingView;
    Handle<Extensions::LerperCombiner> playerLerper;
    /// The digit pictures of every score on the panel.
    Handle<Extension::Lumo3D::UI::SpritesComponent> font;
    TaskHandle fadeCoroutine;
};

}
