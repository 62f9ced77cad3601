#pragma once

#include "content/domain/type/cell_types.h"
#include "engine/math/vector.h"
#include "engine/ui/layout/padding.h"
#include "popup/base/pop_holders.h"

namespace Engine {
class GridLayoutGroup;
class RectTransform;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Pop::Content::CellPack {

struct CardSlotViewData {
    Model::Domain::Type::CellGradeType GradeType = Model::Domain::Type::CellGradeType::Lv00;
    std::string Name;
    int32_t Quantity = 0;
};

/// What a pack holds, for its tooltip: a line per cell grade, and its gold. The caller places it on the touched pack.
struct CellPackTooltipPopViewData : Presents::PopupController::BasePopViewData {
    int32_t Index = 0;
    /// The caller's grid, at least 2 wide.
    int32_t ColumnCount = 3;
    Handle<Engine::Node> Target;
    List<CardSlotViewData> SlotDatas;
    int32_t GoldQuantity = 0;

    void Close() override { SlotDatas.Clear(); }
};

/// One line of the bubble: the grade's mark, its name and how many.
class CardSlotView : public BaseView {
    COMPONENT(CardSlotView, BaseView);

public:
    void OnDestroy() override;
    void SetView(const CardSlotViewData* data);

private:
    Handle<Extension::Lumo3D::UI::IndexedImage> slotIcon;
    Handle<Engine::Text> slotName;
    Handle<Engine::Text> slotQuantity;
};

/// A bubble over a pack that lists what it gives; its tail points at the pack, and any new touch closes it.
class CellPackTooltipPopView : public Presents::PopupController::GenericBasePopView<CellPackTooltipPopViewData> {
    COMPONENT(CellPackTooltipPopView, Presents::PopupController::GenericBasePopView<CellPackTooltipPopViewData>);

public:
    enum class Event { onTouch_Down };

    struct Layout {
        Engine::Vector2 size;
        float tailX = 0;
        float pivotX = 0.5f;
        float pivotDelta = 0;
    };
    /// The bubble's size, its tail and its pivot for `count` lines in a grid of this padding, spacing and cell size.
    static Layout Measure(int count, int maxColumnCount, int index, int columnCount, const Engine::Padding& padding,
                          Engine::Vector2 spacing, Engine::Vector2 cellSize, float tailPaddingX);
    /// The bubble's place over the target, kept on the screen: within ±260 for a single row of few lines, ±100 else.
    static float ClampX(float x, int count, int maxColumnCount);

    void OnDestroy() override;
    void OnFrame() override;
    void Set(const Ref<CellPackTooltipPopViewData>& value);
    void UpdateView();
    void InitView();
    float PivotDelta() const { return pivotDelta; }

private:
    void Resize();
    void Reposition();

    Handle<Engine::RectTransform> contentsBase;
    List<Handle<CardSlotView>> cardSlotViews;
    Handle<Engine::Text> goldText;
    Handle<Engine::GridLayoutGroup> slotsLayoutGroup;
    Ref<CellPackTooltipPopViewData> data;
    float pivotDelta = 0;
    int32_t maxColumnCount = 2;
    float yPadding = 40;
    float tailPaddingX = 60;
    Engine::Vector2 tailOriginPosition{0, -20};
    Handle<Engine::RectTransform> tail;
};

}

namespace Program::Presents::PopupController {

class CellPackTooltipPopInstance
    : public GenericBasePop<View::Pop::Content::CellPack::CellPackTooltipPopView,
                            View::Pop::Content::CellPack::CellPackTooltipPopViewData> {
public:
    bool Show(const Ref<View::Pop::Content::CellPack::CellPackTooltipPopViewData>& data);
    using BasePop::Show;

protected:
    std::string TemplatePath() const override { return "chapter/popup/cell_pack_tooltip_pop_view"; }
    bool CreatePop() override;
};

class CellPackTooltipPop : public MultiplePop<CellPackTooltipPopInstance> {
public:
    using Instance = CellPackTooltipPopInstance;

    /// The key of the tooltip shown; -1 without data, before the holder is open, or when it could not show.
    static int64_t Show(const Ref<View::Pop::Content::CellPack::CellPackTooltipPopViewData>& data);
};

}
