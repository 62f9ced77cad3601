#pragma once

#include "features/ranking/screens/list/item_view.h"
#include "foundation/components/indexable_component.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Content::Raduv::UserRank {

/// How the rank frame shows its value.
enum class RankValueStyle { None, Percent, Number };

/// A fan of the picked song.
class ViewData : public Ranking::Board::RankRowData {
public:
    ViewData() { SetRank(-1); }

    int64_t UserId = -1;
    std::string UserName;
    std::string CommunityName;
    int32_t Point = 0;
    /// 0 no change, 1 up, 2 down.
    int32_t State = 0;
    RankValueStyle RankStyle = RankValueStyle::None;
};
using PageData = Ranking::Board::RankPageData<ViewData>;
using RankData = Ranking::Board::RankListData<PageData>;

/// A place as a badge for the first three, a number, a top share, or a dash.
class FrameRankView : public BaseView {
    COMPONENT(FrameRankView, BaseView);

public:
    void SetValue(RankValueStyle style, double value, bool isMine);

private:
    Handle<Engine::Node> noneGo;
    Handle<Engine::Text> noneText;
    Handle<Engine::Node> percentGo;
    Handle<Engine::Text> percent;
    Handle<Engine::Node> numberGo;
    Handle<Engine::Text> number;
    Handle<Extension::Lumo3D::IndexableComponent> top3Icon;
    Engine::Color number_Default = Engine::Color::White();
    Engine::Color number_isMine = Engine::Color::White();
};

/// A fan's row: place, change, name, club and points; the player's own is lit.
class ItemView : public View::Common::BaseCellView {
    COMPONENT(ItemView, View::Common::BaseCellView);

public:
    enum class Event { Touch, Appear_MyItem, Disappear_MyItem };
    using ViewData = UserRank::ViewData;
    using PageData = UserRank::PageData;
    using RankData = UserRank::RankData;

    /// None draws a blank row, which no touch answers.
    void UpdateView(const Ref<ViewData>& data);
    void SetView(const Ref<ViewData>& data) { UpdateView(data); }
    int64_t UserId() const { return userId; }

    void OnDisable() override;

protected:
    void OnAwake() override;
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Node> highLight;
    Handle<Engine::Button> selfButton;
    Handle<Engine::Text> point;
    Handle<Engine::Text> userName;
    Handle<Engine::Text> communityName;
    Handle<Extension::Lumo3D::IndexableComponent> upDownIcon;
    Handle<FrameRankView> frameRank;
    Engine::Color name_Default = Engine::Color::White();
    Engine::Color name_isMine = Engine::Color::White();
    Engine::Color community_Default = Engine::Color::White();
    Engine::Color community_isMine = Engine::Color::White();
    int64_t userId = -1;
    bool isMine = false;
};

/// The fans over the loaded pages.
class ListView : public View::Common::BaseListView {
    COMPONENT(ListView, View::Common::BaseListView);

public:
    enum class Event { Touch_Player, Appear_MyItem, Disappear_MyItem };

    float ContentPrefabHeight() const;
    void UpdateView(const Ref<RankData>& rankData);
    void ClearView();

protected:
    Ref<View::Common::ListController> OnCreateController() override;
};

}
