#pragma once

#include "content/cdn/cdn_object.h"
#include "view/lists/base_list_view.h"

namespace Engine {
class Button;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Ranking {
class GradeView;
class RankView;
}

namespace Program::View::Content {

/// A separator between two rows of a reward table.
class StitchLineViewData : public View::Common::BaseCellViewData {
public:
    StitchLineViewData() = default;
    StitchLineViewData(float width, bool isStrech) : Width(width), IsStrech(isStrech) {}

    /// The line's width when it is not stretched.
    float Width = 0;
    /// The line fills its row.
    bool IsStrech = true;
};

class StitchLineView : public View::Common::BaseCellView {
    COMPONENT(StitchLineView, View::Common::BaseCellView);

public:
    void SetView(const StitchLineViewData& data);

protected:
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<Engine::RectTransform> line;
};

}

namespace Program::View::Content::Common {

using View::Common::BaseCellViewData;

/// One reward of a row: an item's picture, or a currency with its amount.
class RankRewardSlotViewData : public Object {
public:
    int index = 0;
    bool IsItem = false;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> CdnSprite;
    float Scale = 1;
    std::string Quantity;
};

/// One row of a reward table: a grade or a band of places, and what it pays.
class RankRewardViewData : public BaseCellViewData {
public:
    /// Reported with the taps on the row's slots.
    int Index = 0;
    bool IsHighLight = false;
    bool IsGrade = false;
    int Grade = -1;
    int RankMin = -1;
    /// -1 is a band with no end.
    int RankMax = -1;
    /// Shown instead of the band when not empty.
    std::string SpecificRankStr;
    /// The slots take the top-three frame.
    bool IsTop3 = false;
    List<Ref<RankRewardSlotViewData>> SlotViewDatas;

    /// Only a band of places takes it.
    void SetHighLightRank(double rank);
    /// Only a grade row takes it.
    void SetHighLightGrade(int grade);
};

class RankRewardSlotView : public BaseView {
    COMPONENT(RankRewardSlotView, BaseView);

public:
    enum class Event { Touch_Slot };

    void OnCreate() override;
    void SetView(const RankRewardSlotViewData& viewData, bool highLight);

private:
    Handle<Engine::Button> button;
    Handle<Extension::Lumo3D::UI::IndexedImage> frame;
    Handle<Engine::Node> currencyPanel;
    Handle<Extensions::CdnSpriteComponent> currencyWaiter;
    Handle<Engine::Text> currencyText;
    Handle<Engine::Node> itemPanel;
    Handle<Extensions::CdnSpriteComponent> itemIcon;
    int index = 0;
};

class RankRewardView : public View::Common::BaseCellView {
    COMPONENT(RankRewardView, View::Common::BaseCellView);

public:
    /// With the row's index and the slot's.
    enum class Event { Touch_Slot };

    void SetView(const RankRewardViewData& viewData);

protected:
    void OnAwake() override;
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Node> highLight;
    Handle<Ranking::RankView> rankView;
    Handle<Ranking::GradeView> gradeView;
    List<Handle<RankRewardSlotView>> slotViews;
    int index = 0;
};

using RankRewardRows = View::Common::BaseCellViewDatas;

/// A reward table whose data mixes reward rows and separators.
class RankRewardListView : public View::Common::BaseListView {
    COMPONENT(RankRewardListView, View::Common::BaseListView);

public:
    /// With the row's index and the slot's, as a list of two.
    enum class Event { Touch_Slot };

    /// Shows these rows, which stay the caller's.
    void SetRows(Ref<RankRewardRows> rows);
    Handle<View::Common::BaseCellView> StitchLine() const { return stitchLine; }

    void OnCreate() override;
    void OnEnable() override;
    void OnRelease() override;

protected:
    Ref<View::Common::ListController> OnCreateController() override;

private:
    Handle<View::Common::BaseCellView> stitchLine;
    Ref<RankRewardRows> rows;
};

}
