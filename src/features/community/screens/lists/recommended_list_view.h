#pragma once

#include <array>

#include "engine/render/sprite.h"
#include "features/community/screens/lists/closing_view_datas.h"
#include "view/lists/base_list_view.h"

namespace Engine {
class Button;
class Image;
class Text;
}

namespace Extension::Lumo3D::UI {
class NumberBox;
}

namespace Program::View::Content::Community {

/// A row of the club list: two club cards side by side; the right one is empty in the last row of an odd count.
class CommunityPairViewData : public View::Common::BaseCellViewData {
public:
    /// One club card.
    class SingleData : public Object {
    public:
        int64_t id = -1;
        /// Filled in by the page once the badge's picture has loaded; none for a club without a badge.
        Ref<Engine::Sprite> BadgeSprite;
        Ref<Engine::Sprite> TendencySprite;
        std::string CommunityName;
        int32_t CurrentMemberCount = 0;
        int32_t MaxMemberCount = 0;
        int32_t CurrentActPoint = 0;
        /// Points of the next support-box level; 99999 at the top level.
        int32_t MaxActPoint = 0;
        int64_t BoxLevel = 0;

        void Close() {
            BadgeSprite = nullptr;
            TendencySprite = nullptr;
        }
    };

    std::array<Ref<SingleData>, 2> Datas;

    void Close() {
        for (const Ref<SingleData>& data : Datas) {
            if (data) data->Close();
        }
    }
};

/// The rows of the club list, owned by the search page that fills them.
using RecommendedListViewData = ClosingViewDatas<CommunityPairViewData>;

/// One club card: badge, tendency icon, name, members, support-box level and the activity gauge.
class CommunityView : public BaseView {
    COMPONENT(CommunityView, BaseView);

public:
    enum class Event { onClick };

    /// The gauge bar's full and least widths, in the template's units.
    static constexpr float GaugeWidth = 355, GaugeMinWidth = 20, GaugeHeight = 16;
    static float GaugeBarWidth(int32_t current, int32_t max);

    /// None hides the card.
    void UpdateView(const Ref<CommunityPairViewData::SingleData>& data);
    int64_t Id() const { return id; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<Engine::Image> badgeIcon;
    Handle<Engine::Image> tendencyIcon;
    Handle<Engine::Text> communityName;
    Handle<Engine::Text> memberCount;
    Handle<Engine::Text> helpLevel;
    Handle<Extension::Lumo3D::UI::NumberBox> helpGaugeValue;
    Handle<Engine::RectTransform> helpGaugeRtf;
    Handle<Engine::Button> button;
    int64_t id = -1;
};

/// A row of two cards; a touch on either reports its club.
class CommunityPairView : public View::Common::BaseCellView {
    COMPONENT(CommunityPairView, View::Common::BaseCellView);

public:
    enum class Event { onClick };

    /// None leaves the row as it was.
    void UpdateView(const Ref<CommunityPairViewData>& pairData);

protected:
    Ref<View::Common::CellController> OnCreateController() override;

private:
    List<Handle<CommunityView>> communityViews;
};

/// The club list of the search page; a touch on a card comes out as `onClickContent` with the club's id.
class RecommendedListView : public View::Common::BaseListView {
    COMPONENT(RecommendedListView, View::Common::BaseListView);

public:
    enum class Event { onClickContent };

    bool IsRemoveAnimating() const;

protected:
    Ref<View::Common::ListController> OnCreateController() override;
};

class RecommendedListViewController
    : public View::Common::GenericListController<RecommendedListViewData, Ref<CommunityPairViewData>> {
public:
    using GenericListController::GenericListController;

protected:
    void BindCellEvents(View::Common::BaseCellView& cell, int) override;
};

}
