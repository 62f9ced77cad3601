#pragma once

#include "runtime/task.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"
#include "features/cells/screens/views/cell_view_data.h"

namespace Engine {
class ClipPlayer;
class Shadow;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::CellInventory {

/// The level badge of a sticker or card: the grade's frame and the level, or the lock frame for a cell not found.
class SimpleLevelView : public BaseView {
    COMPONENT(SimpleLevelView, BaseView);

public:
    void SetView(Model::Domain::Type::CellGradeType gradeType, int32_t level, bool isNotFounded);

private:
    Handle<Extension::Lumo3D::UI::IndexedImage> frame;
    Handle<Engine::Text> text;
};

/// The level badge and the copies gauge under a sticker or a card, with its two counting animations.
class StatusView : public BaseView {
    COMPONENT(StatusView, BaseView);

public:
    enum class Status { NotOwned, NotUpgradable, Upgradable, HasMaxCount };

    struct ViewData {
        Model::Domain::Type::CellGradeType GradeType = Model::Domain::Type::CellGradeType::Lv00;
        int32_t Level = 0;
        float Count = 0;
        float NeedUpgradeCount = 0;
        bool IsNotFounded = false;
        bool IsFindable = false;
        /// Only the cell info popup's description sets it.
        bool IsDetailData = false;
        bool IsMaxLevel = false;
        UILocale::Data HasData;
    };

    static ViewData CreateViewData(const CellViewData& cellViewData);
    static Status StatusOf(const ViewData& viewData);

    void SetView(const CellViewData& cellViewData) { SetView(CreateViewData(cellViewData)); }
    void SetView(const ViewData& viewData);
    bool IsUpgradable() const { return isUpgradable; }
    float FullWidth() const { return fullWidth; }

    /// Counts the copies up by `quantity` over `playTime`, then calls back.
    void PlayGaugeEffect(ViewData viewData, float playTime, float quantity, Delegate<void()> callback);
    /// Moves the copies held and needed towards the target's over `playTime`, then calls back.
    void PlayGaugeEffect(ViewData viewData, ViewData targetData, float playTime, Delegate<void()> callback);
    /// Asks a running count to finish at its next step; false when none runs.
    bool SkipEffect();
    bool IsPlayingEffect() const { return static_cast<bool>(effect); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Task CountBy(ViewData viewData, float playTime, float quantity, Delegate<void()> callback);
    Task CountTowards(ViewData viewData, ViewData targetData, float playTime, Delegate<void()> callback);
    void StopEffect();
    void Bump();
    /// Keeps the template's bar size and badge place, the first time it is called: a card on a page face that is
    /// still hidden is filled before its view is created, and what it kept then would be the filled layout.
    void KeepTemplateLayout();

    Handle<Engine::ClipPlayer> anim;
    Handle<SimpleLevelView> levelView;
    Handle<Engine::RectTransform> gaugeTrans;
    Handle<Engine::RectTransform> hasTrans;
    Handle<UILocale> hasLocale;
    Handle<Engine::Shadow> hasShadow;
    Handle<Engine::Node> upgradeMark;
    Handle<Engine::Node> gaugeEffect;
    /// Where a cell still to be found says where it waits: that line needs two rows the width of the whole status, so
    /// its bar grows to `lockedTrackSize` and the lock badge moves by `lockedBadgeShift` out of its way.
    Handle<Engine::RectTransform> trackTrans;
    Engine::Vector2 lockedTrackSize;
    Engine::Vector2 lockedBadgeShift;
    Engine::Vector2 trackSize, badgeAt;
    bool templateLayoutKept = false;
    float fullWidth = 226;
    bool isUpgradable = false;
    bool skip = false;
    TaskHandle effect;
};

}
