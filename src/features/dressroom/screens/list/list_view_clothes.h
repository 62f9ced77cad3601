#pragma once

#include "foundation/math/point2.h"
#include "runtime/task.h"
#include "view/lists/base_list_view.h"
#include "view/text/ui_locale.h"

namespace Extension::Lumo3D::UI {
class IndexedImage;
class RectBox;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class BubbleButton;
class CdnSpriteComponent;
}

namespace Program::View::Content::Dressroom::ListView {

/// One piece as the clothes list shows it. A fresh record shows nothing in particular: no marks, no tooltip.
struct ListViewClothesItem2ViewData : Object {
    enum class BGType { Normal, NormalTempWearing, Fullset, FullsetTempWearing };

    bool missionMode = false;
    bool newIcon = false;
    bool favorite = false;
    /// In the saved outfit.
    bool wearing = false;
    /// Not owned.
    bool lockIcon = false;
    /// Mission marks: the piece meets a piece, body-part or style condition; its first or second hash tag meets one.
    bool style = false, hashTag1 = false, hashTag2 = false;
    bool showTooltip = false;
    BGType bgType = BGType::Normal;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> spriteThumb;
    UILocale::Data textName = UILocale::Data::Empty();
    UILocale::Data textStyle = UILocale::Data::Empty();
    UILocale::Data textHashTag1 = UILocale::Data::Empty();
    UILocale::Data textHashTag2 = UILocale::Data::Empty();
    int64_t code = -1;

    void Close() { spriteThumb = nullptr; }
};

/// A column of the list: one piece, or two in two-row mode, top to bottom.
struct ListViewClothesItem1ViewData : Object {
    List<Ref<ListViewClothesItem2ViewData>> item2DataList;

    void Close();
};

class ListViewClothesData : public View::Common::ViewDatas<Ref<ListViewClothesItem1ViewData>> {
public:
    /// Closes every column, then empties the list.
    void Close();
};

/// One piece of the list. A quick tap asks for its information; held still for 0.6 s it opens its own tooltip and
/// at 1.2 s everybody's. During the dress room's guide no press starts and every release or click inside is a tap.
class ListViewClothesItem2View : public BaseView {
    COMPONENT(ListViewClothesItem2View, BaseView);

public:
    using Data = ListViewClothesItem2ViewData;
    enum class Event { ClickItem2Button, ShowTooltip };
    static constexpr float TouchEpsilon = 10;
    static constexpr float EpsilonClickTime = 0.4f;
    static constexpr float PressTimeFirst = 0.6f;
    static constexpr float PressTimeSecond = 1.2f;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Refresh(const Ref<Data>& data);
    int64_t InstanceId() const { return instanceId; }

    /// The press, by the frame clock and the pointer's screen position; public for the tests of its timing.
    void OnPointerDown(Vector2 position, float now);
    void OnPointerUp(Vector2 position, float now, bool inside);
    void OnPointerClick();

    /// Whether the dress room's guide is on screen, which makes every release a tap.
    static bool IsTutorial();

private:
    Task Press();
    static bool Near(Vector2 a, Vector2 b);

    Handle<Extensions::BubbleButton> bubble;
    Handle<::Extension::Lumo3D::UI::IndexedImage> imageBG;
    Handle<Extensions::CdnSpriteComponent> imageIcon, imageIconCoverLock;
    Handle<Engine::Node> goCoverWearing, imageFavorite;
    Handle<::Extension::Lumo3D::UI::RectBox> rectBox;
    Handle<Engine::Node> imageStyle, imageHashTag1, imageHashTag2;
    Handle<Engine::Node> imageStyleCoverLock, imageHashTag1CoverLock, imageHashTag2CoverLock;
    Handle<Engine::Node> imageNew, imageWearing, imageLock;
    Handle<Engine::Node> goPanelTooltip;
    Handle<UILocale> textTooltipName, textTooltipStyle, textTooltipHashTag1;

    int64_t instanceId = -1;
    Vector2 posDown{0, 0};
    float timeDown = 0;
    TaskHandle press;
};

/// A column of one or two pieces.
class ListViewClothesItem1View : public View::Common::BaseCellView {
    COMPONENT(ListViewClothesItem1View, View::Common::BaseCellView);

public:
    using Data = ListViewClothesItem1ViewData;
    enum class Event { ClickItem2Button, ShowTooltip };

    void OnDestroy() override;
    /// A cell without an entry is switched off; each cell's events are bound again, so a recycled column raises them
    /// once.
    void Show(const Ref<Data>& data);
    /// Draws the column it was last handed, whose entries the page changes in place.
    void RefreshCellView() override;
    const List<Handle<ListViewClothesItem2View>>& Items() const { return item2ViewList; }

protected:
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Ref<Data> shown;
    List<Handle<ListViewClothesItem2View>> item2ViewList;
};

/// The horizontal list of the dress room's clothes, in columns of one or two.
class ListViewClothes : public View::Common::BaseListView {
    COMPONENT(ListViewClothes, View::Common::BaseListView);

public:
    using Data = ListViewClothesData;
    enum class Event { ClickItem2Button, ShowTooltip };

    class Controller : public View::Common::GenericListController<ListViewClothesData, Ref<ListViewClothesItem1ViewData>> {
    public:
        using GenericListController::GenericListController;
        float GetCellViewSize(Engine::RecyclingList& scroller, int dataIndex) override;

    protected:
        void BindCellEvents(View::Common::BaseCellView& cell, int dataIndex) override;
    };

    /// One or two pieces a column.
    void SetTwoRows(bool two);
    /// Shows the columns from the start.
    void ResetByViewDataReference(const Ref<Data>& data);
    /// Shows rebuilt columns where the list stands.
    void ReplaceKeepingScroll(const Ref<Data>& data);
    /// Leaves a column that is wholly in view where it is; otherwise scrolls until it lies 3 units inside the nearer
    /// edge.
    void JumpToIndex(int index);
    void JumpToIndexDirectly(int dataIndex);
    void StopCoroutineScroll();
    void OnDestroy() override;

protected:
    Ref<View::Common::ListController> OnCreateController() override;

private:
    Handle<View::Common::BaseCellView> oneRowTemplate, twoRowTemplate;
    TaskHandle scrolling;
};

}
